/*
 * Builds the hero card of the loadout editor and redraws it from the hero and the arena's loadout.
 * Build creates the widgets and stores handles to them; Init binds a hero, passes the window's
 * drag controller to the tap and drag elements and redraws. How the card looks and whether it can
 * be dragged follow from two facts: whether the hero's level is above 0, and whether it is the
 * arena's current hero.
 */
#include "game/presentation/screens/loadout/LoadoutHero.h"

#include "game/battle/ArenaManager.h"
#include "game/presentation/screens/loadout/LoadoutWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/Hero.h"

namespace Presentation::Screens
{

LoadoutHero& LoadoutHero::Build(Engine::UI::Widget& parent, Engine::UI::Vec2 size)
{
    auto& root = parent.Add<Engine::UI::Widget>("Hero");
    root.sizeDelta = size;
    auto& card = root.GetNode().AddComponent<LoadoutHero>();
    card.clickable = &root.GetNode().AddComponent<Generic::DragDrop::Clickable>();
    // The mark of a card in the loadout: a gold rim around the card, behind it.
    auto& selected = Kit::AddImage(root, "Selected", "ui_frame_popup", {0.5f, 0.5f}, {0, 0},
                                   {size.x + 18, size.y + 18}, true);
    selected.color = Kit::gold;
    // The rim reaches 9 units past the card on each side and takes no raycasts, so it does not
    // catch presses beside the card.
    selected.raycastTarget = false;
    auto& bg = Kit::AddImage(root, "Background", "ui_frame_panel", {0.5f, 0.5f}, {0, 0}, size, true);
    // Leaves 20 units on either side of the portrait: a card 240 wide gets a portrait of 200.
    const float side = size.x - 40;
    // The portrait is what is picked up: the drag's copy shows it under the finger.
    auto& icon = Kit::AddImage(root, "Icon", "", {0.5f, 1}, {0, -14}, {side, side});
    card.draggable = &icon.GetNode().AddComponent<Generic::DragDrop::Draggable>();
    // The two lines stack without a gap: stamina spans 12 to 56 above the bottom edge, health 56
    // to 100.
    auto& health = Kit::AddLabel(root, "Health", {0.5f, 0}, {0, 56}, {size.x - 16, 44}, 34, Kit::ink);
    auto& stamina = Kit::AddLabel(root, "Stamina", {0.5f, 0}, {0, 12}, {size.x - 16, 44}, 34, Kit::ink);
    card.background = &bg;
    card.icon = &icon;
    card.healthGroup = &health.GetNode();
    card.healthLabel = &Kit::FontLabelOf(health);
    card.staminaGroup = &stamina.GetNode();
    card.staminaLabel = &Kit::FontLabelOf(stamina);
    card.selected = &selected.GetNode();
    return card;
}

void LoadoutHero::Init(LoadoutWindow& parent, State::Hero& shown)
{
    hero = &shown;
    // Without a drag controller the card still shows its hero, but its tap and drag elements are
    // left uninitialised.
    if (auto* controller = parent.dragController.Get())
    {
        if (auto* element = clickable.Get())
        {
            element->Init(*controller);
        }
        if (auto* element = draggable.Get())
        {
            element->Init(*controller);
        }
    }
    Refresh();
}

void LoadoutHero::Refresh()
{
    if (hero == nullptr)
    {
        return;
    }
    using Material = Engine::UI::Image::Material;
    Kit::ShowSprite(icon.Get(), "icon_hero_" + hero->Id());
    const bool owned = hero->Level() > 0;
    if (auto* image = background.Get())
    {
        image->material = owned ? Material::Normal : backgroundGray;
    }
    if (auto* image = icon.Get())
    {
        image->material = owned ? Material::Normal : iconGray;
    }
    // The labels of a hero not owned are not rewritten; any older text in them is hidden with the
    // groups below.
    if (owned)
    {
        if (auto* label = healthLabel.Get())
        {
            label->SetLabelText("<sprite name=life> " + std::to_string(hero->HealthMaxDisplay()));
        }
        if (auto* label = staminaLabel.Get())
        {
            label->SetLabelText("<sprite name=stamina> " + std::to_string(hero->StaminaMaxDisplay()));
        }
    }
    if (auto* group = healthGroup.Get())
    {
        group->SetActive(owned);
    }
    if (auto* group = staminaGroup.Get())
    {
        group->SetActive(owned);
    }
    if (auto* element = draggable.Get())
    {
        element->interactable = owned;
    }
    const auto* arena = State::ArenaManager::Instance();
    if (auto* marker = selected.Get())
    {
        // The heroes are compared by address, not by id, so the mark appears only if the arena
        // points to the very same hero object. Without an arena it is off.
        marker->SetActive(arena != nullptr && arena->hero == hero);
    }
}

} // namespace Presentation::Screens
