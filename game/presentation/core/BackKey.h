#pragma once

#include "engine/core/Event.h"

namespace Presentation
{

// The system back key (Esc on the desktop), raised on the main thread by the platform layer; the
// window manager answers it.
class BackKey
{
public:
    // Raised once per press.
    static Engine::Event<>& Pressed()
    {
        static Engine::Event<> event;
        return event;
    }
};

} // namespace Presentation
