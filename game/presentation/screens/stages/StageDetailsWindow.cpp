/*
 * Builds the popup shown before a battle and keeps it in step with one stage and the current
 * loadout. Build creates the widgets once, without a stage, and stores Refs to the changing ones
 * in the window. SetData then binds a stage and chapter and calls Refresh, which reads hero,
 * weapons, lock state, rewards, objectives and enemies from the state objects. While the window is
 * open, stage and loadout changes run the same Refresh. From here the player goes on to the
 * loadout editor, the battle or the enemy popup.
 */
#include "game/presentation/screens/stages/StageDetailsWindow.h"

#include "engine/ui/LayoutGroup.h"
#include "game/battle/ArenaConstants.h"
#include "game/battle/ArenaManager.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/foundation/EnumInfo.h"
#include "game/foundation/FormatHelper.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/loadout/LoadoutWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/presentation/screens/stages/EnemyDetailsWindow.h"
#include "game/state/stages/Stage.h"
#include "game/state/stages/StageManager.h"

#include <algorithm>

namespace Presentation::Screens
{

namespace
{

using Engine::UI::Vec2;

constexpr float frameWidth = 920;
// The vertical offsets in AddWidgets are placed by hand against this height. Rows anchored to the
// top go down to -1295 and the two buttons are anchored to the bottom at 60, so a change here
// moves the two groups closer together or further apart.
constexpr float frameHeight = 1640;

// A reward: the item's background and icon with its amount below.
Generic::RewardItemDisplay& AddReward(Engine::UI::Widget& parent, const std::string& name, Vec2 anchor, Vec2 offset)
{
    auto& root = parent.Add<Engine::UI::Widget>(name);
    Kit::Place(root, anchor, offset, {200, 190});
    auto& display = root.GetNode().AddComponent<Generic::RewardItemDisplay>();
    auto& bg = Kit::AddImage(root, "Background", "", {0.5f, 1}, {0, 0}, {130, 130});
    auto& icon = Kit::AddImage(bg, "Icon", "", {0.5f, 0.5f}, {0, 0}, {104, 104});
    auto& amount = Kit::AddLabel(root, "Amount", {0.5f, 0}, {0, 0}, {200, 60}, 40);
    amount.bold = true;
    auto& claimed = Kit::AddImage(bg, "Claimed", "ui_checkmark", {1, 1}, {14, 14}, {60, 60});
    // The display gets both the amount's plain label and the font label wrapped around it, along
    // with the checkmark's node, so that the amount, its colour and the claimed mark can be
    // changed later without searching the tree by name.
    display.icon = &icon;
    display.bg = &bg;
    display.amountLabel = &Kit::FontLabelOf(amount);
    display.amountText = &amount;
    display.claimedGroup = &claimed.GetNode();
    return display;
}

// A caption across the frame at a height below its top.
QOV::Localization::RichTextLocalizedLabel& AddCaption(Engine::UI::Widget& frame, const std::string& name,
                                                      const std::string& textId, Vec2 anchor, Vec2 offset,
                                                      float width)
{
    auto& caption = Kit::AddLocalizedLabel(frame, name, anchor, offset, {width, 56}, 38, Kit::gold);
    // The text is set once at build time and no Ref to it is kept in the window, so Refresh leaves
    // these captions alone. A caption that depends on the stage has to be stored in a field
    // instead, as sideLabel is.
    caption.Refresh(textId);
    return caption;
}

// A row that lays out its children from the centre.
Engine::UI::Widget& AddRow(Engine::UI::Widget& parent, const std::string& name, Vec2 offset, Vec2 size, float spacing)
{
    auto& row = parent.Add<Engine::UI::Widget>(name);
    Kit::Place(row, {0.5f, 1}, offset, size);
    // The layout places the children, so they are added at offset zero and state their size
    // through preferredWidth and preferredHeight. Five enemy buttons of 130 with a spacing of 24
    // take 5 * 130 + 4 * 24 = 746 of the row's 840.
    auto& layout = row.SetLayout<Engine::UI::HorizontalLayout>();
    layout.spacing = spacing;
    layout.childAlignment = {0.5f, 0.5f};
    return row;
}

} // namespace

// The type is the key under which the map asks the window manager for this popup. The Top layer
// differs from the map's Bottom one. Settings not named here keep the defaults of WindowSettings.
WindowSettings StageDetailsWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::StageDetails;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

// Creates the root, lets the maker attach the window component to it, then fills in the widgets
// through the maker. The returned window has no stage yet: it shows stage content only after
// SetData.
StageDetailsWindow& StageDetailsWindow::Build(Engine::UI::Widget& parent, const WindowMaker<StageDetailsWindow>& maker)
{
    auto& root = parent.Add<Engine::UI::Widget>(maker.NameOr("StageDetails"));
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = maker.Attach(root.GetNode());
    maker.Fill(window, [&root, &window] { AddWidgets(root, window); });
    return window;
}

void StageDetailsWindow::AddWidgets(Engine::UI::Widget& root, StageDetailsWindow& window)
{
    // The button handlers keep this Ref instead of a raw pointer and test it on each press, so a
    // press that comes after the window is gone does nothing.
    Engine::Ref<StageDetailsWindow> self = &window;
    auto& frame = Kit::AddPopupFrame(root, {frameWidth, frameHeight});
    Kit::AddCloseButton(frame,
                        [self]
                        {
                            if (auto* popup = self.Get())
                            {
                                popup->ActionClose();
                            }
                        });

    auto& badge = Kit::AddImage(frame, "StageBadge", "ui_button_yellow", {0, 1}, {-20, 20}, {150, 150}, true);
    auto& number = Kit::AddLabel(badge, "Number", {0.5f, 0.5f}, {0, 4}, {150, 150}, 64);
    number.bold = true;
    window.stageNumber = &Kit::FontLabelOf(number);
    window.chapterNumber = &Kit::AddLocalizedLabel(frame, "ChapterNumber", {0.5f, 1}, {0, -40}, {600, 56}, 38,
                                                   Kit::gold);
    window.chapterName = &Kit::AddLocalizedLabel(frame, "ChapterName", {0.5f, 1}, {0, -96}, {620, 80}, 56);
    if (auto* label = window.chapterName->GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }

    // The loadout: the hero and the four weapons on a dark band.
    auto& loadout = Kit::AddImage(frame, "Loadout", "ui_frame_dark", {0.5f, 1}, {0, -200}, {840, 250}, true);
    auto& hero = Kit::AddImage(loadout, "Hero", "icon_hero_empty", {0, 0.5f}, {24, 0}, {210, 210});
    hero.pivot = {0, 0.5f};
    window.heroIcon = &hero;
    // Slot i here is the same slot as arena->weapons[i] in Refresh, so the order must stay. The
    // icons start at x = 250, 398, 546 and 694, and a step of 148 leaves 18 between icons that are
    // 130 wide.
    for (size_t i = 0; i < window.weaponIcons.size(); ++i)
    {
        auto& icon = StageWeaponIcon::Build(loadout, "Weapon-" + std::to_string(i), 130);
        if (auto* widget = icon.GetNode().GetComponent<Engine::UI::Widget>())
        {
            Kit::Place(*widget, {0, 0.5f}, {250 + 148 * static_cast<float>(i), 0}, {130, 130});
        }
        window.weaponIcons[i] = &icon;
    }

    // The rewards: the first victory's on the left, the side objective's on the right.
    AddCaption(frame, "MainCaption", "stage_first_victory", {0.25f, 1}, {0, -480}, 420);
    window.mainReward = &AddReward(frame, "MainReward", {0.25f, 1}, {0, -545});
    // The whole side objective hangs under one widget so that RefreshSide can hide it with a
    // single call. Offsets inside count from its top edge at -480, so the reward at -65 ends up at
    // -545, level with the main reward on the left.
    auto& side = frame.Add<Engine::UI::Widget>("Side");
    Kit::Place(side, {0.75f, 1}, {0, -480}, {440, 330});
    side.pivot = {0.5f, 1};
    window.sideLabel = &Kit::AddLocalizedLabel(side, "SideLabel", {0.5f, 1}, {0, 0}, {440, 56}, 38, Kit::gold);
    // Only the text id is known at build time. The number of turns belongs to a stage and is
    // passed in by RefreshSide.
    window.sideLabel->SetLocalizationId("stage_side_turns");
    window.sideReward = &AddReward(side, "SideReward", {0.5f, 1}, {0, -65});
    window.sideRewardLimit = &Kit::AddLocalizedLabel(side, "SideLimit", {0.5f, 1}, {0, -262}, {440, 50}, 32);
    window.sideRewardLimit->SetLocalizationId("stage_side_limit");
    window.extenderSide = &side.GetNode();

    // The main objectives.
    AddCaption(frame, "ObjectivesCaption", "stage_objectives", {0.5f, 1}, {0, -830}, 800);
    auto& objectiveRow = AddRow(frame, "Objectives", {0, -895}, {840, 150}, 30);
    window.objectives.parent = &objectiveRow.GetNode();
    // The factory makes one objective entry under the holder it is given and returns the entry's
    // node; the list's Init callback later fills it from an objective. The holder must carry a
    // Widget, because the result of GetComponent is used without a test.
    window.objectives.template_ = std::make_shared<Blueprint>("stage_objective", [](Engine::Node& holder) -> Engine::Node& {
        auto& entry = holder.GetComponent<Engine::UI::Widget>()->Add<Engine::UI::Widget>("Objective");
        entry.sizeDelta = {220, 140};
        entry.Element().preferredWidth = 220;
        entry.Element().preferredHeight = 140;
        auto& component = entry.GetNode().AddComponent<StageObjectiveEntry>();
        auto& bg = Kit::AddImage(entry, "Background", "", {0, 0.5f}, {0, 0}, {130, 130});
        bg.pivot = {0, 0.5f};
        auto& icon = Kit::AddImage(bg, "Icon", "", {0.5f, 0.5f}, {0, 0}, {100, 100});
        auto& amount = Kit::AddLabel(entry, "Amount", {1, 0.5f}, {0, 0}, {90, 70}, 44);
        amount.pivot = {1, 0.5f};
        amount.bold = true;
        component.background = &bg;
        component.icon = &icon;
        component.amountLabel = &Kit::FontLabelOf(amount);
        return entry.GetNode();
    });

    // The enemy kinds, pressed for their details.
    AddCaption(frame, "EnemiesCaption", "stage_enemies", {0.5f, 1}, {0, -1075}, 800);
    auto& enemyRow = AddRow(frame, "Enemies", {0, -1140}, {840, 140}, 24);
    window.enemies.parent = &enemyRow.GetNode();
    window.enemies.template_ = std::make_shared<Blueprint>("stage_enemy", [](Engine::Node& holder) -> Engine::Node& {
        // The button is created without a press action because its handler needs the EnemyDisplay,
        // which is only added to the button's node afterwards.
        auto& button = Kit::AddButton(*holder.GetComponent<Engine::UI::Widget>(), "Enemy", "ui_frame_panel",
                                      {0.5f, 0.5f}, {0, 0}, {130, 130}, nullptr);
        button.Element().preferredWidth = 130;
        button.Element().preferredHeight = 130;
        auto& display = button.GetNode().AddComponent<EnemyDisplay>();
        display.icon = &Kit::AddImage(button, "Icon", "", {0.5f, 0.5f}, {0, 0}, {110, 110});
        Engine::Ref<EnemyDisplay> handle = &display;
        // The handler is added once per button and asks the display for its current action. When
        // the list gives the button to another enemy, Set replaces that action and this handler
        // stays as it is, so handlers do not pile up.
        button.onClick.Add(
            [handle]
            {
                if (auto* pressed = handle.Get())
                {
                    pressed->ActionPressed();
                }
            });
        return button.GetNode();
    });

    // The colours of the enemies.
    auto& colorRow = AddRow(frame, "EnemyColors", {0, -1295}, {840, 80}, 16);
    // One cell is made for each entry of the colour enum and kept for good; Refresh only shows or
    // hides cells. The sprite name is built from the entry's name, so renaming an entry also
    // changes which sprite is asked for.
    for (const auto& entry : Content::EnumEntries(Content::BlockColor{}))
    {
        auto& cell = Kit::AddImage(colorRow, "Color-" + std::string(entry.name),
                                   "icon_cell_" + std::string(entry.name), {0.5f, 0.5f}, {0, 0}, {76, 76});
        cell.Element().preferredWidth = 76;
        cell.Element().preferredHeight = 76;
        window.enemyColors.emplace_back(&cell.GetNode().AddComponent<EnemyColorDisplay>(entry.value));
    }

    // The actions.
    auto& loadoutButton = Kit::AddButton(frame, "LoadoutButton", "ui_button_blue", {0.5f, 0}, {-205, 60}, {370, 150},
                                         [self]
                                         {
                                             if (auto* popup = self.Get())
                                             {
                                                 popup->ActionLoadout();
                                             }
                                         });
    loadoutButton.pivot = {0.5f, 0};
    Kit::AddCaption(loadoutButton, "stage_loadout", 46);
    auto& fight = Kit::AddButton(frame, "Fight", "ui_button_green", {0.5f, 0}, {205, 60}, {370, 150},
                                 [self]
                                 {
                                     if (auto* popup = self.Get())
                                     {
                                         popup->ActionFight();
                                     }
                                 });
    fight.pivot = {0.5f, 0};
    Kit::AddCaption(fight, "stage_fight", 52);
    // Kept so that Refresh can enable or disable the fight button as the loadout and the stage's
    // lock change.
    window.button = &fight;
    // Why a locked stage cannot be fought, above the buttons.
    auto& locked = Kit::AddLocalizedLabel(frame, "Locked", {0.5f, 0}, {0, 214}, {840, 48}, 34, Kit::gold);
    locked.SetLocalizationId("stage_locked");
    locked.GetNode().SetActive(false);
    window.lockedLabel = &locked.GetNode();
}

// A single colour with a positive multiplier is enough, however many others the weapon does
// nothing against. A null list is turned away first, and an empty one gives false because any_of
// finds nothing in it.
bool StageDetailsWindow::IsWeaponEffective(const std::vector<Content::BlockColor>* enemyColors,
                                           Content::BlockColor weaponColor)
{
    if (enemyColors == nullptr)
    {
        return false;
    }
    return std::any_of(enemyColors->begin(), enemyColors->end(),
                       [weaponColor](Content::BlockColor c) { return State::ArenaConstants::ColorMultiplier(weaponColor, c) > 0; });
}

// Cuts the reward down to what the daily limit still allows. With a reward of 50, a limit of 100
// and 70 claimed, 30 are left, so the stack shows 30 in orange. With 100 claimed nothing is left
// and it shows 0 in red. With 50 or more left the full 50 appears without a colour of its own. An
// unlimited reward is returned unchanged.
StageDetailsWindow::SideRewardView StageDetailsWindow::SideReward(const Content::Common::ItemStack& reward,
                                                                  bool limited, int claimed, int limit)
{
    SideRewardView view{reward, std::nullopt, limited, claimed, limit};
    if (!limited)
    {
        return view;
    }
    const int left = limit - claimed;
    // Claims above the limit would make the remainder negative: a limit of 100 with 120 claimed
    // leaves -20. Clamping to 0 keeps a negative amount out of the stack, while the unclamped
    // value still selects the red colour below.
    const int allowance = std::max(left, 0);
    view.stack = Content::Common::ItemStack(reward.id, std::min(allowance, reward.amount));
    if (left <= 0)
    {
        view.color = Engine::Render::Color{0.64f, 0.0f, 0.02f, 1.0f};
    }
    else if (allowance < reward.amount)
    {
        view.color = Engine::Render::Color{0.75f, 0.38f, 0.0f, 1.0f};
    }
    return view;
}

void StageDetailsWindow::SetData(std::shared_ptr<IData> data)
{
    // A null record or one of another type leaves the window without a stage and with chapter 0.
    // Refresh then returns at once and the widgets keep what they last showed.
    auto record = std::dynamic_pointer_cast<Data>(data);
    stage = record != nullptr ? record->stage : nullptr;
    chapter = record != nullptr ? record->chapter : 0;
    // The same window is given new data for other stages, while the lists need their callbacks
    // only once. The flag keeps a later SetData from initialising them again.
    if (!listsReady)
    {
        objectives.Init([](StageObjectiveEntry& entry, const Content::ContentStages::ParsedObjective& objective) {
            entry.Init(objective);
        });
        enemies.Init(
            [this](EnemyDisplay& display, const std::string& enemyId)
            {
                Engine::Ref<StageDetailsWindow> self = this;
                // The display keeps this action after the callback has returned, so it holds a Ref
                // to the window and its own copy of the id instead of the callback's reference
                // parameter.
                display.Set(enemyId,
                            [self, enemyId]
                            {
                                if (auto* popup = self.Get())
                                {
                                    popup->ActionEnemyPressed(enemyId);
                                }
                            });
            });
        listsReady = true;
    }
    Refresh();
}

// Repaints everything that depends on the stage or the loadout. SetData calls it, and so do both
// event subscriptions, so it must cope with being run repeatedly and with widgets whose Ref has
// become empty.
void StageDetailsWindow::Refresh()
{
    if (stage == nullptr)
    {
        return;
    }
    auto* arena = State::ArenaManager::Instance();
    State::Hero* hero = arena != nullptr ? arena->hero : nullptr;
    Kit::ShowSprite(heroIcon.Get(), hero != nullptr ? "icon_hero_" + hero->Id() : std::string("icon_hero_empty"));
    const std::vector<Content::BlockColor> colors = stage->EnemyColors();
    // Stays true only if there is a hero and a weapon in each of the four slots. Without an arena
    // it is false from the start.
    bool full = hero != nullptr;
    for (size_t i = 0; i < weaponIcons.size(); ++i)
    {
        StageWeaponIcon* icon = weaponIcons[i].Get();
        State::Weapon* weapon = arena != nullptr ? arena->weapons[i] : nullptr;
        // This comes before the test for a missing icon on purpose: an empty weapon slot must
        // count against the loadout even if there is no icon to show it.
        full = full && weapon != nullptr;
        if (icon == nullptr)
        {
            continue;
        }
        if (weapon != nullptr)
        {
            icon->Set(*weapon);
            icon->SetEffective(IsWeaponEffective(&colors, weapon->Color()));
        }
        else
        {
            icon->SetEmpty();
            icon->SetEffective(false);
        }
    }
    const bool unlocked = stage->Unlocked();
    if (auto* fight = button.Get())
    {
        // Both conditions block the button, but only the lock has a line of text. An unlocked
        // stage with an empty weapon slot therefore shows a disabled button and no locked message.
        fight->SetInteractable(full && unlocked);
    }
    if (auto* locked = lockedLabel.Get())
    {
        locked->SetActive(!unlocked);
    }
    if (auto* reward = mainReward.Get())
    {
        reward->SetAwarded(stage->Done());
        reward->Set(stage->RewardMain());
    }
    RefreshSide();
    objectives.Remake(stage->Objectives());
    // Reduces the placed enemies to one id per kind in the order they first appear: a, b, a gives
    // a, b. A sorted set would drop the repeats too, but would lose that order.
    std::vector<std::string> kinds;
    for (const auto& enemy : stage->Enemies())
    {
        if (std::find(kinds.begin(), kinds.end(), enemy.id) == kinds.end())
        {
            kinds.push_back(enemy.id);
        }
    }
    enemies.Remake(kinds);
    for (const auto& display : enemyColors)
    {
        if (EnemyColorDisplay* marker = display.Get())
        {
            marker->GetNode().SetActive(std::find(colors.begin(), colors.end(), marker->color) != colors.end());
        }
    }
    if (auto* label = chapterNumber.Get())
    {
        // The chapter is 0-based in the data. The visible number adds one, so chapter 0 reads "I",
        // while the name's text id below uses the raw index, as in "chapter_name_0".
        label->Refresh("chapter_number", {Utility::General::FormatHelper::FormatToRomanNumeral(chapter + 1)});
    }
    if (auto* label = chapterName.Get())
    {
        label->Refresh("chapter_name_" + std::to_string(chapter));
    }
    if (auto* label = stageNumber.Get())
    {
        label->SetLabelText(stage->Id());
    }
}

// Fills or hides the side-objective block. It reads the stage without testing it, so it may only
// run once the stage is known to be set; Refresh calls it after its own null test.
void StageDetailsWindow::RefreshSide()
{
    Engine::Node* block = extenderSide.Get();
    const auto& reward = stage->RewardSide();
    if (!reward)
    {
        if (block != nullptr)
        {
            block->SetActive(false);
        }
        return;
    }
    // Without a stage manager the status keeps its default values, and those are what SideReward
    // works with.
    State::StageManager::DailyRewardStatus status;
    if (auto* stages = State::StageManager::Instance())
    {
        status = stages->GetDailyRewardStatus(reward->id);
    }
    const SideRewardView view = SideReward(*reward, status.limited, status.claimed, status.limit);
    if (auto* label = sideLabel.Get())
    {
        label->Refresh("stage_side_turns", {std::to_string(stage->TimerSide())});
    }
    if (auto* display = sideReward.Get())
    {
        display->HideAwarded();
        // The colour is passed on even when there is none. The display is reused from stage to
        // stage, and skipping the call would leave the red or orange of an earlier reward on the
        // amount.
        display->SetLabelColor(view.color);
        display->Set(view.stack);
    }
    if (auto* limit = sideRewardLimit.Get())
    {
        limit->GetNode().SetActive(view.limited);
        if (view.limited)
        {
            limit->Refresh("stage_side_limit", {std::to_string(view.claimed), std::to_string(view.limit)});
        }
    }
    if (block != nullptr)
    {
        // An earlier stage without a side reward may have hidden the block, so it has to be
        // switched on again. This happens after its contents have been replaced.
        block->SetActive(true);
    }
}

// Subscribes to stage and loadout changes for as long as the window is open. The flag makes a
// second OnOpen without a close harmless: a repeated subscription would overwrite the stored ids,
// and the first ones could no longer be removed.
void StageDetailsWindow::OnOpen()
{
    if (!subscribed)
    {
        Engine::Ref<StageDetailsWindow> self = this;
        auto refresh = [self]
        {
            if (auto* popup = self.Get())
            {
                popup->Refresh();
            }
        };
        stagesSubscription = State::StageManager::EventStagesChanged.Subscribe(refresh);
        if (auto* arena = State::ArenaManager::Instance())
        {
            loadoutSubscription = arena->EventLoadoutChanged.Subscribe(refresh);
        }
        subscribed = true;
    }
    Kit::PlayPopupSound(*this);
}

void StageDetailsWindow::OnClose()
{
    Unsubscribe();
}

// Returns at once when nothing is subscribed, so it can be called repeatedly. Clearing the flag at
// the end is what lets the next OnOpen subscribe again.
void StageDetailsWindow::Unsubscribe()
{
    if (!subscribed)
    {
        return;
    }
    State::StageManager::EventStagesChanged.Unsubscribe(stagesSubscription);
    if (auto* arena = State::ArenaManager::Instance())
    {
        arena->EventLoadoutChanged.Unsubscribe(loadoutSubscription);
    }
    subscribed = false;
}

// Hands the current stage to the loadout editor. The lock is not looked at, so the loadout can be
// edited for a locked stage too. Changes made there come back through EventLoadoutChanged.
void StageDetailsWindow::ActionLoadout()
{
    auto* windows = WindowManager::Instance();
    if (windows != nullptr && !windows->IsBusy())
    {
        auto data = std::make_shared<LoadoutWindow::Data>();
        data->stage = stage;
        windows->Open(WindowType::Loadout, data, 0);
    }
}

void StageDetailsWindow::ActionFight()
{
    auto* windows = WindowManager::Instance();
    auto* stages = State::StageManager::Instance();
    // The lock is tested here as well as on the button, since this method is public and can be
    // called without a press. A missing window manager does not stop the battle; a busy one does.
    if (stage == nullptr || stages == nullptr || !stage->Unlocked() ||
        (windows != nullptr && windows->IsBusy()))
    {
        return;
    }
    stages->AttemptStage(*stage);
}

void StageDetailsWindow::ActionEnemyPressed(const std::string& id)
{
    auto* windows = WindowManager::Instance();
    if (stage == nullptr || windows == nullptr || windows->IsBusy())
    {
        return;
    }
    auto data = std::make_shared<EnemyDetailsWindow::Data>();
    data->enemies = EnemyDetailsWindow::EnemyList(stage->Enemies());
    // The pressed id is matched against the content rows in the list. If no row has it,
    // currentEnemy stays null, which the enemy popup's record defines as the first kind.
    for (const auto* enemy : data->enemies)
    {
        if (enemy->id == id)
        {
            data->currentEnemy = enemy;
            break;
        }
    }
    windows->Open(WindowType::EnemyDetails, data, 0);
}

} // namespace Presentation::Screens
