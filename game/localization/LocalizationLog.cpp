#include "game/localization/LocalizationLog.h"

#include <iostream>

namespace QOV::Localization
{

namespace
{
LocalizationLog::Sink& CurrentSink()
{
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
    static const char* const names[] = {"info", "warning", "error"};
    std::cerr << names[static_cast<int>(level)] << ": " << message << '\n';
}
} // namespace

LocalizationLog::Sink LocalizationLog::SetSink(Sink sink)
{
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
