/*
 * Builds the map screen, one page per chapter with a winding path of stage nodes, and moves
 * between the pages. Build lays the nodes out from counts alone; SetData later binds them, in
 * order, to the stage manager's stages. Start shows the last page that has something unlocked, and
 * from then on activeWorld follows the arrows as they slide to a neighbouring page. Refresh
 * repaints the pages and puts a single marker on the stage to play next; stage changes run it
 * again while the window is open. A pressed node ends in ActionStageSelected, which opens the
 * stage popup.
 */
#include "game/presentation/screens/stages/StageListWindow.h"

#include "engine/core/Waits.h"
#include "game/battle/ArenaManager.h"
#include "game/foundation/Easings.h"
#include "game/foundation/FormatHelper.h"
#include "game/presentation/core/ScreenWindowAnimationController.h"
#include "game/presentation/core/TransformAnimations.h"
#include "game/presentation/core/WindowButton.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/stages/StageManager.h"

namespace Presentation::Screens
{

namespace
{

// The page's design box: nodes are placed in it by their offsets from its centre.
constexpr float pageWidth = 900;
constexpr float pageHeight = 1100;
// Spots are node centres, so half of this, 68, is added on each side. The outermost spot is 330
// from the centre and its node reaches 398, inside the 450 of half a page, and the same holds when
// the page is mirrored.
constexpr float nodeSize = 136;

// Where the nodes of a page sit, bottom first: a path winding up the page. The current-stage marker
// sits 146 above a node, so no node lies there.
// The chapters' scenes ("bg_map_0" ...), one per page, repeating after the last.
constexpr size_t chapterScenes = 4;

// The list is built on the first call and shared afterwards. Node i takes spot i, so the order of
// the entries is the order of the path. The number of spots, 12, is also the most nodes a page can
// get.
const std::vector<Engine::UI::Vec2>& NodeSpots()
{
    static const std::vector<Engine::UI::Vec2> spots{
        {-250, -467}, {20, -454}, {290, -327}, {140, -180}, {-180, -132}, {-330, 32},
        {-30, 86},    {280, 156}, {130, 304},  {-170, 323}, {-320, 486},  {-20, 486},
    };
    return spots;
}

// Adds one look of a node: a group as large as the node, holding the sliced sprite and the stage
// number. Each look carries its own number, so StageListElement only has to switch whole groups.
// AddWidgets finds the groups again by the name given here, so the two must agree.
void AddNodeArt(Engine::UI::Widget& node, const std::string& name, const std::string& sprite,
                const std::string& number, Kit::Color textColor)
{
    auto& group = node.Add<Engine::UI::Widget>(name);
    group.Stretch();
    auto& art = group.Add<Engine::UI::Image>("Art");
    art.Stretch();
    art.SetSprite(sprite);
    art.type = Engine::UI::Image::Type::Sliced;
    auto& label = Kit::AddLabel(group, "Number", {0.5f, 0.5f}, {0, 4}, {nodeSize, nodeSize}, 54, textColor);
    label.bold = true;
    Kit::FontLabelOf(label).SetLabelText(number);
}

} // namespace

WindowSettings StageListWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::StageList;
    settings.windowLayer = WindowLayer::Bottom;
    settings.isExclusive = true;
    settings.exclusivityFlag = WindowExclusivityFlag::Screen;
    // Custom makes the opening run through this class's AnimationCustom, which does the layout
    // that the slide depends on.
    settings.animationOpen = TransformAnimationType::Custom;
    // Leaving a full screen plays nothing: the screen that opens next slides in.
    settings.animationClose = TransformAnimationType::None;
    // The map is the screen at the bottom, so going back from it leaves the application instead of
    // returning to another window.
    settings.backBehaviour = WindowBackBehaviour::ApplicationQuit;
    settings.useBackgroundBlend = false;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Ignore;
    return settings;
}

// Takes the number of nodes for each chapter and makes one page per entry. No stage is needed
// here: the nodes stay unbound until SetData.
StageListWindow& StageListWindow::Build(Engine::UI::Widget& parent, const std::vector<int>& nodesPerPage,
                                        const WindowMaker<StageListWindow>& maker)
{
    auto& root = parent.Add<Engine::UI::Widget>(maker.NameOr("StageList"));
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = maker.Attach(root.GetNode());
    maker.Fill(window, [&root, &window, nodesPerPage] { AddWidgets(root, window, nodesPerPage); });
    return window;
}

