#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/presentation/screens/weapons/WeaponIcon.h"

namespace Presentation::Screens
{

// The stage popup's weapon icon, with a marker shown when the weapon is effective on the stage.
class StageWeaponIcon : public WeaponIcon
{
public:
    // The marker.
    Engine::Ref<Engine::Node> effectiveGroup;

    // Builds an icon `size` units square with its marker and returns its component.
    static StageWeaponIcon& Build(Engine::UI::Widget& parent, const std::string& name, float size);

    // Shows or hides the marker.
    void SetEffective(bool effective);
};

} // namespace Presentation::Screens
