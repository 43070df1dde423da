/*
 * Builds the hero list screen and keeps its pooled tiles in step with the player's roster. Build
 * sets up an inactive root and hands the widget work to the maker; SetData then binds the tile
 * pool once and fills it. From OnOpen to OnClose two event subscriptions call Refresh, which sorts
 * the roster into currentHeroes and remakes the tiles from it. A pressed tile leads to
 * ActionHeroSelected, which passes that same order on to the hero popup.
 */
#include "game/presentation/screens/heroes/HeroListWindow.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/presentation/core/ScreenWindowAnimationController.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/heroes/HeroDetailsWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/inventory/InventoryManager.h"

#include <algorithm>

namespace Presentation::Screens
{

namespace
{

constexpr float tileWidth = 390;
constexpr float tileHeight = 330;
constexpr float spacingX = 24;
constexpr float spacingY = 22;

} // namespace

WindowSettings HeroListWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::HeroList;
    settings.windowLayer = WindowLayer::Bottom;
    settings.isExclusive = true;
    settings.exclusivityFlag = WindowExclusivityFlag::Screen;
    // The custom opening is supplied by AnimationCustom below, which also activates the node.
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

HeroListWindow& HeroListWindow::Build(Engine::UI::Widget& parent, const WindowMaker<HeroListWindow>& maker)
{
    auto& root = parent.Add<Engine::UI::Widget>(maker.NameOr("HeroList"));
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = maker.Attach(root.GetNode());
    // The maker may put this off until the window is first shown, after Build has returned. The
    // captures refer to the root widget and the window themselves, not to locals of Build, so both
    // must still exist when it runs.
    maker.Fill(window, [&root, &window] { AddWidgets(root, window); });
    return window;
}

void HeroListWindow::AddWidgets(Engine::UI::Widget& root, HeroListWindow& window)
{
    auto& backdrop = root.Add<Engine::UI::Image>("Backdrop");
    backdrop.Stretch();
    backdrop.SetSprite("ui_white");
    backdrop.color = Kit::backdrop;
    backdrop.raycastTarget = true;

    // Below the currency bar.
    auto& title = Kit::AddLocalizedLabel(root, "Title", {0.5f, 1}, {0, -170}, {760, 84}, 60);
    title.Refresh("hub_heroes");
    if (auto* label = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    window.hotOffer = &Shop::HotOfferDisplay::BuildBanner(root);

    // Two columns from the top, clear of the hub bar at the bottom.
    auto& grid = root.Add<Engine::UI::Widget>("Heroes");
    // Two tiles and the gap between them make the width: 2 * 390 + 24 = 804. The height of 1400
    // takes four rows, as 4 * 330 + 3 * 22 = 1386, so eight heroes fit; a fifth row would run past
    // it.
    Kit::Place(grid, {0.5f, 1}, {0, -270}, {2 * tileWidth + spacingX, 1400});
    auto& layout = grid.SetLayout<Engine::UI::GridLayout>();
    layout.cellSize = {tileWidth, tileHeight};
    layout.spacing = {spacingX, spacingY};
    layout.constraint = Engine::UI::GridLayout::Constraint::FixedColumnCount;
    layout.constraintCount = 2;
    layout.childAlignment = {0.5f, 0};
    // SetData's heroes.Init works on this parent and template, so both have to be set before the
    // window gets its data.
    window.heroes.parent = &grid.GetNode();
    window.heroes.template_ = HeroListElement::Template(tileWidth, tileHeight);
}

// Returns pointers into `roster` itself, so they hold only while that vector keeps its elements in
// place; adding or removing heroes calls for a new ordering. The stable sort keeps ties in order:
// levels 3, 5, 3 come out as the second, first and third hero. An empty roster gives an empty
// list.
std::vector<State::Hero*> HeroListWindow::OrderedHeroes(std::vector<State::Hero>& roster)
{
    std::vector<State::Hero*> ordered;
    ordered.reserve(roster.size());
    for (auto& hero : roster)
    {
        ordered.push_back(&hero);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const State::Hero* a, const State::Hero* b) { return a->Level() > b->Level(); });
    return ordered;
}

void HeroListWindow::SetData(std::shared_ptr<IData>)
{
    Shop::HotOfferDisplay::ShowBanner(hotOffer, State::ShopManager::OfferSubType::Hero);
    // The pool is bound on the first call only; later calls just update the banner and refresh.
    // The binder holds a Ref rather than a bare `this`, so it does nothing once the window is
    // gone.
    if (!listReady)
    {
        Engine::Ref<HeroListWindow> self = this;
        heroes.Init(
            [self](HeroListElement& tile, State::Hero* const& hero)
            {
                if (auto* list = self.Get())
                {
                    list->InitElement(tile, hero);
                }
            });
        // Set before Refresh, which leaves the tiles alone while this is false.
        listReady = true;
    }
    Refresh();
}

void HeroListWindow::InitElement(HeroListElement& tile, State::Hero* hero)
{
    tile.Init(this, hero);
}

void HeroListWindow::Refresh()
{
    auto* roster = State::HeroManager::Instance();
    // Without a hero manager the list is emptied rather than left with pointers from an earlier
    // roster. currentHeroes is brought up to date even before the pool is bound.
    currentHeroes = roster != nullptr ? OrderedHeroes(roster->heroes) : std::vector<State::Hero*>{};
    if (listReady)
    {
        heroes.Remake(currentHeroes);
    }
}

void HeroListWindow::OnOpen()
{
    if (auto* button = hubButton.Get())
    {
        button->Set(true);
    }
    // The hub button is lit on every opening, but a second opening without a close must not
    // subscribe again: the new ids would overwrite the old ones, and the first subscriptions could
    // no longer be removed.
    if (subscribed)
    {
        return;
    }
    Engine::Ref<HeroListWindow> self = this;
    auto refresh = [self]
    {
        if (auto* list = self.Get())
        {
            list->Refresh();
        }
    };
    heroesSubscription = State::HeroManager::EventHeroesChanged.Subscribe(refresh);
    inventorySubscription = State::InventoryManager::InventoryChangedEvent.Subscribe(refresh);
    subscribed = true;
}

void HeroListWindow::OnClose()
{
    if (auto* button = hubButton.Get())
    {
        button->Set(false);
    }
    Unsubscribe();
}

// The flag, not the ids, tells whether there is something to remove, so a repeated call is
// harmless and the next OnOpen subscribes afresh.
void HeroListWindow::Unsubscribe()
{
    if (!subscribed)
    {
        return;
    }
    State::HeroManager::EventHeroesChanged.Unsubscribe(heroesSubscription);
    State::InventoryManager::InventoryChangedEvent.Unsubscribe(inventorySubscription);
    subscribed = false;
}

// The two ratios are ignored; duration and token go on to the shared slide.
Engine::Task<> HeroListWindow::AnimationCustom(float duration, float, float, Engine::CancellationToken token)
{
    // The slide measures the screen's rectangle, which a screen never shown has not had yet; the
    // tiles' bars are filled from their laid-out size.
    GetNode().SetActive(true);
    // Layout has to run after activation and before the tiles refresh, as each step uses the
    // result of the one before.
    Kit::LayoutNow();
    heroes.Refresh();
    return Generic::ScreenWindowAnimationController::OnWindowOpen(*this, duration, std::move(token));
}

// AnimationCustom activates the node directly, so this empty override does not stand in its way.
void HeroListWindow::SetActive(bool)
{
}

void HeroListWindow::ActionHeroSelected(State::Hero& hero)
{
    auto* windows = WindowManager::Instance();
    // A press while the window manager is busy is dropped, not queued.
    if (windows == nullptr || windows->IsBusy())
    {
        return;
    }
    auto data = std::make_shared<HeroDetailsWindow::Data>();
    data->hero = &hero;
    // The popup gets the order of the last Refresh, so leafing matches the tiles on screen.
    data->list = currentHeroes;
    windows->Open(WindowType::HeroDetails, data, 0);
}

} // namespace Presentation::Screens
