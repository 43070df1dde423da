#pragma once

#include "game/foundation/RecordFields.h"
#include "game/foundation/TimeSpan.h"

#include <cstdint>
#include <string>

namespace QOV
{

// A saved span of time, {"ticks": n}.
class Duration
{
public:
    // The empty span.
    Duration() = default;
    // A duration of a span.
    explicit Duration(Utility::TimeSpan span) : ticks(span.Ticks()), span(span) {}
    // A duration of a tick count.
    explicit Duration(int64_t tickCount) : Duration(Utility::TimeSpan(tickCount)) {}
    // Durations of hours, minutes and seconds (and days and milliseconds).
    Duration(int hours, int minutes, int seconds) : Duration(Utility::TimeSpan(hours, minutes, seconds)) {}
    Duration(int days, int hours, int minutes, int seconds)
        : Duration(Utility::TimeSpan(days, hours, minutes, seconds))
    {
    }
    Duration(int days, int hours, int minutes, int seconds, int milliseconds)
        : Duration(Utility::TimeSpan(days, hours, minutes, seconds, milliseconds))
    {
    }

    // The span in memory; setting it changes `ticks` only at the next write.
    Utility::TimeSpan GetTimeSpan() const { return span; }
    void SetTimeSpan(Utility::TimeSpan value) { span = value; }
    operator Utility::TimeSpan() const { return span; }

    int Days() const { return span.Days(); }
    int Hours() const { return span.Hours(); }
    int Minutes() const { return span.Minutes(); }
    int Seconds() const { return span.Seconds(); }
    int Milliseconds() const { return span.Milliseconds(); }
    double TotalDays() const { return span.TotalDays(); }
    double TotalHours() const { return span.TotalHours(); }
    double TotalMinutes() const { return span.TotalMinutes(); }
    double TotalSeconds() const { return span.TotalSeconds(); }
    double TotalMilliseconds() const { return span.TotalMilliseconds(); }
    // The stored tick count.
    int64_t Ticks() const { return ticks; }

    Duration operator+(Utility::TimeSpan other) const { return Duration(span + other); }
    Duration operator-(Utility::TimeSpan other) const { return Duration(span - other); }
    auto operator<=>(const Duration& other) const { return span <=> other.span; }
    bool operator==(const Duration& other) const { return span == other.span; }
    // The span's text.
    std::string ToString() const { return span.ToString(); }

    // Before-write hook: `ticks` takes the span.
    void OnBeforeSerialize() { ticks = span.Ticks(); }
    // After-read hook: the span takes `ticks`.
    void OnAfterDeserialize() { span = Utility::TimeSpan(ticks); }

    // The saved tick count.
    int64_t ticks = 0;
    RC_RECORD(Duration, ticks)

private:
    Utility::TimeSpan span;
};

} // namespace QOV
