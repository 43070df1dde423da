/*
 * Holds each application-wide event in a function-local static, built on first use and shared by
 * every caller.
 */
#include "engine/core/ApplicationEvents.h"

namespace Engine
{

Event<bool>& ApplicationEvents::Paused()
{
    static Event<bool> event;
    return event;
}

Event<bool>& ApplicationEvents::Focused()
{
    static Event<bool> event;
    return event;
}

Event<>& ApplicationEvents::Quit()
{
    static Event<> event;
    return event;
}

} // namespace Engine
