#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowType.h"

#include <map>

namespace Presentation::Generic
{

// The sliding transition between the main screens (battle, shop, hero list, weapon list, stage list),
// which use it as their open animation: screens further right in the hub slide in from the right,
// the battle rises from and sinks to the bottom.
class ScreenWindowAnimationController
{
public:
    // The place of each main screen in the hub.
    static const std::map<WindowType, int>& Order();
    // Slides from the screen shown last to `window` over `duration`; throws std::out_of_range for a
    // window type outside the table.
    static Engine::Task<> OnWindowOpen(Window& window, float duration, Engine::CancellationToken token);
    // The screen shown last, or null.
    static Window* Last();
    // Forgets the screen shown last (tests).
    static void Reset();
};

} // namespace Presentation::Generic
