#pragma once

#include "engine/ui/Widget.h"
#include "game/content/tables/BlockColor.h"

#include <vector>

namespace Presentation::Screens
{

// Builds the loadout editor under the windows' root of the main scene and registers it with the
// window manager.
void RegisterLoadoutScreens(Engine::UI::Widget& windows);
// The editor's tabs: the colourless one (the heroes) and one per colour the content's weapons come in.
std::vector<Content::BlockColor> LoadoutTabs();

} // namespace Presentation::Screens
