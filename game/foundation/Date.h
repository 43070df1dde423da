#pragma once

#include "game/foundation/DateTime.h"
#include "game/foundation/RecordFields.h"
#include "game/foundation/TimeSpan.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace QOV
{

// A date-time that persists as its tick count ({"ticks": n}).
class Date
{
public:
    // The minimum date-time.
    Date() = default;
    // A date of a date-time.
    Date(Utility::DateTime value) : ticks(value.Ticks()), dateTime(value) {}
    // A date of a tick count.
    explicit Date(int64_t tickCount) : Date(Utility::DateTime(tickCount)) {}
    // A date at midnight; throws std::out_of_range for a day that does not exist.
    Date(int year, int month, int day) : Date(Utility::DateTime(year, month, day)) {}

    // The date-time itself.
    Utility::DateTime DateTime() const { return dateTime; }
    Utility::TimeSpan TimeOfDay() const { return dateTime.TimeOfDay(); }
    int Day() const { return dateTime.Day(); }
    int Month() const { return dateTime.Month(); }
    int Year() const { return dateTime.Year(); }
    int Hour() const { return dateTime.Hour(); }
    int Minute() const { return dateTime.Minute(); }
    int Second() const { return dateTime.Second(); }
    int Millisecond() const { return dateTime.Millisecond(); }
    int64_t Ticks() const { return dateTime.Ticks(); }

    // The date-time, implicitly.
    operator Utility::DateTime() const { return dateTime; }
    Date operator+(Utility::TimeSpan span) const { return Date(dateTime + span); }
    Date operator-(Utility::TimeSpan span) const { return Date(dateTime - span); }
    auto operator<=>(const Date& other) const { return dateTime <=> other.dateTime; }
    bool operator==(const Date& other) const { return ticks == other.ticks; }
    // The date-time's text.
    std::string ToString() const { return dateTime.ToString(); }

    // Before-write hook: `ticks` takes the date-time.
    void OnBeforeSerialize() { ticks = dateTime.Ticks(); }
    // After-read hook: the date-time takes `ticks`.
    void OnAfterDeserialize() { dateTime = Utility::DateTime(ticks); }

    // The saved tick count.
    int64_t ticks = 0;
    RC_RECORD(Date, ticks)

private:
    Utility::DateTime dateTime;
};

} // namespace QOV

// Dates hash by their ticks.
template <> struct std::hash<QOV::Date>
{
    std::size_t operator()(const QOV::Date& date) const noexcept { return std::hash<int64_t>{}(date.ticks); }
};
