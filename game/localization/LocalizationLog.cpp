/*
 * Sends each message to the installed sink, or to the platform log while there is none.
 */
#include "game/localization/LocalizationLog.h"

#include "game/foundation/PlatformLog.h"

namespace QOV::Localization
{

namespace
{
LocalizationLog::Sink& CurrentSink()
{
    // Created on first use, so logging also works during static initialisation.
    static LocalizationLog::Sink sink;
    return sink;
}

void Write(LocalizationLog::Level level, const std::string& message)
{
    if (CurrentSink())
    {
        CurrentSink()(level, message);
        return;
    }
    using Utility::Logs::LogType;
    // Indexed by the level's value, so the order must follow the Level enum: Error is 2 and picks
    // the third entry.
    static const LogType types[] = {LogType::Log, LogType::Warning, LogType::Error};
    Utility::Logs::PlatformLog::Write(types[static_cast<int>(level)], message);
}
} // namespace

LocalizationLog::Sink LocalizationLog::SetSink(Sink sink)
{
    // Moving leaves the old sink in an unspecified state until the next line assigns it.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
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
