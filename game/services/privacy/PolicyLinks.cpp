/*
 * Opens document links in the system browser, logging a failure, and formats ages for display.
 */
#include "game/services/privacy/PolicyLinks.h"

#include "engine/io/SystemBrowser.h"
#include "game/foundation/PlatformLog.h"

namespace QOV::Privacy
{

bool PolicyLinks::Open(std::string_view url)
{
    std::string error;
    if (Engine::SystemBrowser::Open(url, &error))
    {
        return true;
    }
    // Only the first 200 characters of the address go into the log.
    Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Warning,
                                      "Cannot open '" + std::string(url.substr(0, 200)) + "': " + error);
    return false;
}

std::string PolicyLinks::AgeText(int age, int maxAge)
{
    // With maxAge 65, 64 gives "64" and 65 gives "65+".
    return std::to_string(age) + (age >= maxAge ? "+" : "");
}

} // namespace QOV::Privacy
