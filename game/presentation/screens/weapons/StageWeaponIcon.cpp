/*
 * Builds a weapon icon with an extra checkmark image and switches that image on or off. Choosing
 * the weapon's sprites is left to the inherited setters, which do not touch the mark, so a caller
 * sets the two separately.
 */
#include "game/presentation/screens/weapons/StageWeaponIcon.h"

#include "game/presentation/screens/popups/ScreenKit.h"

namespace Presentation::Screens
{

StageWeaponIcon& StageWeaponIcon::Build(Engine::UI::Widget& parent, const std::string& name, float size)
{
    auto& root = parent.Add<Engine::UI::Widget>(name);
    root.sizeDelta = {size, size};
    auto& weaponIcon = root.GetNode().AddComponent<StageWeaponIcon>();
    auto& bg = root.Add<Engine::UI::Image>("Background");
    bg.Stretch();
    auto& art = root.Add<Engine::UI::Image>("Icon");
    art.Stretch(size * 0.1f, size * 0.1f, size * 0.1f, size * 0.1f);
    weaponIcon.background = &bg;
    weaponIcon.icon = &art;
    // The mark grows with the icon but its 12-unit offset does not: at size 100 it is 42 units
    // square.
    auto& marker = Kit::AddImage(root, "Effective", "ui_checkmark", {1, 1}, {12, 12}, {size * 0.42f, size * 0.42f});
    weaponIcon.effectiveGroup = &marker.GetNode();
    // Draws through the two image references, so it has to come after they are assigned.
    weaponIcon.SetEmpty();
    weaponIcon.SetEffective(false);
    return weaponIcon;
}

void StageWeaponIcon::SetEffective(bool effective)
{
    if (Engine::Node* marker = effectiveGroup.Get())
    {
        marker->SetActive(effective);
    }
}

} // namespace Presentation::Screens
