#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/DragElements.h"
#include "game/presentation/core/IPooledListElement.h"

#include <string>

namespace State
{
class Hero;
}

namespace Presentation::Screens
{

class LoadoutWindow;

// A hero card of the loadout editor: tapped for its name and skill, dragged onto the hero slot.
// A hero not owned yet is grey, shows no numbers and cannot be dragged.
class LoadoutHero : public Engine::Component, public IPooledListElement
{
public:
    // The card's frame and the hero's portrait.
    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<Engine::UI::Image> icon;
    // Marks the loadout hero.
    Engine::Ref<Engine::Node> selected;
    // The numbers of an owned hero: its health and stamina at its level.
    Engine::Ref<Engine::Node> healthGroup;
    Engine::Ref<QOV::Localization::RichTextFontLabel> healthLabel;
    Engine::Ref<Engine::Node> staminaGroup;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaLabel;
    // The tap on the card and the portrait that is picked up.
    Engine::Ref<Generic::DragDrop::Clickable> clickable;
    Engine::Ref<Generic::DragDrop::Draggable> draggable;
    // The hero shown.
    State::Hero* hero = nullptr;
    // The materials that grey a locked card.
    Engine::UI::Image::Material backgroundGray = Engine::UI::Image::Material::Grey75;
    Engine::UI::Image::Material iconGray = Engine::UI::Image::Material::Grey;

    // Builds a card `size` units large under a parent (the pooled list's template).
    static LoadoutHero& Build(Engine::UI::Widget& parent, Engine::UI::Vec2 size);

    // Keeps the hero, hands the card's elements the editor's drag controller and redraws.
    void Init(LoadoutWindow& parent, State::Hero& shown);
    // Redraws from the hero and the loadout.
    void Refresh() override;
};

} // namespace Presentation::Screens
