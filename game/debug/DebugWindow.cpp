/*
 * Draws the developer console with ImGui and applies its buttons directly to the game's managers.
 * Build creates the window hidden, and WaitUntilReady fills the page list once start-up has
 * completed. OnOpen adds Gui as a pass of the GUI host and OnClose removes it; each pass places
 * the console, draws the page list and then runs the chosen page. Pages draw through Button and
 * Box, which record what they draw for FindControl. Both read the members `path` and
 * `enabledFlag`, so a page has to set these before it draws a control.
 */
#include "game/debug/DebugWindow.h"

#include "engine/gui/GuiHost.h"
#include "game/battle/ArenaManager.h"
#include "game/battle/Block.h"
#include "game/battle/GridManager.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/SaveManager.h"
#include "game/state/currency/CurrencyManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/monetization/ChestManager.h"
#include "game/state/monetization/ShopManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/tutorial/TutorialManager.h"
#include "game/state/weapons/WeaponManager.h"

#include <cfloat>
#include <cmath>
#include <imgui.h>

namespace Debugs
{

namespace
{
using Content::BlockColor;
using Content::BlockStatus;

std::string Name(auto value)
{
    return std::string(Utility::EnumName(value));
}

// A block colour's display colour blended toward white (alpha too), as the pages tint with it.
ImVec4 Tint(BlockColor color)
{
    const State::DisplayColor c = State::BlockColorExtensions::ToColor(color);
    // Keeps 40% of the distance from white: a channel of 0 becomes 0.6 and a channel of 1 stays 1,
    // so black text stays readable on the tint.
    auto blend = [](float channel) { return 1 + (channel - 1) * 0.4f; };
    return ImVec4(blend(c.r), blend(c.g), blend(c.b), blend(c.a));
}

ImVec4 Multiply(ImVec4 a, ImVec4 b)
{
    return ImVec4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}

// Tints the GUI's controls (as a GUI colour multiplies them) until destroyed.
class TintScope
{
public:
    // Multiplies the colours in force at this moment, so a scope inside another one tints on top
    // of it.
    explicit TintScope(ImVec4 tint)
    {
        const ImGuiStyle& style = ImGui::GetStyle();
        for (ImGuiCol col : {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive, ImGuiCol_Text})
        {
            ImGui::PushStyleColor(col, Multiply(style.Colors[col], tint));
        }
    }
    // The count must equal the number of colours pushed in the constructor, or ImGui's style stack
    // goes out of balance. For the same reason the class can't be copied: a copy would pop a
    // second time.
    ~TintScope() { ImGui::PopStyleColor(4); }
    TintScope(const TintScope&) = delete;
    TintScope& operator=(const TintScope&) = delete;
};

// The screen width at which the font and scrollbar scale is 1; a 1080 pixel wide screen scales
// them by 1.5.
constexpr float referenceWidth = 720;
} // namespace

Presentation::WindowSettings DebugWindow::Settings()
{
    Presentation::WindowSettings settings;
    settings.windowType = Presentation::WindowType::Debug;
    settings.windowLayer = Presentation::WindowLayer::Debug;
    settings.isAnimated = false;
    settings.useBackgroundBlend = false;
    settings.backgroundBehaviour = Presentation::WindowBackgroundBehaviour::Ignore;
    return settings;
}

DebugWindow& DebugWindow::Build(Engine::UI::Widget& parent, std::optional<DebugSkin> skin)
{
    auto& root = parent.Add<Engine::UI::Widget>("Debug");
    root.Stretch();
    // The root is switched off before the component is added, so the console stays hidden until it
    // is opened.
    root.SetActive(false);
    auto& window = root.GetNode().AddComponent<DebugWindow>();
    // The console covers the screen from below the currency bar down to the battle grid's lower
    // rows, and leaves its toggle at the right edge free.
    auto& area = root.Add<Engine::UI::Widget>("Area");
    area.SetAnchors({0, 0.3f}, {1, 1});
    // With a centred pivot these offsets leave 10 units free at the left, 120 at the right and 140
    // at the top. The toggle built in RegisterDebugScreens takes up 108 units at the right, so it
    // fits in the gap.
    area.sizeDelta = {-130, -140};
    area.anchoredPosition = {-55, -70};
    window.boundingBox = &area;
    window.skin = std::move(skin);
    // A little smaller than the default, so that the pages' fixed column widths hold their texts.
    window.fontSizeMultiplier = 1.5f;
    // Runs detached, so Build returns without waiting for start-up; until it has finished, Gui
    // draws nothing.
    window.WaitUntilReady().Forget();
    return window;
}

// Scales the skin's font size with the screen width and rounds up to whole pixels: width 1080,
// font size 20 and multiplier 1.5 give 1.5 * 1.5 * 20 = 45.
int DebugWindow::SkinFontSize(float screenWidth, float skinFontSize, float multiplier)
{
    return static_cast<int>(std::ceil(screenWidth / referenceWidth * multiplier * skinFontSize));
}

Engine::Task<> DebugWindow::WaitUntilReady()
{
    // The window may be destroyed while the coroutine is suspended, so it is reached through a
    // reference that is checked again after the wait.
    Engine::Ref<DebugWindow> self = this;
    if (State::InitManager::Current() != State::InitPhase::Completed)
    {
        co_await State::InitManager::WaitForEnd(State::InitPhase::Completed);
    }
    if (DebugWindow* window = self.Get())
    {
        window->ready = true;
        window->BuildCategories();
    }
}

// The names are more than captions: Gui uses them as the first part of control paths and compares
// against "Currency" to decide whether a page scrolls. The lambdas capture `this`, which holds
// because the list is a member of the same window.
void DebugWindow::BuildCategories()
{
    categories = {
        {"Currency", [this] { CurrencyPage(); }}, {"Weapons", [this] { WeaponsPage(); }},
        {"Heroes", [this] { HeroesPage(); }},     {"Stages", [this] { StagesPage(); }},
        {"Shop", [this] { ShopPage(); }},         {"Battle", [this] { BattlePage(); }},
        {"Tutorial", [this] { TutorialPage(); }},
    };
}

void DebugWindow::OnOpen()
{
    // A passId of 0 means that no pass is registered. The check keeps a second OnOpen from drawing
    // the console twice; without a GUI host nothing is added and the id stays 0.
    if (auto* host = Engine::Gui::GuiHost::Current(); host != nullptr && passId == 0)
    {
        Engine::Ref<DebugWindow> self = this;
        passId = host->AddPass(
            [self]
            {
                if (DebugWindow* window = self.Get())
                {
                    window->Gui();
                }
            });
    }
}

void DebugWindow::OnClose()
{
    if (auto* host = Engine::Gui::GuiHost::Current(); host != nullptr && passId != 0)
    {
        host->RemovePass(passId);
    }
    // The id is cleared even when the host is already gone, so that a later OnOpen can register
    // again. Emptying the controls makes FindControl return null for a closed console.
    passId = 0;
    controls.clear();
}

void DebugWindow::OnDestroy()
{
    // A window destroyed while open still has its pass in the host, so it is removed here. After a
    // normal close this does nothing more, since passId is already 0.
    OnClose();
    Window::OnDestroy();
}

void DebugWindow::Gui()
{
    // The list describes only the current pass. It is emptied before the early return, so a
    // console that can't draw leaves no old rectangles behind.
    controls.clear();
    if (!ready || !boundingBox)
    {
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    const float screenWidth = io.DisplaySize.x;
    if (skin)
    {
        const int size = SkinFontSize(screenWidth, skin->fontSize, fontSizeMultiplier);
        // The font file is looked up once, on the first draw with a skin. An empty result is kept
        // too, so the lookup isn't repeated on later passes.
        if (!fontFile)
        {
            fontFile = skin->findFontFile ? skin->findFontFile() : std::string();
        }
        if (auto* host = Engine::Gui::GuiHost::Current())
        {
            host->SetFont(*fontFile, static_cast<float>(size));
        }
        ImGui::GetStyle().ScrollbarSize = screenWidth / referenceWidth * 30;
    }
    // Computed anew on each pass, so the console follows changes of the screen or layout. The
    // pages derive their column widths and square sizes from this rectangle, which is why it is
    // set before they are drawn.
    fullRect = DebugShortcuts::RectTransformToScreenSpace(*boundingBox, io.DisplaySize.y);

    ImGui::SetNextWindowPos(ImVec2(fullRect.left, fullRect.top));
    ImGui::SetNextWindowSize(ImVec2(fullRect.width, fullRect.height));
    const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings;
    ImGui::Begin("Console", nullptr, fixed);

    ImGui::BeginChild("Pages", ImVec2(fullRect.width / 6, 0), false);
    for (size_t i = 0; i < categories.size(); ++i)
    {
        path = "Pages";
        // A negative width makes ImGui stretch the button to the right edge of the list.
        if (Button(categories[i].name, -1))
        {
            // Takes effect within this pass, since the page is drawn after the list.
            categoryIndex = static_cast<int>(i);
            categoryScroll[0] = 0;
            categoryScroll[1] = 0;
            scrollReset = true;
        }
    }
    ImGui::EndChild();
    ImGui::SameLine();

    // An index outside the list, or a list that is still empty, leaves the page area blank.
    if (categoryIndex >= 0 && static_cast<size_t>(categoryIndex) < categories.size())
    {
        const Category& page = categories[static_cast<size_t>(categoryIndex)];
        // Every page but the currencies scrolls, all with one shared position.
        const bool scrolls = page.name != "Currency";
        ImGui::BeginChild("Page", ImVec2(0, 0), false,
                          scrolls ? ImGuiWindowFlags_HorizontalScrollbar
                                  : ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
        // All pages share the child window "Page", and ImGui keeps its scroll position between
        // passes. Without this reset a newly chosen page would start where the last one was
        // scrolled to. The calls act on the current window, so they must come after BeginChild.
        if (scrolls && scrollReset)
        {
            ImGui::SetScrollX(0);
            ImGui::SetScrollY(0);
        }
        scrollReset = false;
        path = page.name;
        page.draw();
        if (scrolls)
        {
            categoryScroll[0] = ImGui::GetScrollX();
            categoryScroll[1] = ImGui::GetScrollY();
        }
        ImGui::EndChild();
    }
    ImGui::End();
}

// Finds a control by its full path, such as "Battle/Grid/2x3", or returns null. When two controls
// share a path, the one drawn first wins. The pointer is valid only until the next pass or
// OnClose, which both empty the list. A Box is listed under its whole text, so its path changes
// with the amount it shows.
const DebugWindow::Control* DebugWindow::FindControl(const std::string& at) const
{
    for (const Control& control : controls)
    {
        if (control.path == at)
        {
            return &control;
        }
    }
    return nullptr;
}

// Must directly follow the control it records, because ImGui reports the rectangle of the last
// item. With the path "Battle/Grid", the label "2x3##cell" is stored as "Battle/Grid/2x3"; a label
// without "##" is kept whole.
void DebugWindow::Record(const std::string& label, bool button)
{
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    // A label's "##" part only tells controls apart.
    const std::string shown = label.substr(0, label.find("##"));
    controls.push_back({path + "/" + shown, min.x, min.y, max.x, max.y, button, button && enabledFlag});
}

// A width or height of 0 lets ImGui choose the size. `enabledFlag` has to match the BeginDisabled
// state around the call, since it decides both what is recorded and whether a press counts.
bool DebugWindow::Button(const std::string& label, float width, float height)
{
    const bool pressed = ImGui::Button(label.c_str(), ImVec2(width, height));
    Record(label, true);
    return pressed && enabledFlag;
}

// A button that looks the same in every state and whose press is ignored, which gives a text box
// aligned with the real buttons. The "##box" suffix keeps its ImGui id apart from that of a button
// with the same caption.
void DebugWindow::Box(const std::string& text, float width)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[ImGuiCol_FrameBg]);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, style.Colors[ImGuiCol_FrameBg]);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, style.Colors[ImGuiCol_FrameBg]);
    ImGui::Button((text + "##box").c_str(), ImVec2(width, 0));
    ImGui::PopStyleColor(3);
    Record(text, false);
}

