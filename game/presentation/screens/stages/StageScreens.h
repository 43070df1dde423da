#pragma once

#include "engine/ui/Widget.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/stages/StageListWindow.h"

namespace Presentation::Screens
{

// Builds the road to a battle under the windows' root of the main scene and registers its windows
// with the window manager: the world map, the stage and enemy popups, the generic popup and the
// settings popup.
void RegisterStageScreens(Engine::UI::Widget& windows);
// Builds the world map with a page per chapter and its daily reward display (not registered).
StageListWindow& BuildStageList(Engine::UI::Widget& windows, const WindowMaker<StageListWindow>& maker = {});

} // namespace Presentation::Screens
