#pragma once

#include <optional>
#include <string>

namespace App
{

// The one way out of a run. Every ending (the window's close, the game's own quit, the end of a
// script or of `--frames`, a failing script command, SIGTERM and SIGINT) asks for it, and leaving
// raises the application's quit notice once, on which the save service writes a queued save.
class QuitPath
{
public:
    // What ended the run.
    enum class Reason
    {
        WindowClosed,
        GameQuit,
        ScriptEnded,
        ScriptFailed,
        FramesEnded,
        Signal,
    };

    // Asks the run to end; the first reason asked for is kept.
    void Request(Reason reason);
    // Asks for the end when a signal has arrived; true when one has.
    bool RequestOnSignal();
    // Whether an end was asked for.
    bool Requested() const { return reason.has_value(); }
    // Why the run ends (nothing while it goes on).
    std::optional<Reason> Why() const { return reason; }
    // Raises the application's quit notice; only the first call does.
    void Leave();

    // Catches SIGTERM and SIGINT for the run (a second one ends the process at once); false with
    // `error` set when they cannot be caught.
    static bool InstallSignalHandlers(std::string& error);
    // The signal that arrived first, or 0.
    static int ReceivedSignal();
    // The name of a signal ("SIGTERM").
    static std::string SignalName(int number);
    // A descriptor that turns readable when a signal arrives (for waits on other input), or -1.
    static int SignalDescriptor();

private:
    std::optional<Reason> reason;
    bool left = false;
};

} // namespace App