// Paints over the rectangle of the last item without adding an item, so it changes neither the
// layout nor the clickable area. It must be called before another item is drawn. A colour takes
// precedence over the white background; with neither, only the text is drawn.
void DebugWindow::DrawBlockOverLast(const std::optional<BlockColor>& color, const std::string& text,
                                    bool whiteBackground)
{
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    if (color)
    {
        draw->AddRectFilled(min, max, ImGui::GetColorU32(Tint(*color)));
    }
    else if (whiteBackground)
    {
        draw->AddRectFilled(min, max, IM_COL32_WHITE);
    }
    if (!text.empty())
    {
        // The text shrinks to fit the square.
        ImFont* font = ImGui::GetFont();
        float fontSize = ImGui::GetFontSize();
        ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, 0, text.c_str());
        // The text may fill 92% of the width: in a square 100 pixels wide, a text measuring 184
        // gets half the font size. It is then measured again, so that the centring below uses the
        // reduced size.
        const float room = (max.x - min.x) * 0.92f;
        if (size.x > room && size.x > 0)
        {
            fontSize *= room / size.x;
            size = font->CalcTextSizeA(fontSize, FLT_MAX, 0, text.c_str());
        }
        const ImVec2 at((min.x + max.x - size.x) / 2, (min.y + max.y - size.y) / 2);
        draw->AddText(font, fontSize, at, IM_COL32_BLACK, text.c_str());
    }
}

