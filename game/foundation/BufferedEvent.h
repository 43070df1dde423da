#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Utility::Logs
{
class LogHandler;
}

namespace Utility
{

// A notice that runs its action once, in the late-update step of the frame in which it was
// scheduled, however often it was scheduled. An action that throws is reported on the platform log
// and the notice goes back to idle; it is not retried.
class BufferedEvent
{
public:
    // A new idle notice named `name` with its action and its tagged logger "BufferedEvent:" + name.
    static std::shared_ptr<BufferedEvent> Create(std::string name, std::function<void()> eventDelegate);

    // Schedules the action for this frame's late-update step.
    void ScheduleCall() { enabled = true; }
    // Whether a call is scheduled.
    bool IsScheduled() const { return enabled; }
    // The notice's name.
    const std::string& Name() const { return name; }
    // The late-update step: runs the action if scheduled, then returns to idle.
    void LateUpdate();

    // Runs the late-update step of every live notice (called once per frame by the frame loop).
    static void LateUpdateAll();

private:
    BufferedEvent(std::string name, std::function<void()> eventDelegate);

    std::string name;
    std::function<void()> eventDelegate;
    Logs::LogHandler* logger = nullptr;
    bool enabled = false;
};

} // namespace Utility
