#pragma once

#include "app/automation/ScriptCommand.h"
#include "app/automation/ScriptHost.h"

#include <optional>
#include <string>

namespace App
{

// Runs script commands one at a time between the frames of the game's loop.
class ScriptRunner
{
public:
    // How much frame time an until-phase may wait before it fails.
    static constexpr double untilPhaseLimitSeconds = 300.0;

    explicit ScriptRunner(ScriptHost& host) : host(host) {}
    // Whether no command is running.
    bool Idle() const { return !current.has_value(); }
    // Starts a command.
    void Start(ScriptCommand command);
    // The result of the running command once it is done (the runner is idle again), else nothing:
    // the caller runs one more frame and asks again.
    std::optional<ScriptResult> Poll();
    // Tells the runner that one frame of `deltaSeconds` has run.
    void OnFrame(double deltaSeconds);

private:
    std::optional<ScriptResult> Evaluate();
    ScriptResult Dump() const;
    ScriptResult Expect() const;

    ScriptHost& host;
    std::optional<ScriptCommand> current;
    ScriptHost::CommandStep step;
    int64_t framesRun = 0;
    double secondsRun = 0.0;
};

} // namespace App
