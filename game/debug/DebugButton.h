#pragma once

#include "engine/scene/Component.h"

namespace Debugs
{

// The console's toggle, on its on-screen button (and the developer's shortcut key).
class DebugButton : public Engine::Component
{
public:
    // The button's handler: nothing while the window manager is busy; otherwise closes every open
    // console when it shows, or opens it.
    void ActionClick() { Toggle(); }
    // What the button and the shortcut do.
    static void Toggle();
};

} // namespace Debugs
