/*
 * Relays the engine's pause, focus and quit notices to a second set of events that game code
 * subscribes to. Those events are function-local statics, so they outlive the broadcaster object.
 * Each public accessor first asks for the broadcaster, whose Awake subscribes to the engine and
 * whose OnDestroy unsubscribes.
 */
#include "game/foundation/ApplicationEvents.h"

#include "engine/core/ApplicationEvents.h"
#include "engine/scene/Runtime.h"

namespace QOV
{

namespace
{
Engine::Event<bool>& Paused()
{
    static Engine::Event<bool> event;
    return event;
}

Engine::Event<bool>& Focused()
{
    static Engine::Event<bool> event;
    return event;
}

Engine::Event<>& Quit()
{
    static Engine::Event<> event;
    return event;
}
} // namespace

void ApplicationEvents::EnsureBroadcaster()
{
    // Without a runtime the caller still gets the event, but nothing feeds it until a later access
    // finds a runtime.
    if (Engine::Runtime::Current() != nullptr)
    {
        ApplicationEventBroadcaster::Instance();
    }
}

Engine::Event<bool>& ApplicationEvents::ApplicationPaused()
{
    EnsureBroadcaster();
    return Paused();
}

Engine::Event<bool>& ApplicationEvents::ApplicationFocused()
{
    EnsureBroadcaster();
    return Focused();
}

Engine::Event<>& ApplicationEvents::ApplicationQuit()
{
    EnsureBroadcaster();
    return Quit();
}

void ApplicationEvents::ApplicationEventBroadcaster::Awake()
{
    Singleton::Awake();
    // An instance already being destroyed must not subscribe, or it would relay notices too.
    if (IsDestroying())
    {
        return;
    }
    pausedId = Engine::ApplicationEvents::Paused().Subscribe([](bool paused) { Paused().Raise(paused); });
    focusedId =
        Engine::ApplicationEvents::Focused().Subscribe([](bool focused) { Focused().Raise(focused); });
    quitId = Engine::ApplicationEvents::Quit().Subscribe([] { Quit().Raise(); });
}

void ApplicationEvents::ApplicationEventBroadcaster::OnDestroy()
{
    Engine::ApplicationEvents::Paused().Unsubscribe(pausedId);
    Engine::ApplicationEvents::Focused().Unsubscribe(focusedId);
    Engine::ApplicationEvents::Quit().Unsubscribe(quitId);
    Singleton::OnDestroy();
}

} // namespace QOV