void DebugWindow::Space(float pixels)
{
    ImGui::Dummy(ImVec2(0, pixels));
}

void DebugWindow::Changed()
{
    if (auto* save = State::SaveManager::Instance())
    {
        save->EnqueueSave();
    }
}

// Draws a box and three buttons on one line. `change` takes a difference, not a new total: with an
// amount of 40, Reset passes -40, the add button its fixed step, and the doubling button +40. The
// caller reads the amount before the row is drawn, so the box shows a change on the next pass.
void DebugWindow::AmountControls(const AmountRow& row, int amount, const std::function<void(int)>& change)
{
    Box(row.box, row.boxWidth);
    ImGui::SameLine();
    if (Button("Reset", row.resetWidth))
    {
        change(-amount);
        Changed();
    }
    ImGui::SameLine();
    if (Button(row.add, row.addWidth))
    {
        change(row.addAmount);
        Changed();
    }
    ImGui::SameLine();
    if (Button(row.twice, row.twiceWidth))
    {
        change(amount);
        Changed();
    }
}

void DebugWindow::CurrencyPage()
{
    auto* currencies = State::CurrencyManager::Instance();
    for (Content::CurrencyType type :
         {Content::CurrencyType::Hard, Content::CurrencyType::Soft, Content::CurrencyType::Orbs})
    {
        State::CurrencyHandler& handler = currencies->Handle(type);
        const std::string name = Name(type);
        path = "Currency/" + name;
        // Rows repeat captions such as "Reset", and ImGui derives ids from captions. The pushed
        // name keeps the rows apart; the other list pages do the same with their ids.
        ImGui::PushID(name.c_str());
        // `change` is only called before AmountControls returns, so capturing the handler by
        // reference is enough.
        AmountControls({name + ": " + std::to_string(handler.Amount()), 0, 0, "Add 100", 100, 0, "Double", 0},
                       handler.Amount(), [&handler](int change) { handler.ChangeAmount(change); });
        ImGui::PopID();
    }
}

