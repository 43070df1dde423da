#pragma once

#include "engine/ui/Widget.h"

namespace Presentation::Screens
{

// Builds the weapon screens under the windows' root of the main scene and registers them with the
// window manager: the weapon list, the weapon popup and the level table.
void RegisterWeaponScreens(Engine::UI::Widget& windows);

} // namespace Presentation::Screens
