#pragma once

#include "game/foundation/LogLevel.h"
#include "game/foundation/LogText.h"
#include "game/foundation/PlatformLog.h"

#include <exception>
#include <memory>
#include <string>

namespace Utility
{
class SavingValue;
}

namespace Utility::Logs
{

// A logger for one tag whose switches are read once, when it is set up, from the preference keys
// "log|" + tag + "|enabled" (only "1" enables; default "1") and "log|" + tag + "|level" (default 4).
// Its write operations write "[tag]: message" and are compiled in only with DEBUG_LOG.
class LogHandler
{
public:
    LogHandler();
    ~LogHandler();
    // Stores the tag and reads its switches.
    void Init(std::string tag);

    // The tag.
    const std::string& Id() const { return id; }
    // The enable switch as read at set-up.
    bool CanLog() const { return canLog; }
    // The level as read at set-up.
    LogLevel EnabledLevel() const { return enabledLevel; }
    // Whether a message of that level is written.
    bool IsLogTypeAllowed(LogLevel level) const { return canLog && enabledLevel >= level; }

    // Write operations (no-ops without DEBUG_LOG).
    template <class T> void Log(const T& message) const
    {
#ifdef DEBUG_LOG
        Write(LogLevel::Log, LogType::Log, LogText::Of(message));
#else
        (void)message;
#endif
    }
    template <class T> void LogWarning(const T& message) const
    {
#ifdef DEBUG_LOG
        Write(LogLevel::Warning, LogType::Warning, LogText::Of(message));
#else
        (void)message;
#endif
    }
    template <class T> void LogError(const T& message) const
    {
#ifdef DEBUG_LOG
        Write(LogLevel::Error, LogType::Error, LogText::Of(message));
#else
        (void)message;
#endif
    }
    void LogException(const std::exception& exception) const
    {
#ifdef DEBUG_LOG
        Write(LogLevel::Exception, LogType::Exception, exception.what());
#else
        (void)exception;
#endif
    }

    // The text of a logged value ("Null" for null, invariant numbers).
    template <class T> static std::string GetString(const T& message)
    {
        return LogText::Of(message);
    }

private:
    void Write(LogLevel level, LogType type, const std::string& message) const;

    std::string id;
    bool canLog = false;
    LogLevel enabledLevel = LogLevel::None;
};

} // namespace Utility::Logs
