#pragma once

#include "game/foundation/LogText.h"
#include "game/foundation/PlatformLog.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Utility::Logs
{

// The game's logging facade over the platform log; every call is compiled in only with DEBUG_LOG.
class Debug
{
public:
    template <class T> static void Log(const T& message) { Write(LogType::Log, message, {}); }
    template <class T> static void Log(const T& message, std::string_view context)
    {
        Write(LogType::Log, message, context);
    }
    template <class T> static void LogWarning(const T& message) { Write(LogType::Warning, message, {}); }
    template <class T> static void LogWarning(const T& message, std::string_view context)
    {
        Write(LogType::Warning, message, context);
    }
    template <class T> static void LogError(const T& message) { Write(LogType::Error, message, {}); }
    template <class T> static void LogError(const T& message, std::string_view context)
    {
        Write(LogType::Error, message, context);
    }
    // A line of a format with holes "{0}", "{1}" at the log level.
    template <class... Args> static void LogFormat(std::string_view format, const Args&... args)
    {
#ifdef DEBUG_LOG
        PlatformLog::Write(LogType::Log, LogText::Format(format, args...));
#else
        ((void)format, ..., (void)args);
#endif
    }
    // Throws std::logic_error when the condition does not hold.
    static void Assert(bool condition)
    {
        if (!condition)
        {
            throw std::logic_error("Assertion failed");
        }
    }

private:
    template <class T> static void Write(LogType type, const T& message, std::string_view context)
    {
#ifdef DEBUG_LOG
        std::string line = LogText::Of(message);
        if (!context.empty())
        {
            line += " (";
            line += context;
            line += ')';
        }
        PlatformLog::Write(type, line);
#else
        (void)type;
        (void)message;
        (void)context;
#endif
    }
};

} // namespace Utility::Logs
