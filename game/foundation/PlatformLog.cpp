/*
 * Sends a log line to the installed sink or, with none, to standard error; one mutex guards the
 * sink slot that Write and SetSink share.
 */
#include "game/foundation/PlatformLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Utility::Logs
{

namespace
{
std::mutex& SinkLock()
{
    static std::mutex lock;
    return lock;
}

PlatformLog::Sink& CurrentSink()
{
    static PlatformLog::Sink sink;
    return sink;
}
} // namespace

void PlatformLog::Write(LogType type, std::string_view line)
{
    // The sink is copied under the lock and called after its release, so it may itself call Write
    // or SetSink without a deadlock.
    Sink sink;
    {
        std::lock_guard guard(SinkLock());
        sink = CurrentSink();
    }
    if (sink)
    {
        sink(type, line);
        return;
    }
    // Indexed by LogType, so the order must follow the enum.
    static constexpr const char* prefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::string text = prefixes[static_cast<int>(type)];
    text.append(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

PlatformLog::Sink PlatformLog::SetSink(Sink sink)
{
    std::lock_guard guard(SinkLock());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

} // namespace Utility::Logs