void DebugWindow::WeaponsPage()
{
    auto* inventory = State::InventoryManager::Instance();
    const float width = fullRect.width;
    // The columns add up to about 0.72 of the console's width, which fits in the five sixths left
    // beside the page list with room for spacing.
    for (State::Weapon& weapon : State::WeaponManager::Instance()->weapons)
    {
        // Shards are inventory items stored under the weapon's own id; the heroes page looks them
        // up the same way.
        State::Item& shards = inventory->GetItem(weapon.Id());
        path = "Weapons/" + weapon.Id();
        ImGui::PushID(weapon.Id().c_str());
        {
            // The scope ends before the shard controls, so these keep the normal colours. Box
            // replaces the button colours with the frame background, so only its text is tinted,
            // while the Lock button is tinted whole.
            TintScope tint(Tint(weapon.Color()));
            Box(weapon.Id() + ": " + std::to_string(weapon.Level()), width / 6);
            ImGui::SameLine();
            if (Button("Lock", width / 10))
            {
                weapon.DebugReset();
                // Raised after the reset, so that listeners see the weapon's new state.
                State::WeaponManager::EventWeaponsChanged.Raise();
                Changed();
            }
        }
        ImGui::SameLine();
        AmountControls({"Shards: " + std::to_string(shards.GetAmount()), width / 6, width / 10, "+10", 10,
                        width / 11, "x2", width / 11},
                       shards.GetAmount(), [&shards](int change) { shards.ChangeAmount(change); });
        ImGui::PopID();
    }
}

