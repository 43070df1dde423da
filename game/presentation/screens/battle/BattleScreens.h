#pragma once

#include "engine/ui/Widget.h"

namespace Presentation::Battle
{

// Builds the battle screen and its summary and revive windows under the screens' root and
// registers them with the window manager; registers the template of the tutorial's battle screen.
void RegisterBattleScreens(Engine::UI::Widget& windows);
// Gives the process-wide arena its calls into the sound service, the window manager and the
// tutorial (before the arena initialises).
void InstallBattleHooks();

} // namespace Presentation::Battle
