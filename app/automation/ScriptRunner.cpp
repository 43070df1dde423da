/*
 * Drives one script command at a time by polling: Start stores it, Poll asks whether it is
 * finished, and OnFrame adds to the frame and time counts between polls. Evaluate decides the
 * outcome from those counts, from the host's start-up phase or from a step function the host
 * supplies. Poll clears the command once there is a result, which makes the runner idle for the
 * next Start.
 */
#include "app/automation/ScriptRunner.h"

#include <fstream>

namespace App
{

// Replaces whatever was running without a result for it, so callers wait for Idle first. The
// counts restart at zero because the limits in Evaluate are measured from the start of the
// command.
void ScriptRunner::Start(ScriptCommand command)
{
    current = std::move(command);
    framesRun = 0;
    secondsRun = 0.0;
    step = nullptr;
}

void ScriptRunner::OnFrame(double deltaSeconds)
{
    if (current)
    {
        ++framesRun;
        secondsRun += deltaSeconds;
    }
}

std::optional<ScriptResult> ScriptRunner::Poll()
{
    if (!current)
    {
        return std::nullopt;
    }
    auto result = Evaluate();
    if (result)
    {
        // The result owns its strings, so the command they were built from can be dropped here.
        current.reset();
        step = nullptr;
    }
    return result;
}

std::optional<ScriptResult> ScriptRunner::Evaluate()
{
    switch (current->kind)
    {
    case ScriptCommand::Kind::Frames:
        // With `frames 0` this holds at the first Poll, before any frame; with `frames 3` it holds
        // after three calls of OnFrame.
        if (framesRun >= current->frames)
        {
            return ScriptResult{};
        }
        return std::nullopt;
    case ScriptCommand::Kind::Seconds:
        // A small tolerance so that 60 steps of 1/60 s count as one second.
        if (secondsRun + 1e-9 >= current->seconds)
        {
            return ScriptResult{};
        }
        return std::nullopt;
    case ScriptCommand::Kind::UntilPhase:
    {
        // The parser accepts any word as a phase name, so an unknown one is found only here, at
        // the first Poll.
        auto wanted = host.PhaseOrder(current->argument);
        if (!wanted)
        {
            return ScriptResult{false, "unknown phase '" + current->argument + "'", std::nullopt};
        }
        // Being past the wanted phase counts as reaching it. This test comes before the failure
        // test, so a phase already reached succeeds even if start-up failed later.
        if (host.CurrentPhaseOrder() >= *wanted)
        {
            return ScriptResult{};
        }
        if (host.StartupFailed())
        {
            return ScriptResult{false, "start-up failed at phase " + host.CurrentPhaseName(), std::nullopt};
        }
        // The limit counts the frame time passed to OnFrame, not wall-clock time.
        if (secondsRun >= untilPhaseLimitSeconds)
        {
            return ScriptResult{false,
                                "phase " + current->argument + " not reached within " +
                                    std::to_string(static_cast<int>(untilPhaseLimitSeconds)) +
                                    " s; start-up is at " + host.CurrentPhaseName(),
                                std::nullopt};
        }
        return std::nullopt;
    }
    case ScriptCommand::Kind::Dump:
        return Dump();
    case ScriptCommand::Kind::Expect:
        return Expect();
    case ScriptCommand::Kind::Host:
        // The host is asked to start the command only at the first Poll. The step is then kept for
        // later polls and is called at once in this same one, so a command can finish without a
        // frame.
        if (!step)
        {
            auto started = host.StartCommand(current->name, current->words);
            if (auto* problem = std::get_if<std::string>(&started))
            {
                return ScriptResult{false, current->name + ": " + *problem, std::nullopt};
            }
            step = std::get<ScriptHost::CommandStep>(std::move(started));
            // An empty step means there is nothing to wait for; calling it would throw
            // std::bad_function_call.
            if (!step)
            {
                return ScriptResult{};
            }
        }
        if (auto result = step())
        {
            if (!result->ok)
            {
                result->reason = current->name + ": " + result->reason;
            }
            return result;
        }
        return std::nullopt;
    }
    // Every case above returns, so this is reached only by a kind outside the enumeration.
    return ScriptResult{false, "unknown command", std::nullopt};
}

ScriptResult ScriptRunner::Dump() const
{
    std::string text = host.Snapshot().dump();
    if (current->argument == "-")
    {
        return ScriptResult{true, {}, text};
    }
    std::ofstream out(current->argument, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Closing flushes the buffer, so the test below also sees errors from the last write. A file
    // that did not open leaves the stream failed as well.
    out.close();
    if (!out)
    {
        return ScriptResult{false, "cannot write '" + current->argument + "'", std::nullopt};
    }
    return ScriptResult{};
}

ScriptResult ScriptRunner::Expect() const
{
    nlohmann::ordered_json snapshot = host.Snapshot();
    nlohmann::ordered_json::json_pointer pointer(current->argument);
    // Checked first because at() throws for a path that does not exist.
    if (!snapshot.contains(pointer))
    {
        return ScriptResult{false, current->argument + " is missing from the snapshot", std::nullopt};
    }
    // Compared as plain JSON, where the order of an object's members does not matter.
    const std::string shown = snapshot.at(pointer).dump();
    const nlohmann::json actual = nlohmann::json::parse(shown);
    // Numbers compare by value, so 3 equals 3.0, but the number 3 differs from the string "3".
    if (actual != current->value)
    {
        return ScriptResult{
            false, current->argument + " is " + shown + ", expected " + current->value.dump(),
            std::nullopt};
    }
    return ScriptResult{};
}

} // namespace App
