#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/BlockColor.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/DragController.h"
#include "game/presentation/core/DragElements.h"
#include "game/presentation/core/PooledList.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/loadout/LoadoutHero.h"
#include "game/presentation/screens/loadout/LoadoutHeroSlot.h"
#include "game/presentation/screens/loadout/LoadoutWeapon.h"
#include "game/presentation/screens/loadout/LoadoutWeaponSlot.h"
#include "game/presentation/screens/weapons/ColorCategoryElement.h"

#include <memory>
#include <optional>
#include <vector>

namespace State
{
class Hero;
class Stage;
class Weapon;
} // namespace State

namespace Presentation::Screens
{

// The loadout editor (Loadout): the hero slot and the four weapon slots above, cards of the roster
// by colour tab below. Cards are dragged onto slots, slots onto each other; a tapped slot empties,
// a tapped card shows its name and skill text. Tabs effective against the stage's enemies are marked.
class LoadoutWindow : public Window, public ColorCategoryElement::ICategoryParent
{
public:
    // The open record: the stage about to be fought, or none.
    class Data : public Window::IData
    {
    public:
        const State::Stage* stage = nullptr;
    };

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it; one tab per colour in `tabs`.
    // `maker` gives a subclass's class and root name (a tutorial variant).
    static LoadoutWindow& Build(Engine::UI::Widget& parent, const std::vector<Content::BlockColor>& tabs,
                                const WindowMaker<LoadoutWindow>& maker = {});

    LoadoutWindow() : Window(Settings()) {}

    // The taps and drags of the cards and slots.
    Engine::Ref<Generic::DragDrop::DragController> dragController;
    // The colour tabs, one per colour shown.
    std::vector<Engine::Ref<ColorCategoryElement>> categories;
    // The loadout's hero slot and its weapon slots 0 to 3.
    Engine::Ref<LoadoutHeroSlot> heroSlot;
    std::vector<Engine::Ref<LoadoutWeaponSlot>> weaponSlots;
    // The cards of the current tab.
    PooledList<LoadoutHero, State::Hero*> heroes;
    PooledList<LoadoutWeapon, State::Weapon*> weapons;
    // The popup's frame, as tall as the shown tab's cards need.
    Engine::Ref<Engine::UI::Image> frame;
    // The tapped card's name and skill text.
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> focusedName;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> focusedAbility;
    // The tab shown.
    Content::BlockColor currentCategory = Content::BlockColor::Colorless;

    // The roster weapons of the current tab, highest level first.
    std::vector<State::Weapon*> currentWeapons;
    // The colours of the stage's enemies; none without a stage.
    std::optional<std::vector<Content::BlockColor>> enemyColors;
    // The tapped card's hero or weapon (one of them at most).
    State::Hero* focusedHero = nullptr;
    State::Weapon* focusedWeapon = nullptr;

    void SetData(std::shared_ptr<IData> data) override;
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    void ActionCategorySelected(Content::BlockColor category) override;

    // Shows a tab: its weapons by level, high to low (roster order among equals).
    void ChangeCategory(Content::BlockColor category);
    // Whether a weapon colour's multiplier is positive against any enemy colour (false without a stage).
    bool IsWeaponEffective(Content::BlockColor weaponColor) const;
    // Whether the one-time set-up has run.
    bool Initialised() const { return init; }

private:
    // Adds the widgets of a window built by Build under its root.
    static void AddWidgets(Engine::UI::Widget& root, LoadoutWindow& window,
                           const std::vector<Content::BlockColor>& tabs);
    void Init();
    void OnClickLoadoutHero(Generic::DragDrop::Clickable& clicked);
    void OnClickLoadoutWeapon(Generic::DragDrop::Clickable& clicked);
    void OnClickLoadoutHeroSlot(Generic::DragDrop::Clickable& clicked);
    void OnClickLoadoutWeaponSlot(Generic::DragDrop::Clickable& clicked);
    void OnHeroDrop(Generic::DragDrop::Draggable& dragged, Generic::DragDrop::Droppable& target);
    void OnWeaponDrop(Generic::DragDrop::Draggable& dragged, Generic::DragDrop::Droppable& target);
    void OnWeaponSlotDrop(Generic::DragDrop::Draggable& dragged, Generic::DragDrop::Droppable& target);
    void Unsubscribe();
    // Fits the frame's height to rows of `shownCards` cards.
    void SizeFrame(size_t shownCards);

    bool init = false;
    bool subscribed = false;
    Engine::SubscriptionId loadoutSubscription = 0;
};

} // namespace Presentation::Screens
