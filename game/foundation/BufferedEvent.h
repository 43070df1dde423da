#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine
{
class Node;
}

namespace Utility::Logs
{
class LogHandler;
}

namespace Utility
{

// A notice that runs its action once, in the late-update step of the frame in which it was
// scheduled, however often it was scheduled: a component that is disabled while idle and enabled
// while a call is scheduled. An action that throws is reported to the unobserved-error report and
// the notice goes back to idle; it is not retried.
class BufferedEvent : public Engine::Component
{
public:
    // Creates an object named `name` under `parent` with an idle notice of the action, and the
    // notice's tagged logger "BufferedEvent:" + name.
    static BufferedEvent& Create(Engine::Node& parent, std::string name, std::function<void()> eventDelegate);

    // Schedules the action for the late-update step.
    void ScheduleCall() { SetEnabled(true); }
    // Whether a call is scheduled.
    bool IsScheduled() const { return Enabled(); }

protected:
    // Runs the action, then returns to idle.
    void LateUpdate() override;

private:
    std::string name;
    std::function<void()> eventDelegate;
    Logs::LogHandler* logger = nullptr;
};

} // namespace Utility