void DebugWindow::HeroesPage()
{
    auto* inventory = State::InventoryManager::Instance();
    for (State::Hero& hero : State::HeroManager::Instance()->heroes)
    {
        State::Item& shards = inventory->GetItem(hero.Id());
        path = "Heroes/" + hero.Id();
        ImGui::PushID(hero.Id().c_str());
        Box(hero.Id() + ": " + std::to_string(hero.Level()));
        ImGui::SameLine();
        if (Button("Lock"))
        {
            hero.DebugReset();
            State::HeroManager::EventHeroesChanged.Raise();
            Changed();
        }
        ImGui::SameLine();
        AmountControls({"Shards: " + std::to_string(shards.GetAmount()), 0, 0, "Add 10", 10, 0, "Double", 0},
                       shards.GetAmount(), [&shards](int change) { shards.ChangeAmount(change); });
        ImGui::PopID();
    }
}

void DebugWindow::StagesPage()
{
    auto* stages = State::StageManager::Instance();
    if (Button("Daily rewards set almost max"))
    {
        const auto status = stages->GetDailyRewardStatus("orbs");
        // One below the limit, so a single claim is left: a limit of 5 sets 4.
        stages->DebugSetDailyRewardClaimed("orbs", status.limit - 1);
        Changed();
    }
    if (Button("Daily rewards reset"))
    {
        stages->DebugResetDailyRewards();
    }
    Space(20);
    for (State::Stage& stage : stages->stages)
    {
        path = "Stages/" + stage.Id();
        ImGui::PushID(stage.Id().c_str());
        Box("Stage " + stage.Id());
        ImGui::SameLine();
        // Tested first, so a finished stage offers Reset whatever Unlocked says. A stage that is
        // unlocked but not done only shows its state, and the remaining ones can be unlocked.
        if (stage.Done())
        {
            if (Button("Reset"))
            {
                stages->DebugResetStage(stage);
            }
        }
        else if (stage.Unlocked())
        {
            Box("Unlocked");
        }
        else if (Button("Unlock"))
        {
            stages->DebugUnlockStage(stage);
        }
        ImGui::SameLine();
        if (Button("Reset side rewards"))
        {
            stages->DebugResetSideReward(stage);
            Changed();
        }
        ImGui::PopID();
    }
}

