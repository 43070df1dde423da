#pragma once

#include "game/foundation/DateTime.h"

#include <cstdint>
#include <string>

namespace QOV::GoogleDriveAccess
{

// An access token of the sign-in and its expiry (local time). The token is a secret: it is kept
// in protected storage, never logged.
struct AccessTokenInfo
{
    std::string Token;
    Utility::DateTime ExpirationDate;

    // Whole seconds from `now` to the expiry, truncated, never below 0.
    std::int64_t ExpirationSecondsFrom(Utility::DateTime now) const;
};

} // namespace QOV::GoogleDriveAccess
