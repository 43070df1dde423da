#pragma once

#include "engine/ui/Widget.h"

namespace Presentation::Screens
{

// Builds the hero screens under the windows' root of the main scene and registers them with the
// window manager: the hero list, the hero popup and the level table.
void RegisterHeroScreens(Engine::UI::Widget& windows);

} // namespace Presentation::Screens
