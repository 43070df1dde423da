#pragma once

#include "game/foundation/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Utility
{

// A point on the wall clock in 100-nanosecond ticks since 1 January of the year 1, 00:00:00, without a
// time zone (the game keeps local wall-clock times). Valid from the year 1 to the end of the year 9999.
class DateTime
{
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    // The minimum date-time, 01/01/0001 00:00:00.
    constexpr DateTime() = default;
    // A date-time of the given ticks, clamped into the valid range.
    constexpr explicit DateTime(int64_t ticks)
        : ticks(ticks < MinTicks   ? MinTicks
                : ticks > MaxTicks ? MaxTicks
                                   : ticks)
    {
    }
    // A date at midnight; throws std::out_of_range for a day that does not exist.
    DateTime(int year, int month, int day);
    // A date and time; throws std::out_of_range for values out of their ranges.
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

    // The smallest and largest date-times.
    static constexpr DateTime MinValue() { return DateTime(MinTicks); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    // The current local wall-clock time (the system's time zone through localtime_r).
    static DateTime Now();
    // The current time in UTC.
    static DateTime UtcNow();
    // A UTC date-time as the local wall-clock time of the same instant.
    static DateTime UtcToLocal(DateTime utc);
    // Whether the year has 29 February.
    static bool IsLeapYear(int year);
    // Days in a month of a year.
    static int DaysInMonth(int year, int month);

    // The tick count.
    constexpr int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    constexpr int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    constexpr int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    constexpr int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    constexpr int Millisecond() const
    {
        return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000);
    }
    // Day of the week, 0 for Sunday.
    int DayOfWeek() const;
    // Midnight of the same day.
    constexpr DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay); }
    // The time since midnight.
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    // Moved date-times (clamped into the valid range); months and years keep the day where it exists,
    // else take the month's last day.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // The invariant general text "MM/dd/yyyy HH:mm:ss" (fractions of a second are dropped).
    std::string ToString() const;
    // Reads "M/d/yyyy H:mm:ss" (one or two digits for month, day, hour, minute and second; one to
    // four for the year); nothing when the text is not such a date-time or the date does not exist.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    int64_t ticks = 0;
};

} // namespace Utility