void StageListWindow::AddWidgets(Engine::UI::Widget& root, StageListWindow& window,
                                 const std::vector<int>& nodesPerPage)
{
    Engine::Ref<StageListWindow> self = &window;
    auto& backdrop = root.Add<Engine::UI::Image>("Backdrop");
    backdrop.Stretch();
    backdrop.SetSprite("ui_white");
    backdrop.color = Kit::backdrop;
    // The backdrop takes presses that hit nothing else on the map, so they do not go through to
    // whatever lies behind the screen.
    backdrop.raycastTarget = true;

    // One template serves the lists of lines on all the pages; only the parent differs from page
    // to page. The height of 22 is the line's thickness, and its length comes from LinkTo.
    auto lineTemplate = std::make_shared<Blueprint>(
        "stage_list_line",
        [](Engine::Node& holder) -> Engine::Node&
        {
            auto& line = holder.GetComponent<Engine::UI::Widget>()->Add<Engine::UI::Image>("Line");
            line.sizeDelta = {10, 22};
            line.SetSprite("ui_white");
            line.color = Kit::cream.WithAlpha(0.45f);
            line.GetNode().AddComponent<StageListLine>();
            return line.GetNode();
        });

    // Runs on across the pages and is not reset: with 5 nodes on the first page, the second page
    // begins with number 6. SetData counts through the nodes in the same order, which keeps the
    // printed numbers in line with the bound stages.
    int stageNumber = 0;
    for (size_t page = 0; page < nodesPerPage.size(); ++page)
    {
        auto& pageWidget = root.Add<Engine::UI::Widget>("World-" + std::to_string(page));
        pageWidget.Stretch();
        auto& world = pageWidget.GetNode().AddComponent<StageListWorld>();
        window.worlds.emplace_back(&world);
        // Each chapter is a place of its own: its scene behind the page.
        auto& scene = Kit::AddImage(pageWidget, "Backdrop", "bg_map_" + std::to_string(page % chapterScenes),
                                    {0.5f, 0.5f}, {0, 0}, {0, 0});
        scene.Stretch();
        scene.raycastTarget = false;
        // Odd pages run their path the other way round, so that no two neighbouring pages look alike.
        const float mirror = page % 2 == 1 ? -1.0f : 1.0f;

        auto& chapter =
            Kit::AddLocalizedLabel(pageWidget, "Chapter", {0.5f, 1}, {0, -180}, {640, 60}, 38, Kit::gold);
        chapter.Refresh("chapter_number",
                        {Utility::General::FormatHelper::FormatToRomanNumeral(static_cast<int>(page) + 1)});
        auto& name = Kit::AddLocalizedLabel(pageWidget, "Name", {0.5f, 1}, {0, -240}, {760, 84}, 60);
        name.Refresh("chapter_name_" + std::to_string(page));
        if (auto* label = name.GetNode().GetComponent<Engine::UI::Label>())
        {
            label->bold = true;
        }

        auto& box = pageWidget.Add<Engine::UI::Widget>("Path");
        Kit::Place(box, {0.5f, 0.5f}, {0, 36}, {pageWidth, pageHeight});
        auto& lines = box.Add<Engine::UI::Widget>("Lines");
        lines.Stretch();
        world.lines.parent = &lines.GetNode();
        world.lines.template_ = lineTemplate;
        auto& nodes = box.Add<Engine::UI::Widget>("Nodes");
        nodes.Stretch();
        // A page that asks for more nodes than there are spots gets only as many as there are
        // spots: 15 becomes 12. Without the cap, the index into the spots below would run past
        // their end.
        const int count = std::min<int>(nodesPerPage[page], static_cast<int>(NodeSpots().size()));
        for (int i = 0; i < count; ++i)
        {
            ++stageNumber;
            const Engine::UI::Vec2 spot = NodeSpots()[static_cast<size_t>(i)];
            auto& node = Kit::AddButton(nodes, "Node-" + std::to_string(i), "ui_frame_dark", {0.5f, 0.5f},
                                        {spot.x * mirror, spot.y}, {nodeSize, nodeSize}, nullptr);
            // The button's own background is switched off because the Locked, Active and Done
            // groups bring their own art.
            node.Find("Background")->SetActive(false);
            auto& element = node.GetNode().AddComponent<StageListElement>();
            const std::string number = std::to_string(stageNumber);
            AddNodeArt(node, "Locked", "ui_button_grey", number, Kit::cream.WithAlpha(0.6f));
            AddNodeArt(node, "Active", "ui_button_yellow", number, Kit::cream);
            // Locked grey with a padlock, open gold, done green with a check; a chapter's last stage,
            // its boss, wears a crown.
            Kit::AddImage(*node.Find("Locked"), "Lock", "ui_lock", {1, 0}, {14, -14}, {64, 64});
            auto& done = node.Add<Engine::UI::Widget>("Done");
            done.Stretch();
            AddNodeArt(done, "Cleared", "ui_button_green", number, Kit::cream);
            Kit::AddImage(done, "Check", "ui_checkmark", {1, 0}, {18, -18}, {76, 76});
            // This compares with the capped count, so the crown goes to the last node actually
            // placed. It takes no presses itself, which leaves the area it covers to the button.
            if (i + 1 == count)
            {
                Kit::AddImage(node, "Crown", "ui_crown", {0.5f, 1}, {0, 40}, {96, 64}).raycastTarget = false;
            }
            element.lockedGroup = &node.Find("Locked")->GetNode();
            element.activeGroup = &node.Find("Active")->GetNode();
            element.doneGroup = &done.GetNode();
            Engine::Ref<StageListElement> handle = &element;
            // The handler goes through a Ref to the element, and the element knows its stage only
            // after SetData. Nothing about the stage is captured here, so binding another one
            // later needs no new handler.
            node.onClick.Add(
                [handle]
                {
                    if (StageListElement* pressed = handle.Get())
                    {
                        pressed->ActionSelected();
                    }
                });
            world.stages.emplace_back(&element);
        }

        auto& completion = Kit::AddLabel(pageWidget, "Completion", {0.5f, 0}, {0, 270}, {400, 80}, 48);
        world.completionLabel = &Kit::FontLabelOf(completion);
        // The first page has no left arrow and the last has no right one, so a map with a single
        // page has neither. ActionGoLeft and ActionGoRight check the ends again for other callers.
        const bool hasLeft = page > 0;
        const bool hasRight = page + 1 < nodesPerPage.size();
        if (hasLeft)
        {
            auto& left = Kit::AddButton(pageWidget, "Left", "ui_page_prev", {0, 0}, {60, 240}, {150, 112},
                                        [self]
                                        {
                                            if (auto* map = self.Get())
                                            {
                                                map->ActionGoLeft();
                                            }
                                        });
            left.pivot = {0, 0};
        }
        if (hasRight)
        {
            auto& right = Kit::AddButton(pageWidget, "Right", "ui_page_next", {1, 0}, {-60, 240}, {150, 112},
                                         [self]
                                         {
                                             if (auto* map = self.Get())
                                             {
                                                 map->ActionGoRight();
                                             }
                                         });
            right.pivot = {1, 0};
        }
    }

    // The settings popup opens from the map's corner.
    auto& settings =
        Kit::AddButton(root, "Settings", "ui_frame_dark", {1, 1}, {-36, -36}, {120, 120}, nullptr);
    settings.Find("Background")->SetActive(false);
    auto& gear = Kit::AddImage(settings, "Icon", "ui_settings", {0.5f, 0.5f}, {0, 0}, {110, 110});
    // With the background hidden, the gear is the part of the button that can be seen, so the
    // button's press feedback is directed at it.
    settings.targetGraphic = &gear;
    // The window button binds its press when it starts.
    settings.GetNode().AddComponent<WindowButton>().parameter = WindowType::Settings;

    // There is one marker for the whole map. It has no size of its own, and its ring sits 146
    // above its origin, so RefreshCurrentStage only has to centre it on a node to place the ring
    // over that node.
    auto& indicator = root.Add<Engine::UI::Widget>("CurrentStage");
    indicator.sizeDelta = {0, 0};
    auto& ring = Kit::AddImage(indicator, "Ring", "ui_frame_popup", {0.5f, 0.5f}, {0, 146}, {124, 124}, true);
    auto& head = Kit::AddImage(ring, "Head", "", {0.5f, 0.5f}, {0, 0}, {106, 106});
    window.currentStageIndicator = &indicator;
    window.currentStageIndicatorIcon = &head;
}

