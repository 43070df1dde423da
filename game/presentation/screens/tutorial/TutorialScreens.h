#pragma once

#include "engine/ui/Widget.h"

namespace Presentation::Tutorial
{

// Builds the tutorial overlay under the windows' root of the main scene and registers it with the
// window manager, and registers the templates of the tutorial variants of the map, the stage popup,
// the loadout editor, the hero and weapon screens and the shop.
void RegisterTutorialScreens(Engine::UI::Widget& windows);

} // namespace Presentation::Tutorial
