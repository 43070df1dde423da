#pragma once

#include "game/foundation/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace QOV::Privacy
{

// The date of an HTTP "date" header: "ddd, dd MMM yyyy HH:mm:ss GMT" with English day and month
// names, always in UTC.
class HttpDate
{
public:
    // Reads exactly that form (names in any case; the day name must match the date); nothing for any
    // other text.
    static std::optional<Utility::DateTime> Parse(std::string_view text);
    // Writes a date-time in that form ("Fri, 26 Jun 2026 12:00:00 GMT").
    static std::string Format(Utility::DateTime time);
};

} // namespace QOV::Privacy
