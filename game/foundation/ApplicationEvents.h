#pragma once

#include "engine/core/Event.h"
#include "game/foundation/Singleton.h"

namespace QOV
{

// Application pause, focus and quit notices for the core library's users, raised on the main
// thread by the hidden ApplicationEventBroadcaster, which passes on the platform's notices. Using
// any of the events creates the broadcaster (when a runtime exists).
class ApplicationEvents
{
public:
    // True when the application is paused, false when it resumes.
    static Engine::Event<bool>& ApplicationPaused();
    // True when it gains focus, false when it loses it.
    static Engine::Event<bool>& ApplicationFocused();
    // The application is about to quit.
    static Engine::Event<>& ApplicationQuit();

    // The hidden object that raises the events.
    class ApplicationEventBroadcaster : public Singleton<ApplicationEventBroadcaster>
    {
    protected:
        void Awake() override;
        void OnDestroy() override;

    private:
        Engine::SubscriptionId pausedId = 0;
        Engine::SubscriptionId focusedId = 0;
        Engine::SubscriptionId quitId = 0;
    };

private:
    static void EnsureBroadcaster();
};

} // namespace QOV
