/*
 * Builds the menu bar at the bottom of the screen: a canvas root with a frame, a hideable part
 * that slides it downwards, and a row of equally wide tabs. Build filters the fixed tab table by
 * what the window manager has registered, then AddTab turns the remaining entries into buttons
 * whose hub components are stored by window type. The filter runs once, so the screens must be
 * registered before Build is called.
 */
#include "game/presentation/screens/bars/HubBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"

#include <string>
#include <vector>

namespace Presentation::Screens::HubBar
{

namespace
{

struct Tab
{
    WindowType window;
    const char* name;
    const char* icon;
    const char* textId;
};

// The tabs in their order on the bar.
const std::vector<Tab>& Tabs()
{
    // Built on the first call and kept until the program ends, so the Tab pointers that Build
    // collects stay valid.
    static const std::vector<Tab> tabs{
        {WindowType::StageList, "Map", "ui_hub_map", "hub_map"},
        {WindowType::HeroList, "Heroes", "icon_hero_head_generic", "hub_heroes"},
        {WindowType::WeaponList, "Weapons", "icon_weapon_generic", "hub_weapons"},
        {WindowType::Shop, "Shop", "icon_hard", "hub_shop"},
    };
    return tabs;
}

// Needs a count of at least 1 because it divides by it; Build calls it from a loop over the shown
// tabs, so an empty bar makes no call.
Generic::HubButton& AddTab(Engine::UI::Widget& row, const Tab& tab, int index, int count)
{
    auto& button = row.Add<Engine::UI::Button>(tab.name);
    // Stretch sets the anchors over the whole row: the tab's share replaces them after it.
    button.Stretch(8, 0, 8, 0);
    const float share = 1.0f / static_cast<float>(count);
    // With four tabs the share is 0.25, so index 2 spans 0.5 to 0.75 of the row.
    button.SetAnchors({share * static_cast<float>(index), 0}, {share * static_cast<float>(index + 1), 1});

    // The current tab stands on a lit plate and reads in gold; the others are dimmer.
    auto& active = button.Add<Engine::UI::Widget>("Active");
    active.Stretch();
    auto& plate = active.Add<Engine::UI::Image>("Plate");
    plate.Stretch(0, 6, 0, 6);
    plate.SetSprite("ui_tab");
    plate.type = Engine::UI::Image::Type::Sliced;
    button.targetGraphic = &plate;
    Kit::AddImage(active, "Icon", tab.icon, {0.5f, 1}, {0, -14}, {104, 104}).raycastTarget = false;
    Kit::AddLocalizedLabel(active, "Caption", {0.5f, 0}, {0, 20}, {240, 48}, 34, Kit::gold)
        .Refresh(tab.textId);

    auto& inactive = button.Add<Engine::UI::Widget>("Inactive");
    inactive.Stretch();
    auto& icon = Kit::AddImage(inactive, "Icon", tab.icon, {0.5f, 1}, {0, -22}, {88, 88});
    icon.color = Engine::Render::Color::White().WithAlpha(0.75f);
    icon.raycastTarget = false;
    Kit::AddLocalizedLabel(inactive, "Caption", {0.5f, 0}, {0, 20}, {240, 48}, 32, Kit::cream.WithAlpha(0.7f))
        .Refresh(tab.textId);
    // The whole tab takes the press.
    auto& hit = button.Add<Engine::UI::Image>("Hit");
    // Added after both groups, so it covers whichever one is showing; zero alpha keeps it
    // invisible while it still receives presses.
    hit.Stretch();
    hit.color = Kit::ink.WithAlpha(0);
    hit.raycastTarget = true;

    auto& hub = button.GetNode().AddComponent<Generic::HubButton>();
    hub.parameter = tab.window;
    hub.activeGroup = &active.GetNode();
    hub.inactiveGroup = &inactive.GetNode();
    hub.Set(false);
    return hub;
}

} // namespace

Built Build(Engine::UI::Widget& windows)
{
    auto& root = windows.Add<Engine::UI::Widget>("HubBar");
    root.anchorMin = {0, 0};
    // Anchored along the bottom edge with a bottom pivot, the bar keeps the parent's width and
    // grows 180 units upwards.
    root.anchorMax = {1, 0};
    root.pivot = {0.5f, 0};
    root.anchoredPosition = {0, 0};
    root.sizeDelta = {0, height};
    root.MakeCanvas(sortingOrder, true);
    auto& background = root.Add<Engine::UI::Image>("Background");
    background.Stretch(0, 0, 0, 0);
    background.SetSprite("ui_frame_dark");
    background.type = Engine::UI::Image::Type::Sliced;
    background.raycastTarget = true;

    Built built;
    auto& bar = root.GetNode().AddComponent<SimpleHideable>();
    // The same signal stands in the settings of full screens such as the battle, which is how they
    // push this bar away.
    bar.blockingSignals = {HideableSignal::BottomBar};
    bar.isAnimated = true;
    bar.animDuration = 0.25f;
    bar.animationOpen = TransformAnimationType::Down;
    bar.animationClose = TransformAnimationType::Down;
    built.bar = &bar;

    // Only the screens that exist get a tab.
    std::vector<const Tab*> shown;
    const WindowManager* manager = WindowManager::Existing();
    for (const Tab& tab : Tabs())
    {
        // RegisteredWindow is asked rather than FindWindow, which would build a window whose
        // building was put off. Without a manager no tab passes and the bar stays empty.
        if (manager != nullptr && manager->RegisteredWindow(tab.window) != nullptr)
        {
            shown.push_back(&tab);
        }
    }
    auto& row = root.Add<Engine::UI::Widget>("Buttons");
    row.Stretch(24, 8, 24, 8);
    for (size_t i = 0; i < shown.size(); ++i)
    {
        built.buttons[shown[i]->window] =
            &AddTab(row, *shown[i], static_cast<int>(i), static_cast<int>(shown.size()));
    }
    return built;
}

} // namespace Presentation::Screens::HubBar
