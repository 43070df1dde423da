#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/DragElements.h"
#include "game/presentation/screens/weapons/WeaponIcon.h"

namespace Presentation::Screens
{

class LoadoutWindow;

// One weapon slot of the loadout: takes a dropped weapon card or another slot, is dragged onto
// another slot to swap, is tapped to empty; follows the loadout while enabled.
class LoadoutWeaponSlot : public Engine::Component
{
public:
    // The slot's weapon, or the empty slot.
    Engine::Ref<WeaponIcon> weaponIcon;
    // The weapon's damage and stamina regained, hidden while the slot is empty.
    Engine::Ref<Engine::Node> damageGroup;
    Engine::Ref<QOV::Localization::RichTextFontLabel> damageLabel;
    Engine::Ref<Engine::Node> staminaGroup;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaLabel;
    // The loadout slot shown, 0 to 3.
    int index = 0;
    // The picture that is picked up, the drop target and the tap that empties the slot.
    Engine::Ref<Generic::DragDrop::Draggable> draggable;
    Engine::Ref<Generic::DragDrop::Droppable> droppable;
    Engine::Ref<Generic::DragDrop::Clickable> clickable;

    // Builds the slot of loadout slot `slotIndex`, `size` units large, under a parent.
    static LoadoutWeaponSlot& Build(Engine::UI::Widget& parent, int slotIndex, Engine::UI::Vec2 size);

    // Hands the slot's elements the editor's drag controller.
    void Init(LoadoutWindow& parent);
    // Redraws from the loadout weapon of the slot.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SubscriptionId loadoutSubscription = 0;
    bool subscribed = false;
};

} // namespace Presentation::Screens
