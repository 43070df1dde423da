/*
 * Builds a square of two stacked images and picks their sprites by name, either from a weapon's id
 * and colour or for an empty slot. The setters work through the image references stored by Build.
 */
#include "game/presentation/screens/weapons/WeaponIcon.h"

#include "game/foundation/EnumInfo.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/weapons/Weapon.h"

namespace Presentation::Screens
{

WeaponIcon& WeaponIcon::Build(Engine::UI::Widget& parent, const std::string& name, float size)
{
    auto& root = parent.Add<Engine::UI::Widget>(name);
    root.sizeDelta = {size, size};
    auto& weaponIcon = root.GetNode().AddComponent<WeaponIcon>();
    auto& bg = root.Add<Engine::UI::Image>("Background");
    bg.Stretch();
    auto& art = root.Add<Engine::UI::Image>("Icon");
    // The art is inset by a tenth of the size on each side: at 220 the margin is 22 and the art
    // 176 units wide.
    art.Stretch(size * 0.1f, size * 0.1f, size * 0.1f, size * 0.1f);
    weaponIcon.background = &bg;
    weaponIcon.icon = &art;
    weaponIcon.SetEmpty();
    return weaponIcon;
}

void WeaponIcon::Set(const State::Weapon& weapon)
{
    Kit::ShowSprite(icon.Get(), "icon_weapon_" + weapon.Id());
    // The colour's enum name becomes part of the sprite name, so renaming a colour needs a
    // matching sprite.
    Kit::ShowSprite(background.Get(), "icon_weapon_mana_normal_" + std::string(Utility::EnumName(weapon.Color())));
}

void WeaponIcon::SetEmpty()
{
    Kit::ShowSprite(icon.Get(), "icon_weapon_empty");
    Kit::ShowSprite(background.Get(), "icon_weapon_empty_bg");
}

// Only the materials change; the sprites chosen by Set or SetEmpty remain.
void WeaponIcon::SetGray(bool state)
{
    using Material = Engine::UI::Image::Material;
    if (auto* art = icon.Get())
    {
        art->material = state ? Material::Normal : Material::Grey;
    }
    if (auto* bg = background.Get())
    {
        bg->material = state ? Material::Normal : Material::Grey75;
    }
}

} // namespace Presentation::Screens
