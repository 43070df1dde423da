/*
 * Works out how long a token still lasts: 90.7 seconds left give 90, a past expiry gives 0.
 */
#include "game/content/sheets/AccessTokenInfo.h"

#include <algorithm>

namespace QOV::GoogleDriveAccess
{

std::int64_t AccessTokenInfo::ExpirationSecondsFrom(Utility::DateTime now) const
{
    std::int64_t ticks = (ExpirationDate - now).Ticks();
    return std::max<std::int64_t>(0, ticks / Utility::TimeSpan::TicksPerSecond);
}

} // namespace QOV::GoogleDriveAccess
