#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/DragElements.h"
#include "game/presentation/core/IPooledListElement.h"
#include "game/presentation/screens/weapons/WeaponIcon.h"

namespace State
{
class Weapon;
}

namespace Presentation::Screens
{

class LoadoutWindow;

// A weapon card of the loadout editor: tapped for its name and ability, dragged onto a weapon
// slot. A weapon not owned yet is grey, shows no numbers and cannot be dragged.
class LoadoutWeapon : public Engine::Component, public IPooledListElement
{
public:
    // The weapon's picture on its colour.
    Engine::Ref<WeaponIcon> weaponIcon;
    // Marks a weapon that is in a loadout slot.
    Engine::Ref<Engine::Node> selected;
    // The numbers of an owned weapon: its damage and stamina regained.
    Engine::Ref<Engine::Node> damageGroup;
    Engine::Ref<QOV::Localization::RichTextFontLabel> damageLabel;
    Engine::Ref<Engine::Node> staminaGroup;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaLabel;
    // The tap on the card and the picture that is picked up.
    Engine::Ref<Generic::DragDrop::Clickable> clickable;
    Engine::Ref<Generic::DragDrop::Draggable> draggable;
    // The weapon shown.
    State::Weapon* weapon = nullptr;

    // Builds a card `size` units large under a parent (the pooled list's template).
    static LoadoutWeapon& Build(Engine::UI::Widget& parent, Engine::UI::Vec2 size);

    // Keeps the weapon, hands the card's elements the editor's drag controller and redraws.
    void Init(LoadoutWindow& parent, State::Weapon& shown);
    // Redraws from the weapon and the loadout.
    void Refresh() override;
    // Lets the card be tapped and dragged, or neither.
    void SetInteractable(bool state);
};

} // namespace Presentation::Screens
