#pragma once

#include <functional>
#include <string_view>

namespace Utility::Logs
{

// The kinds of platform log line.
enum class LogType
{
    Log,
    Warning,
    Error,
    Exception,
};

// The platform log: lines go to standard error unless a sink is installed (tests capture them).
class PlatformLog
{
public:
    using Sink = std::function<void(LogType type, std::string_view line)>;

    // Writes one line.
    static void Write(LogType type, std::string_view line);
    // Installs a sink; an empty one restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

} // namespace Utility::Logs