// Gives the nodes of all pages the manager's stages in one running order; the record passed in is
// not used. With 12 nodes on page 0, the first node of page 1 gets stage 12, counted from 0.
void StageListWindow::SetData(std::shared_ptr<IData>)
{
    auto* stages = State::StageManager::Instance();
    size_t k = 0;
    for (const auto& world : worlds)
    {
        if (StageListWorld* page = world.Get())
        {
            for (const auto& node : page->stages)
            {
                StageListElement* element = node.Get();
                if (element == nullptr)
                {
                    continue;
                }
                const State::Stage* stage =
                    stages != nullptr && k < stages->stages.size() ? &stages->stages[k] : nullptr;
                // Advanced only for nodes that still exist. A node whose Ref is empty is skipped
                // before this point and uses up no stage.
                ++k;
                // The node keeps the address of the manager's own stage, not a copy. PageOf relies
                // on this, since it finds a stage by comparing addresses.
                element->Init(this, stage);
                // A node beyond the last stage shows nothing.
                element->GetNode().SetActive(stage != nullptr);
            }
        }
    }
    Refresh();
}

void StageListWindow::Refresh()
{
    for (const auto& world : worlds)
    {
        if (StageListWorld* page = world.Get())
        {
            page->Refresh();
        }
    }
    // This comes after the pages because it asks them which stages are unlocked and may hang the
    // marker on one of their nodes.
    RefreshCurrentStage();
}

