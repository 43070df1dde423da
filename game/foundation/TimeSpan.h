#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Utility
{

// A span of time in 100-nanosecond ticks.
class TimeSpan
{
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    // The empty span.
    constexpr TimeSpan() = default;
    // A span of the given ticks.
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    // A span of hours, minutes and seconds.
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}
    // A span of days, hours, minutes and seconds.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : TimeSpan(days, hours, minutes, seconds, 0)
    {
    }
    // A span of days, hours, minutes, seconds and milliseconds.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                seconds * TicksPerSecond + milliseconds * TicksPerMillisecond)
    {
    }

    // Spans of a number of units (fractions are truncated to whole ticks).
    static TimeSpan FromMilliseconds(double value)
    {
        return TimeSpan(static_cast<int64_t>(value * TicksPerMillisecond));
    }
    static TimeSpan FromSeconds(double value)
    {
        return TimeSpan(static_cast<int64_t>(value * TicksPerSecond));
    }
    static TimeSpan FromMinutes(double value)
    {
        return TimeSpan(static_cast<int64_t>(value * TicksPerMinute));
    }
    static TimeSpan FromHours(double value) { return TimeSpan(static_cast<int64_t>(value * TicksPerHour)); }
    static TimeSpan FromDays(double value) { return TimeSpan(static_cast<int64_t>(value * TicksPerDay)); }

    // The tick count.
    constexpr int64_t Ticks() const { return ticks; }
    // Whole days, and the hours, minutes, seconds and milliseconds components.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }
    // Fractional totals.
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

private:
    int64_t ticks = 0;
};

} // namespace Utility
