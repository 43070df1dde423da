#pragma once

#include "engine/ui/Widget.h"

namespace Presentation::Screens
{

// Builds the loadout editor under the windows' root of the main scene and registers it with the
// window manager.
void RegisterLoadoutScreens(Engine::UI::Widget& windows);

} // namespace Presentation::Screens