void StageListWindow::OnOpen()
{
    if (auto* button = hubButton.Get())
    {
        button->Set(true);
    }
    // The flag prevents a second subscription when OnOpen runs twice without a close. Such a
    // subscription would overwrite the stored id and leave the first one with no way to remove it.
    if (!subscribed)
    {
        Engine::Ref<StageListWindow> self = this;
        subscription = State::StageManager::EventStagesChanged.Subscribe(
            [self]
            {
                if (auto* map = self.Get())
                {
                    map->Refresh();
                }
            });
        subscribed = true;
    }
}

void StageListWindow::OnClose()
{
    if (auto* button = hubButton.Get())
    {
        button->Set(false);
    }
    if (subscribed)
    {
        State::StageManager::EventStagesChanged.Unsubscribe(subscription);
        subscribed = false;
    }
}

Engine::Task<> StageListWindow::AnimationCustom(float duration, float, float, Engine::CancellationToken token)
{
    // The slide measures the screen's rectangle, which a screen never shown has not had yet.
    GetNode().SetActive(true);
    Kit::LayoutNow();
    return Generic::ScreenWindowAnimationController::OnWindowOpen(*this, duration, std::move(token));
}

// Deliberately empty body: a call through this method leaves the node's active state as it is.
// AnimationCustom activates the node directly through GetNode() instead.
void StageListWindow::SetActive(bool)
{
}

void StageListWindow::Start()
{
    ChooseFirstPage();
}

// Draws the lines of each page, hides it, and then shows just one. Each page with something
// unlocked overwrites activeWorld, so the last such page wins: if pages 0 and 1 have unlocked
// stages and page 2 has none, page 1 is shown. With none unlocked it stays at page 0.
void StageListWindow::ChooseFirstPage()
{
    activeWorld = 0;
    for (size_t i = 0; i < worlds.size(); ++i)
    {
        if (StageListWorld* page = worlds[i].Get())
        {
            page->SetLines();
            page->GetNode().SetActive(false);
            if (page->HasUnlocked())
            {
                activeWorld = static_cast<int>(i);
            }
        }
    }
    if (Engine::UI::Widget* shown = WorldWidget(activeWorld))
    {
        shown->SetActive(true);
    }
    // Kept in a field because AnimateWorlds passes it to the page slides, tying them to the
    // lifetime of this window.
    destroyToken = DestroyToken();
}

// Puts the marker on the last stage that is unlocked but not done, looking only at the last page
// with an unlocked stage. If everything unlocked on that page is done, the marker is hidden, even
// if an earlier page still has an open stage.
void StageListWindow::RefreshCurrentStage()
{
    auto* indicator = currentStageIndicator.Get();
    if (indicator == nullptr)
    {
        return;
    }
    StageListElement* target = nullptr;
    // The index is unsigned, so it is tested before it is lowered. The body sees size - 1 down to
    // 0, and an empty list of pages skips the loop.
    for (size_t i = worlds.size(); i-- > 0 && target == nullptr;)
    {
        StageListWorld* page = worlds[i].Get();
        if (page == nullptr || !page->HasUnlocked())
        {
            continue;
        }
        for (size_t n = page->stages.size(); n-- > 0;)
        {
            StageListElement* element = page->stages[n].Get();
            if (element != nullptr && element->stage != nullptr && element->stage->Unlocked() &&
                !element->stage->Done())
            {
                target = element;
                break;
            }
        }
        // Only the last page with an unlocked stage is looked at.
        break;
    }
    if (target == nullptr)
    {
        indicator->SetActive(false);
        return;
    }
    indicator->SetActive(true);
    if (auto* node = target->GetNode().GetComponent<Engine::UI::Widget>())
    {
        // As a child of the node the marker moves and disappears together with its page. Anchors
        // and offset are set again after the change of parent, because they are measured against
        // the new one.
        indicator->SetParent(*node);
        indicator->anchorMin = indicator->anchorMax = indicator->pivot = {0.5f, 0.5f};
        indicator->anchoredPosition = {0, 0};
    }
    // The hero in the current loadout comes first. Without one, the first hero the hero manager
    // holds is shown.
    std::string heroId;
    auto* arena = State::ArenaManager::Instance();
    if (arena != nullptr && arena->hero != nullptr)
    {
        heroId = arena->hero->Id();
    }
    else if (auto* heroes = State::HeroManager::Instance(); heroes != nullptr && !heroes->heroes.empty())
    {
        heroId = heroes->heroes.front().Id();
    }
    Kit::ShowSprite(currentStageIndicatorIcon.Get(), "icon_hero_head_" + heroId);
}

