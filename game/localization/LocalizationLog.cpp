/*
 * Sends each message either to the installed sink or to the platform log, with the choice made in
 * Write. The sink and the detail setting are process-wide and created on first use.
 */
#include "game/localization/LocalizationLog.h"

#include "game/foundation/PlatformLog.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace QOV::Localization
{

namespace
{
LocalizationLog::Sink& CurrentSink()
{
    static LocalizationLog::Sink sink;
    return sink;
}

// No value means undecided: the environment is then read once and the answer kept. A SetDetail
// call before that decides it instead.
std::optional<bool>& Detail()
{
    static std::optional<bool> detail;
    return detail;
}

bool DetailWanted()
{
    if (!Detail())
    {
        const char* wanted = std::getenv("RUNECHAIN_LOG");
        Detail() = wanted != nullptr && std::string_view(wanted) == "detail";
    }
    return *Detail();
}

void Write(LocalizationLog::Level level, const std::string& message)
{
    if (CurrentSink())
    {
        // Comes before the detail check, so a sink also gets information messages.
        CurrentSink()(level, message);
        return;
    }
    if (level == LocalizationLog::Level::Info && !DetailWanted())
    {
        return;
    }
    using Utility::Logs::LogType;
    // Indexed by Level, so the order must follow the enum: Warning is 1 and picks the second
    // entry.
    static const LogType types[] = {LogType::Log, LogType::Warning, LogType::Error};
    Utility::Logs::PlatformLog::Write(types[static_cast<int>(level)], message);
}
} // namespace

LocalizationLog::Sink LocalizationLog::SetSink(Sink sink)
{
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void LocalizationLog::SetDetail(bool on)
{
    Detail() = on;
}

void LocalizationLog::Info(const std::string& message)
{
    Write(Level::Info, message);
}

void LocalizationLog::Warning(const std::string& message)
{
    Write(Level::Warning, message);
}

void LocalizationLog::Error(const std::string& message)
{
    Write(Level::Error, message);
}

} // namespace QOV::Localization
