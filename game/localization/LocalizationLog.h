#pragma once

#include <functional>
#include <string>

namespace QOV::Localization
{

// The localization library's log: information, warnings and errors, each a whole message that
// already carries its tag. Written to the platform log unless a sink is installed; information only
// when detail is asked for, so a normal run prints only real problems.
class LocalizationLog
{
public:
    // The three levels of a message.
    enum class Level
    {
        Info,
        Warning,
        Error
    };
    using Sink = std::function<void(Level, const std::string&)>;

    // Sends every later message to the sink (an empty sink restores the platform log); returns the previous
    // one. A sink hears every level.
    static Sink SetSink(Sink sink);
    // Whether information messages reach the platform log: off unless set, or unless the environment's
    // RUNECHAIN_LOG is "detail" when the first message is written. Warnings and errors always do.
    static void SetDetail(bool on);
    // Writes an information message.
    static void Info(const std::string& message);
    // Writes a warning.
    static void Warning(const std::string& message);
    // Writes an error.
    static void Error(const std::string& message);
};

} // namespace QOV::Localization
