/*
 * Converts between the fixed 29-character HTTP date and a DateTime, with its own English name
 * tables so that no locale plays a part. Parse checks length and separators, reads the fields at
 * fixed offsets, then checks the ranges and last the weekday.
 */
#include "game/services/privacy/HttpDate.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace QOV::Privacy
{

namespace
{

// Sunday must stay first: positions here are compared with DayOfWeek() in Parse and indexed by it
// in Format.
constexpr std::array<std::string_view, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Returns -1 at the first non-digit, which Parse's range checks then refuse. The caller must keep
// from + count within the text.
int ParseDigits(std::string_view text, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
        {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Compares exactly three characters without regard to case, so `name` must hold at least three.
int IndexOfName(std::string_view name, const std::string_view* names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        bool same = true;
        for (size_t c = 0; c < 3; ++c)
        {
            same = same && std::tolower(static_cast<unsigned char>(name[c])) ==
                               std::tolower(static_cast<unsigned char>(names[i][c]));
        }
        if (same)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

std::optional<Utility::DateTime> HttpDate::Parse(std::string_view text)
{
    // "ddd, dd MMM yyyy HH:mm:ss GMT"
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
    {
        return std::nullopt;
    }
    int dayName = IndexOfName(text.substr(0, 3), days.data(), days.size());
    // Adding 1 gives months 1 to 12 and turns the -1 of an unknown name into 0, which the check
    // below refuses.
    int month = IndexOfName(text.substr(8, 3), months.data(), months.size()) + 1;
    int day = ParseDigits(text, 5, 2);
    int year = ParseDigits(text, 12, 4);
    int hour = ParseDigits(text, 17, 2);
    int minute = ParseDigits(text, 20, 2);
    int second = ParseDigits(text, 23, 2);
    // DaysInMonth comes last so that it is only called with a month and year that passed their
    // tests.
    if (dayName < 0 || month < 1 || day < 1 || year < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || day > Utility::DateTime::DaysInMonth(year, month))
    {
        return std::nullopt;
    }
    Utility::DateTime parsed(year, month, day, hour, minute, second);
    // "Thu, 26 Jun 2026 12:00:00 GMT" is refused here, as that day is a Friday.
    if (parsed.DayOfWeek() != dayName)
    {
        return std::nullopt;
    }
    return parsed;
}

std::string HttpDate::Format(Utility::DateTime time)
{
    char text[40];
    // A string_view need not end in a null character, so the names are copied to strings for %s.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  std::string(days[static_cast<size_t>(time.DayOfWeek())]).c_str(), time.Day(),
                  std::string(months[static_cast<size_t>(time.Month() - 1)]).c_str(), time.Year(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

} // namespace QOV::Privacy
