#pragma once

#include "game/foundation/LogHandler.h"

#include <string>
#include <string_view>

namespace Utility::Logs
{

// The registry of tagged loggers, one per tag, kept for the whole process.
class LogManager
{
public:
    // The logger of a tag, created and set up on first request.
    static LogHandler& Get(std::string_view id);
    // Number of registered loggers.
    static size_t Count();
};

} // namespace Utility::Logs
