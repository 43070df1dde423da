/*
 * Loads a logger's switches from stored preferences once in Init, then checks each message against
 * them in Write.
 */
#include "game/foundation/LogHandler.h"

#include "game/foundation/SavingValue.h"

namespace Utility::Logs
{

LogHandler::LogHandler() = default;
LogHandler::~LogHandler() = default;

void LogHandler::Init(std::string tag)
{
    id = std::move(tag);
    SavingValue::Bool logEnabled("log|" + id + "|enabled", true);
    SavingValue::Int logLevel("log|" + id + "|level", static_cast<int>(LogLevel::Log));
    canLog = logEnabled.Value();
    enabledLevel = static_cast<LogLevel>(logLevel.Value());
}

void LogHandler::Write(LogLevel level, LogType type, const std::string& message) const
{
    // At level Warning (3) an Error (2) passes and a Log (4) is dropped; before Init nothing
    // passes.
    if (!IsLogTypeAllowed(level))
    {
        return;
    }
    PlatformLog::Write(type, LogText::Format("[{0}]: {1}", id, message));
}

} // namespace Utility::Logs
