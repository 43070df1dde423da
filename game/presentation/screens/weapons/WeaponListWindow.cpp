/*
 * Runs the weapon screen: a row of colour tabs above a column of tiles for the weapons of the
 * chosen colour. SetData binds the tiles and tabs, returns to the starting colour and calls
 * Refresh, which marks the tab, gathers and sorts the weapons and remakes the tiles. A tab press
 * changes the colour and goes through the same Refresh, as do weapon and inventory changes while
 * the screen is open. The list gathered last is kept, because a tile press passes it to the
 * details popup. OnOpen and OnClose pair the event subscriptions and the hub button's state.
 */
#include "game/presentation/screens/weapons/WeaponListWindow.h"

#include "engine/ui/LayoutGroup.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/core/ScreenWindowAnimationController.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/presentation/screens/weapons/WeaponDetailsWindow.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/weapons/WeaponManager.h"

#include <algorithm>

namespace Presentation::Screens
{

WindowSettings WeaponListWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::WeaponList;
    settings.windowLayer = WindowLayer::Bottom;
    settings.isExclusive = true;
    settings.exclusivityFlag = WindowExclusivityFlag::Screen;
    settings.animationOpen = TransformAnimationType::Custom;
    // Leaving a full screen plays nothing: the screen that opens next slides in.
    settings.animationClose = TransformAnimationType::None;
    // The back key returns to the world map.
    settings.backBehaviour = WindowBackBehaviour::Switch;
    settings.backSwitchWindowType = WindowType::StageList;
    settings.useBackgroundBlend = false;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Ignore;
    return settings;
}

std::vector<Content::BlockColor> WeaponListWindow::WeaponColors()
{
    std::vector<Content::BlockColor> colors;
    const auto* content = Content::ContentWeapons::Instance();
    for (const auto& entry : Content::EnumEntries(Content::BlockColor{}))
    {
        // A colour gets a tab only if some weapon in the content has it. Without loaded content no
        // colour passes, and the screen is built with no tabs.
        const bool used = content != nullptr &&
                          std::any_of(content->data.begin(), content->data.end(),
                                      [&entry](const auto& weapon) { return weapon.type == entry.value; });
        if (used)
        {
            colors.push_back(entry.value);
        }
    }
    return colors;
}

WeaponListWindow& WeaponListWindow::Build(Engine::UI::Widget& parent,
                                          const std::vector<Content::BlockColor>& colors,
                                          const WindowMaker<WeaponListWindow>& maker)
{
    auto& root = parent.Add<Engine::UI::Widget>(maker.NameOr("WeaponList"));
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = maker.Attach(root.GetNode());
    // The colours are captured by value because a put-off maker runs this later, when the caller's
    // list may be gone. The root and the window are captured by reference and must still exist
    // then.
    maker.Fill(window, [&root, &window, colors] { AddWidgets(root, window, colors); });
    return window;
}