void DebugWindow::ShopPage()
{
    auto* shop = State::ShopManager::Instance();
    auto* chests = State::ChestManager::Instance();
    if (Button("Start special offer"))
    {
        shop->StartSpecialOfferForFailures();
        Changed();
    }
    if (Button("Start special offers"))
    {
        shop->DebugStartTwoSpecialOffers();
        Changed();
    }
    if (Button("Start weapon offer"))
    {
        shop->DebugStartWeaponOffer();
        Changed();
    }
    if (Button("Clear timed offers"))
    {
        shop->DebugClearTimedOffers();
        Changed();
    }
    Space(20);
    if (Button("Cut all timers in half"))
    {
        shop->DebugChangeTimedOfferTimes(0.5f);
        Changed();
        auto* windows = Presentation::WindowManager::Instance();
        // An open shop window is refreshed so that it picks up the changed times; a closed one is
        // left alone.
        if (windows->IsOpen(Presentation::WindowType::Shop))
        {
            if (Presentation::Window* window = windows->FindWindow(Presentation::WindowType::Shop))
            {
                window->Refresh();
            }
        }
    }
    Space(20);
    // Read after the buttons above have acted and before the two below, whose effect therefore
    // appears in the box on the next pass.
    const State::ShopManager::AdOfferInfo adOffer = shop->GetAdOfferInfo();
    Box("Ad offer (" + std::to_string(adOffer.currentTier) + "/" + std::to_string(adOffer.maxTier) + ")");
    if (Button("Reset ad offer"))
    {
        shop->ResetAdOffer();
        Changed();
    }
    if (Button("Almost reset ad offer"))
    {
        shop->DebugAlmostResetAdOffer();
        Changed();
    }
    Space(20);
    Box("Chests");
    if (Button("Cut chest timers in half"))
    {
        chests->DebugChangeTimedChestsTimes(0.5f);
        Changed();
    }
    if (Button("Reset cooldowns"))
    {
        chests->DebugResetCooldowns();
        Changed();
    }
}

void DebugWindow::BattlePage()
{
    auto* windows = Presentation::WindowManager::Instance();
    Presentation::Window* battle = windows->FindWindow(Presentation::WindowType::Battle);
    // The arena and grid are used below without a null check, so the page stops here unless the
    // battle window is showing.
    if (battle == nullptr || !battle->GetNode().ActiveInHierarchy())
    {
        Box("Disabled outside of battle");
        return;
    }
    auto* arena = State::ArenaManager::Instance();
    if (Button("Force full victory"))
    {
        arena->DebugForceFullWin();
    }
    if (Button("Force victory"))
    {
        arena->DebugForceWin();
    }
    if (Button("Force defeat"))
    {
        arena->DebugForceLose();
    }
    if (Button("Toggle infinite health"))
    {
        arena->DebugInfiniteHealth();
    }
    if (Button("Toggle infinite stamina"))
    {
        arena->DebugInfiniteStamina();
    }
    if (Button("Fill weapon mana"))
    {
        arena->DebugFullMana();
    }
    Space(fullRect.height / 40);
    // Drawn before the grid, so a newly picked brush already applies to the cells in this pass.
    Brush();
    Space(fullRect.height / 40);
    Grid();
}

void DebugWindow::Brush()
{
    const float side = fullRect.width / 10;
    std::vector<BlockColor> colors;
    for (State::Weapon* weapon : State::ArenaManager::Instance()->weapons)
    {
        // Weapon slots can be empty and then give no colour. Colorless is added last, so there is
        // at least one square to pick.
        if (weapon != nullptr)
        {
            colors.push_back(weapon->Color());
        }
    }
    colors.push_back(BlockColor::Colorless);

    path = "Battle/Color";
    for (size_t i = 0; i < colors.size(); ++i)
    {
        const BlockColor color = colors[i];
        if (i > 0)
        {
            ImGui::SameLine();
        }
        ImGui::PushID(static_cast<int>(i));
        // The colour in use is shown as a disabled button, which marks the selection. The flag is
        // set along with it, so that Record notes the square as disabled.
        enabledFlag = color != brushColor;
        ImGui::BeginDisabled(!enabledFlag);
        const bool pressed = Button(Name(color) + "##color", side, side);
        ImGui::EndDisabled();
        // Comes after EndDisabled, so the fill isn't dimmed. The square reads "Color" on screen,
        // but its recorded path ends in the colour's name.
        DrawBlockOverLast(color, "Color", false);
        if (pressed)
        {
            // Colorless and the real colours offer different statuses, with only None in common.
            // Crossing between the two groups therefore resets the status, while a change from one
            // real colour to another keeps it.
            if (color == BlockColor::Colorless || brushColor == BlockColor::Colorless)
            {
                brushStatus = BlockStatus::None;
            }
            brushColor = color;
        }
        ImGui::PopID();
    }

    // Evaluated after the colour buttons, so the status row matches a colour picked in this same
    // pass.
    const bool colorless = brushColor == BlockColor::Colorless;
    const std::vector<BlockStatus> statuses =
        colorless ? std::vector<BlockStatus>{BlockStatus::None, BlockStatus::Stamina, BlockStatus::Rock}
                  : std::vector<BlockStatus>{BlockStatus::None,  BlockStatus::Multi, BlockStatus::Boost,
                                             BlockStatus::Mana,  BlockStatus::Drain, BlockStatus::Thorns,
                                             BlockStatus::Freeze};
    path = "Battle/Status";
    for (size_t i = 0; i < statuses.size(); ++i)
    {
        const BlockStatus status = statuses[i];
        if (i > 0)
        {
            ImGui::SameLine();
        }
        // None means two things in Grid: with Colorless the grid generates the content itself,
        // hence "Random"; with a real colour the block simply has no status, hence "Clean".
        const std::string label = status != BlockStatus::None ? Name(status)
                                  : colorless                 ? std::string("Random")
                                                              : std::string("Clean");
        enabledFlag = status != brushStatus;
        ImGui::BeginDisabled(!enabledFlag);
        const bool pressed = Button(label, side, side);
        ImGui::EndDisabled();
        DrawBlockOverLast(std::nullopt, label, true);
        if (pressed)
        {
            brushStatus = status;
        }
    }
    // The selected status may have left the flag false, and then Button would ignore presses on
    // the grid's cells and on other pages.
    enabledFlag = true;
}

