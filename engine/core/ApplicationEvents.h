#pragma once

#include "engine/core/Event.h"

namespace Engine
{

// Application-wide notices, raised on the main thread by the platform layer (app/).
class ApplicationEvents
{
public:
    // Raised with true when the application is paused (sent to the background), false when it resumes.
    static Event<bool>& Paused();
    // Raised with true when the application gains focus, false when it loses it.
    static Event<bool>& Focused();
    // Raised once when the application is about to quit.
    static Event<>& Quit();
};

} // namespace Engine
