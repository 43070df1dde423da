#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/HubButton.h"
#include "game/presentation/core/PooledList.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/heroes/HeroListElement.h"
#include "game/presentation/screens/shop/ShopCards.h"

#include <vector>

namespace State
{
class Hero;
}

namespace Presentation::Screens
{

// The hero list (HeroList): a main screen of hero tiles, highest level first; a tile opens the
// hero's popup, which leafs through the heroes in the order shown.
class HeroListWindow : public Window
{
public:
    // The window's settings.
    static WindowSettings Settings();
    // Builds the list under the windows' root and returns it.
    // `maker` gives a subclass's class and root name (a tutorial variant).
    static HeroListWindow& Build(Engine::UI::Widget& parent, const WindowMaker<HeroListWindow>& maker = {});
    // The roster ordered by level from high to low, equal levels in roster order.
    static std::vector<State::Hero*> OrderedHeroes(std::vector<State::Hero>& roster);

    HeroListWindow() : Window(Settings()) {}

    Engine::Ref<Generic::HubButton> hubButton;
    // The banner of the running hot offer of this kind.
    Engine::Ref<Shop::HotOfferDisplay> hotOffer;
    PooledList<HeroListElement, State::Hero*> heroes;
    // The heroes in the order shown.
    std::vector<State::Hero*> currentHeroes;

    // Binds the tiles to the list, then refreshes (the record is ignored).
    void SetData(std::shared_ptr<IData> data) override;
    // Binds a tile to this list and a hero.
    void InitElement(HeroListElement& tile, State::Hero* hero);
    // Orders the roster anew and remakes the tiles.
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    // The shared slide of the main screens.
    Engine::Task<> AnimationCustom(float duration, float startRatio, float endRatio,
                                   Engine::CancellationToken token) override;
    // Does nothing: the slide activates the screen.
    void SetActive(bool state) override;
    // A tile was pressed: opens the hero popup on the hero, leafing through the heroes shown.
    virtual void ActionHeroSelected(State::Hero& hero);

private:
    // Adds the widgets of a window built by Build under its root.
    static void AddWidgets(Engine::UI::Widget& root, HeroListWindow& window);
    void Unsubscribe();

    bool listReady = false;
    bool subscribed = false;
    Engine::SubscriptionId heroesSubscription = 0;
    Engine::SubscriptionId inventorySubscription = 0;
};

} // namespace Presentation::Screens
