#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace Debugs
{

// Builds the developer console and its toggle button under the windows' root and registers the
// console with the window manager; `findFontFile` names the console's font file when it first draws
// (none, or an empty name: the GUI's built-in font).
void RegisterDebugScreens(Engine::UI::Widget& windows, std::function<std::string()> findFontFile);

} // namespace Debugs