void WeaponListWindow::AddWidgets(Engine::UI::Widget& root, WeaponListWindow& window,
                                  const std::vector<Content::BlockColor>& colors)
{
    auto& backdrop = root.Add<Engine::UI::Image>("Backdrop");
    backdrop.Stretch();
    backdrop.SetSprite("ui_white");
    backdrop.color = Kit::backdrop;
    // The backdrop takes pointer hits, so presses between the tiles do not fall through to what
    // lies behind the screen.
    backdrop.raycastTarget = true;

    // Below the currency bar: the title and the colour tabs.
    auto& title = Kit::AddLocalizedLabel(root, "Title", {0.5f, 1}, {0, -170}, {760, 84}, 60);
    title.Refresh("hub_weapons");
    if (auto* label = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    window.hotOffer = &Shop::HotOfferDisplay::BuildBanner(root);
    auto& tabs = root.Add<Engine::UI::Widget>("Tabs");
    Kit::Place(tabs, {0.5f, 1}, {0, -270}, {840, 130});
    auto& tabRow = tabs.SetLayout<Engine::UI::HorizontalLayout>();
    tabRow.spacing = 12;
    tabRow.childAlignment = {0.5f, 0.5f};
    for (Content::BlockColor color : colors)
    {
        auto& tab = ColorCategoryElement::Build(tabs, "Tab-" + std::string(Utility::EnumName(color)), color,
                                                {120, 120});
        window.categories.emplace_back(&tab);
    }

    // The rows, one a weapon, down to the hub bar.
    auto& grid = root.Add<Engine::UI::Widget>("Weapons");
    // The area is as wide as one tile, and the grid is fixed to one column. Each row takes 350
    // units plus a gap of 30, so three rows use 1110 of the 1280 units.
    Kit::Place(grid, {0.5f, 1}, {0, -430}, {WeaponListElement::tileSize.x, 1280});
    auto& cells = grid.SetLayout<Engine::UI::GridLayout>();
    cells.cellSize = WeaponListElement::tileSize;
    cells.spacing = {0, 30};
    cells.constraint = Engine::UI::GridLayout::Constraint::FixedColumnCount;
    cells.constraintCount = 1;
    cells.childAlignment = {0.5f, 0};
    window.weapons.parent = &grid.GetNode();
    window.weapons.template_ = std::make_shared<Blueprint>("weapon_list_element", WeaponListElement::Build);
}

std::vector<State::Weapon*> WeaponListWindow::WeaponsOf(std::vector<State::Weapon>& roster,
                                                        Content::BlockColor color)
{
    std::vector<State::Weapon*> shown;
    for (auto& weapon : roster)
    {
        if (weapon.Color() == color)
        {
            shown.push_back(&weapon);
        }
    }
    // Roster levels 0, 3, 1, 3 become 3, 3, 1, 0, with the two threes in their roster order. A
    // stable sort keeps equal tiles from changing places between refreshes.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const State::Weapon* a, const State::Weapon* b) { return a->Level() > b->Level(); });
    return shown;
}

void WeaponListWindow::SetData(std::shared_ptr<IData>)
{
    Shop::HotOfferDisplay::ShowBanner(hotOffer, State::ShopManager::OfferSubType::Equipment);
    if (!listReady)
    {
        // The tile callback is bound once, while the tabs below are given this window on each
        // call.
        weapons.Init([this](WeaponListElement& tile, State::Weapon* const& weapon)
                     { InitElement(tile, weapon); });
        listReady = true;
    }
    for (const auto& tab : categories)
    {
        if (auto* element = tab.Get())
        {
            element->Init(this);
        }
    }
    // Set before Refresh, which reads it. The tab chosen on an earlier visit is therefore not
    // kept.
    currentCategory = startingCategory;
    Refresh();
}

void WeaponListWindow::InitElement(WeaponListElement& tile, State::Weapon* weapon)
{
    tile.Init(this, weapon);
}

void WeaponListWindow::Refresh()
{
    for (const auto& tab : categories)
    {
        if (auto* element = tab.Get())
        {
            element->Set(currentCategory);
        }
    }
    auto* roster = State::WeaponManager::Instance();
    // These point into the roster's vector and would dangle if it were reallocated, so each
    // refresh gathers them afresh. With no weapon manager the list is empty.
    currentWeapons =
        roster != nullptr ? WeaponsOf(roster->weapons, currentCategory) : std::vector<State::Weapon*>{};
    // A refresh that comes before SetData still updates the tabs and the list, but leaves the
    // tiles alone because their callback is not bound yet.
    if (listReady)
    {
        weapons.Remake(currentWeapons);
    }
}

void WeaponListWindow::OnOpen()
{
    if (auto* button = hubButton.Get())
    {
        button->Set(true);
    }
    // Subscribing twice would overwrite the stored ids, and the first pair could no longer be
    // removed.
    if (!subscribed)
    {
        Engine::Ref<WeaponListWindow> self = this;
        auto refresh = [self]
        {
            if (auto* list = self.Get())
            {
                list->Refresh();
            }
        };
        weaponsSubscription = State::WeaponManager::EventWeaponsChanged.Subscribe(refresh);
        // Inventory changes matter too, since the shard bars on the tiles read their counts from
        // the inventory.
        inventorySubscription = State::InventoryManager::InventoryChangedEvent.Subscribe(refresh);
        subscribed = true;
    }
}

void WeaponListWindow::OnClose()
{
    if (auto* button = hubButton.Get())
    {
        button->Set(false);
    }
    Unsubscribe();
}

void WeaponListWindow::Unsubscribe()
{
    // The flag, not the ids, tells whether there is something to remove, so closing a screen that
    // was never opened does nothing.
    if (!subscribed)
    {
        return;
    }
    State::WeaponManager::EventWeaponsChanged.Unsubscribe(weaponsSubscription);
    State::InventoryManager::InventoryChangedEvent.Unsubscribe(inventorySubscription);
    subscribed = false;
}

Engine::Task<> WeaponListWindow::AnimationCustom(float duration, float, float,
                                                 Engine::CancellationToken token)
{
    // The slide measures the screen's rectangle, which a screen never shown has not had yet.
    GetNode().SetActive(true);
    Kit::LayoutNow();
    return Generic::ScreenWindowAnimationController::OnWindowOpen(*this, duration, std::move(token));
}

void WeaponListWindow::SetActive(bool)
{
}

void WeaponListWindow::ActionCategorySelected(Content::BlockColor category)
{
    currentCategory = category;
    Refresh();
}

void WeaponListWindow::ActionWeaponSelected(State::Weapon& weapon)
{
    auto* windows = WindowManager::Instance();
    // Presses are dropped while the manager is busy, so a quick second tap does not ask for
    // another popup.
    if (windows == nullptr || windows->IsBusy())
    {
        return;
    }
    auto data = std::make_shared<WeaponDetailsWindow::Data>();
    // The popup gets the weapons in the order of the tiles, so leafing through them matches what
    // the list shows.
    data->list = currentWeapons;
    data->weapon = &weapon;
    windows->Open(WindowType::WeaponDetails, data, 0);
}

} // namespace Presentation::Screens
