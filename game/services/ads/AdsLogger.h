#pragma once

#include <string_view>

#ifdef ADS_LOGS
#include "game/foundation/PlatformLog.h"

#include <string>
#endif

namespace QOV::Ads
{

// The library's log, "[ADS] <message>"; it writes only in builds with ADS_LOGS defined.
class AdsLogger
{
public:
    // An informational line.
    static void Log([[maybe_unused]] std::string_view message) { Write(0, message); }
    // A warning.
    static void LogWarning([[maybe_unused]] std::string_view message) { Write(1, message); }
    // An error.
    static void LogError([[maybe_unused]] std::string_view message) { Write(2, message); }

private:
    static void Write([[maybe_unused]] int level, [[maybe_unused]] std::string_view message)
    {
#ifdef ADS_LOGS
        using Utility::Logs::LogType;
        const LogType type = level == 0 ? LogType::Log : level == 1 ? LogType::Warning : LogType::Error;
        Utility::Logs::PlatformLog::Write(type, "[ADS] " + std::string(message));
#endif
    }
};

} // namespace QOV::Ads
