#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace State
{
class Weapon;
}

namespace Presentation::Screens
{

// A weapon's icon on its colour's background; the empty icon for an empty slot.
class WeaponIcon : public Engine::Component
{
public:
    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::UI::Image> background;

    // Builds an icon `size` units square under a parent and returns its component.
    static WeaponIcon& Build(Engine::UI::Widget& parent, const std::string& name, float size);

    // Shows the weapon: "icon_weapon_" + id on "icon_weapon_mana_normal_" + its colour's name.
    void Set(const State::Weapon& weapon);
    // Shows the empty slot.
    void SetEmpty();
    // In colour with true; grey ("gray100" icon, "gray75" background) with false.
    void SetGray(bool state);
};

} // namespace Presentation::Screens