// activeWorld changes before the slide starts, so a further press counts from the new page. The
// slide is not awaited: Forget lets it run on after this method has returned.
void StageListWindow::ActionGoLeft()
{
    if (activeWorld <= 0)
    {
        return;
    }
    const int last = activeWorld;
    activeWorld = last - 1;
    AnimateWorlds(WorldWidget(last), WorldWidget(activeWorld), false).Forget();
}

void StageListWindow::ActionGoRight()
{
    if (activeWorld + 1 >= static_cast<int>(worlds.size()))
    {
        return;
    }
    const int last = activeWorld;
    activeWorld = last + 1;
    AnimateWorlds(WorldWidget(last), WorldWidget(activeWorld), true).Forget();
}

// The popup receives the address of the stage, not a copy, so the stage must outlive the popup's
// use of it. The press is dropped while the window manager is busy, which keeps a quick second
// press from opening another window.
void StageListWindow::ActionStageSelected(const State::Stage& stage)
{
    auto* windows = WindowManager::Instance();
    if (windows == nullptr || windows->IsBusy())
    {
        return;
    }
    auto data = std::make_shared<StageDetailsWindow::Data>();
    data->stage = &stage;
    data->chapter = PageOf(stage);
    windows->Open(WindowType::StageDetails, data, 0);
}

// Searches the nodes by address, so it must be given the very stage that SetData bound; an equal
// copy would not be found. A stage without a node gives 0, which callers cannot tell from the
// first page.
int StageListWindow::PageOf(const State::Stage& stage) const
{
    for (size_t i = 0; i < worlds.size(); ++i)
    {
        if (const StageListWorld* page = worlds[i].Get())
        {
            for (const auto& node : page->stages)
            {
                const StageListElement* element = node.Get();
                if (element != nullptr && element->stage == &stage)
                {
                    return static_cast<int>(i);
                }
            }
        }
    }
    return 0;
}

// Slides one page out and its neighbour in. The pages are passed as Refs by value because the
// coroutine goes on after its caller has returned, when a raw pointer might no longer be valid.
Engine::Task<> StageListWindow::AnimateWorlds(Engine::Ref<Engine::UI::Widget> lastWorld,
                                              Engine::Ref<Engine::UI::Widget> nextWorld, bool goRight)
{
    if (auto* next = nextWorld.Get())
    {
        // The incoming page was hidden until now, so it is activated and laid out first. The
        // animation then works with current rectangles.
        next->SetActive(true);
        Kit::LayoutNow();
    }
    const auto ease = [](float x) { return Utility::General::Easings::EaseInOutQuint(x); };
    if (goRight)
    {
        // Both slides run together, and the code after this waits for the two of them. The old
        // page runs from 1 to 0 while the new one runs from 0 to 1; going left uses the same
        // values with the two sides swapped.
        co_await Engine::WhenAll(
            TransformAnimations::AnimationLeft(lastWorld, animDuration, 1, 0, ease, destroyToken),
            TransformAnimations::AnimationRight(nextWorld, animDuration, 0, 1, ease, destroyToken));
    }
    else
    {
        co_await Engine::WhenAll(
            TransformAnimations::AnimationRight(lastWorld, animDuration, 1, 0, ease, destroyToken),
            TransformAnimations::AnimationLeft(nextWorld, animDuration, 0, 1, ease, destroyToken));
    }
    // The Ref is read again because the page may have been destroyed during the wait. Hiding has
    // to come last, or the old page would vanish before it had slid out.
    if (auto* last = lastWorld.Get())
    {
        last->SetActive(false);
    }
}

// Returns null for an index outside the pages and for a page that no longer exists, so callers can
// pass activeWorld unchecked but must test the result.
Engine::UI::Widget* StageListWindow::WorldWidget(int index) const
{
    if (index < 0 || index >= static_cast<int>(worlds.size()))
    {
        return nullptr;
    }
    StageListWorld* page = worlds[static_cast<size_t>(index)].Get();
    return page != nullptr ? page->GetNode().GetComponent<Engine::UI::Widget>() : nullptr;
}

} // namespace Presentation::Screens
