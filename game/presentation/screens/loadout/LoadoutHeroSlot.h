#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/DragElements.h"

namespace Presentation::Screens
{

class LoadoutWindow;

// The loadout's hero slot: takes a dropped hero card, is tapped to empty; follows the loadout
// while enabled.
class LoadoutHeroSlot : public Engine::Component
{
public:
    // The loadout hero's portrait, or the empty slot.
    Engine::Ref<Engine::UI::Image> icon;
    // The loadout hero's health and stamina, hidden while the slot is empty.
    Engine::Ref<Engine::Node> healthGroup;
    Engine::Ref<QOV::Localization::RichTextFontLabel> healthLabel;
    Engine::Ref<Engine::Node> staminaGroup;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaLabel;
    // Takes dropped hero cards; taps empty the slot.
    Engine::Ref<Generic::DragDrop::Droppable> droppable;
    Engine::Ref<Generic::DragDrop::Clickable> clickable;

    // Builds the slot `size` units large under a parent.
    static LoadoutHeroSlot& Build(Engine::UI::Widget& parent, Engine::UI::Vec2 size);

    // Hands the slot's elements the editor's drag controller.
    void Init(LoadoutWindow& parent);
    // Redraws from the loadout hero.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SubscriptionId loadoutSubscription = 0;
    bool subscribed = false;
};

} // namespace Presentation::Screens