void DebugWindow::Grid()
{
    auto* grid = State::GridManager::Instance();
    const int rows = grid->Rows();
    const int cols = grid->Cols();
    const auto& cells = grid->GetCells();
    const float side = fullRect.width / 10;
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < cols; ++c)
        {
            // Cells are stored row by row: with 7 columns, row 2 and column 3 give index 17.
            // Indexes past the end and null cells get no button.
            const size_t index = static_cast<size_t>(r * cols + c);
            if (index >= cells.size() || cells[index] == nullptr)
            {
                continue;
            }
            State::Cell& cell = *cells[index];
            if (c > 0)
            {
                ImGui::SameLine();
            }
            path = "Battle/Grid";
            ImGui::PushID(static_cast<int>(index));
            const bool pressed = Button(std::to_string(r) + "x" + std::to_string(c) + "##cell", side, side);
            // An empty cell gets no overlay, so its "row x column" caption stays visible.
            if (cell.block)
            {
                const State::Block& block = *cell.block;
                if (block.color != BlockColor::Colorless)
                {
                    DrawBlockOverLast(block.color,
                                      block.status != BlockStatus::None ? Name(block.status) : "", false);
                }
                else
                {
                    DrawBlockOverLast(std::nullopt, Name(block.status), true);
                }
            }
            ImGui::PopID();
            if (pressed)
            {
                // The chain is reset while the cell still holds its old block; only then is the
                // content replaced.
                grid->ResetChain(true);
                // This is the "Random" brush. Any other choice places exactly the chosen colour
                // and status.
                if (brushColor == BlockColor::Colorless && brushStatus == BlockStatus::None)
                {
                    grid->GenerateCellContent(cell, false, false);
                }
                else
                {
                    cell.SetBlock(State::Block::Make(brushColor, brushStatus));
                }
                // Needed on both routes, to announce the new content. The overlay above was drawn
                // from the old block, so the console shows the new one on the next pass.
                cell.BlockChanged();
            }
        }
    }
}

void DebugWindow::TutorialPage()
{
    auto* tutorial = State::TutorialManager::Instance();
    Box("Phase: " + Name(tutorial->Phase()));
    Box("Step: " + std::to_string(tutorial->Step()));
    // Relies on the declared order of the phases: the button is drawn up to and including Shop,
    // and in later phases the condition stops before Button is called.
    if (tutorial->Phase() <= State::TutorialPhase::Shop && Button("Force finish"))
    {
        tutorial->DebugForceFinish();
    }
}

} // namespace Debugs
