#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/BlockColor.h"
#include "game/presentation/core/HubButton.h"
#include "game/presentation/core/PooledList.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/shop/ShopCards.h"
#include "game/presentation/screens/weapons/ColorCategoryElement.h"
#include "game/presentation/screens/weapons/WeaponListElement.h"

#include <vector>

namespace State
{
class Weapon;
}

namespace Presentation::Screens
{

// The weapon list (WeaponList), a main screen: one tab per weapon colour and the weapons of the
// chosen colour as tiles, highest level first; a tile opens the weapon popup.
class WeaponListWindow : public Window, public ColorCategoryElement::ICategoryParent
{
public:
    // The window's settings.
    static WindowSettings Settings();
    // Builds the screen under the windows' root with one tab per colour and returns it.
    // `maker` gives a subclass's class and root name (a tutorial variant).
    static WeaponListWindow& Build(Engine::UI::Widget& parent, const std::vector<Content::BlockColor>& colors,
                                   const WindowMaker<WeaponListWindow>& maker = {});
    // The colours of the weapon content, in the order of the colour enumeration.
    static std::vector<Content::BlockColor> WeaponColors();

    WeaponListWindow() : Window(Settings()) {}

    Engine::Ref<Generic::HubButton> hubButton;
    // The banner of the running hot offer of this kind.
    Engine::Ref<Shop::HotOfferDisplay> hotOffer;
    std::vector<Engine::Ref<ColorCategoryElement>> categories;
    PooledList<WeaponListElement, State::Weapon*> weapons;
    // The tab shown on opening.
    Content::BlockColor startingCategory = Content::BlockColor::Red;
    Content::BlockColor currentCategory = Content::BlockColor::Red;
    // The weapons shown, in tile order.
    std::vector<State::Weapon*> currentWeapons;

    // Binds the tiles and the tabs and shows the starting tab (the record is ignored).
    void SetData(std::shared_ptr<IData> data) override;
    // Binds a tile to the list and a weapon.
    void InitElement(WeaponListElement& tile, State::Weapon* weapon);
    // Marks the current tab and shows its weapons, highest level first.
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    // The shared slide of the main screens.
    Engine::Task<> AnimationCustom(float duration, float startRatio, float endRatio,
                                   Engine::CancellationToken token) override;
    // Does nothing: the slide activates the screen.
    void SetActive(bool state) override;

    // A tab was pressed: shows its colour.
    void ActionCategorySelected(Content::BlockColor category) override;
    // A tile was pressed: opens the weapon popup, leafing through the tiles shown.
    virtual void ActionWeaponSelected(State::Weapon& weapon);

    // The roster weapons of a colour, highest level first (equal levels in roster order).
    static std::vector<State::Weapon*> WeaponsOf(std::vector<State::Weapon>& roster,
                                                 Content::BlockColor color);

private:
    // Adds the widgets of a window built by Build under its root.
    static void AddWidgets(Engine::UI::Widget& root, WeaponListWindow& window,
                           const std::vector<Content::BlockColor>& colors);
    void Unsubscribe();

    bool listReady = false;
    bool subscribed = false;
    Engine::SubscriptionId weaponsSubscription = 0;
    Engine::SubscriptionId inventorySubscription = 0;
};

} // namespace Presentation::Screens
