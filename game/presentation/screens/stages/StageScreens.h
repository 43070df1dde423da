#pragma once

#include "engine/ui/Widget.h"

namespace Presentation::Screens
{

// Builds the road to a battle under the windows' root of the main scene and registers its windows
// with the window manager: the world map, the stage and enemy popups, the generic popup and the
// settings popup.
void RegisterStageScreens(Engine::UI::Widget& windows);

} // namespace Presentation::Screens
