#pragma once

namespace Utility::Logs
{

// How much a tagged logger writes: every level from Exception up to its own.
enum class LogLevel
{
    None = 0,
    Exception = 1,
    Error = 2,
    Warning = 3,
    Log = 4,
};

} // namespace Utility::Logs
