/*
 * Converts between calendar fields and a count of 100-nanosecond ticks since 0001-01-01, and does
 * date arithmetic that stops at the smallest and largest tick instead of overflowing.
 * DaysFromCivil and CivilFromDays are the two directions of the calendar conversion; construction,
 * the date getters, month arithmetic and text all rest on them. The getters work the date out
 * again on each call. Parse reads the layout that ToString writes.
 */
#include "game/foundation/DateTime.h"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace Utility
{

namespace
{
// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int year, int month, int day)
{
    static constexpr int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t y = year - 1;
    // Counts the leap days of the finished years only. For 2024-03-01, y is 2023: 738395 + 505 -
    // 20 + 5 + 59 + 0 = 738944, and the leap day added below makes 738945.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + before[month - 1] + (day - 1);
    if (month > 2 && DateTime::IsLeapYear(year))
    {
        ++days;
    }
    return days;
}

struct Civil
{
    int year;
    int month;
    int day;
};

// The civil date of a day count since 0001-01-01.
Civil CivilFromDays(int64_t days)
{
    // Shift to an era calendar starting 0000-03-01 (Hinnant's algorithm).
    int64_t z = days + 306; // 0001-01-01 is day 306 after 0000-03-01
    // An era is 400 years, or 146097 days. Day counts here are not negative, so plain division
    // finds the era.
    int64_t era = z / 146097;
    auto doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days from the day of the era so that dividing by 365 gives the year of the
    // era, 0 to 399.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = static_cast<int64_t>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, which puts the leap day at the end of the year. Day 738945
    // gives era 5, doe 8766, yoe 24, doy 0 and mp 0, hence 1 March 2024.
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the shifted year that began the March before, so they need
    // one year more.
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

int64_t ClampedAdd(int64_t ticks, double delta)
{
    double result = static_cast<double>(ticks) + delta;
    // Written as a negation so that NaN also ends at MinTicks.
    if (!(result > 0))
    {
        return DateTime::MinTicks;
    }
    if (result >= static_cast<double>(DateTime::MaxTicks))
    {
        return DateTime::MaxTicks;
    }
    // The double serves only for the range test. Near present-day tick counts a double moves in
    // steps of 128, so the sum itself is done in integers to keep the exact ticks.
    return ticks + static_cast<int64_t>(delta);
}

// Ticks of 1970-01-01.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

DateTime FromTimespec(const timespec& ts, bool local)
{
    std::tm parts{};
    time_t seconds = ts.tv_sec;
    if (local)
    {
        localtime_r(&seconds, &parts);
    }
    else
    {
        gmtime_r(&seconds, &parts);
    }
    // A tm counts years from 1900 and months from 0. A leap second of 60 becomes 59, since the
    // constructor throws above that.
    DateTime whole(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                   parts.tm_sec < 60 ? parts.tm_sec : 59);
    return whole.AddTicks(ts.tv_nsec / 100);
}
} // namespace

bool DateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
    {
        throw std::out_of_range("month out of range");
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime::DateTime(int year, int month, int day) : DateTime(year, month, day, 0, 0, 0, 0)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    // The checks come first because DaysFromCivil indexes its table with month - 1. The month test
    // also stands before DaysInMonth, which throws its own error for a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
    {
        throw std::out_of_range("date-time out of range");
    }
    ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
            millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Now()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return FromTimespec(ts, true);
}

DateTime DateTime::UtcNow()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return DateTime(UnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond +
                    ts.tv_nsec / 100);
}

DateTime DateTime::UtcToLocal(DateTime utc)
{
    int64_t sinceEpoch = utc.Ticks() - UnixEpochTicks;
    int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
    int64_t rest = sinceEpoch % TimeSpan::TicksPerSecond;
    // Division rounds toward zero, but tv_nsec must not be negative. One tick before 1970 gives
    // seconds 0 and rest -1, corrected to second -1 and rest 9999999.
    if (rest < 0)
    {
        rest += TimeSpan::TicksPerSecond;
        --seconds;
    }
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>(rest * 100);
    return FromTimespec(ts, true);
}

int DateTime::Year() const
{
    return CivilFromDays(ticks / TimeSpan::TicksPerDay).year;
}

int DateTime::Month() const
{
    return CivilFromDays(ticks / TimeSpan::TicksPerDay).month;
}

int DateTime::Day() const
{
    return CivilFromDays(ticks / TimeSpan::TicksPerDay).day;
}

// Sunday is 0 and Saturday 6; day 0 gives 1.
int DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t value) const
{
    // Compares against the limit less the value, because ticks + value could overflow before it
    // was tested.
    if (value > 0 && ticks > MaxTicks - value)
    {
        return MaxValue();
    }
    if (value < 0 && ticks < MinTicks - value)
    {
        return MinValue();
    }
    return DateTime(ticks + value);
}

DateTime DateTime::AddMilliseconds(double value) const
{
    // A fraction of a tick is cut off toward zero, here and in the methods below.
    return DateTime(ClampedAdd(ticks, std::trunc(value * TimeSpan::TicksPerMillisecond)));
}

DateTime DateTime::AddSeconds(double value) const
{
    return DateTime(ClampedAdd(ticks, std::trunc(value * TimeSpan::TicksPerSecond)));
}

DateTime DateTime::AddMinutes(double value) const
{
    return DateTime(ClampedAdd(ticks, std::trunc(value * TimeSpan::TicksPerMinute)));
}

DateTime DateTime::AddHours(double value) const
{
    return DateTime(ClampedAdd(ticks, std::trunc(value * TimeSpan::TicksPerHour)));
}

DateTime DateTime::AddDays(double value) const
{
    return DateTime(ClampedAdd(ticks, std::trunc(value * TimeSpan::TicksPerDay)));
}

DateTime DateTime::AddMonths(int months) const
{
    Civil date = CivilFromDays(ticks / TimeSpan::TicksPerDay);
    // Numbers months in one run, so year changes need no special case. 2024-01-31 plus one month
    // gives 24288 + 1 = 24289, which splits into year 2024 and month 2; the day then drops from 31
    // to 29.
    int64_t index = static_cast<int64_t>(date.year) * 12 + (date.month - 1) + months;
    // Index 12 is January of year 1, and the upper limit below is December 9999.
    if (index < 12)
    {
        return MinValue();
    }
    if (index > 9999LL * 12 + 11)
    {
        return MaxValue();
    }
    int year = static_cast<int>(index / 12);
    int month = static_cast<int>(index % 12) + 1;
    int day = date.day < DaysInMonth(year, month) ? date.day : DaysInMonth(year, month);
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks % TimeSpan::TicksPerDay);
}

namespace
{
void AppendTwo(std::string& out, int value)
{
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}
} // namespace

std::string DateTime::ToString() const
{
    // Writes month/day/year and a 24-hour time, 19 characters with zero padding. Fractions of a
    // second are left out, so parsing the text back loses them.
    Civil date = CivilFromDays(ticks / TimeSpan::TicksPerDay);
    std::string out;
    out.reserve(19);
    AppendTwo(out, date.month);
    out += '/';
    AppendTwo(out, date.day);
    out += '/';
    AppendTwo(out, date.year / 100);
    AppendTwo(out, date.year % 100);
    out += ' ';
    AppendTwo(out, Hour());
    out += ':';
    AppendTwo(out, Minute());
    out += ':';
    AppendTwo(out, Second());
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    // Shared by the calls of the lambda below, each going on where the last one stopped, so the
    // fields must be read in text order.
    size_t position = 0;
    // Reads 1 to maxDigits ASCII digits (no sign, no spaces) followed by `separator` (0 for the end).
    auto number = [&](int maxDigits, char separator, int& value)
    {
        int digits = 0;
        value = 0;
        // The digit limit ends the field, and a surplus digit then fails the separator test:
        // "123/" as a month reads 12 and finds 3 instead of the slash.
        while (position < text.size() && text[position] >= '0' && text[position] <= '9' && digits < maxDigits)
        {
            value = value * 10 + (text[position] - '0');
            ++position;
            ++digits;
        }
        if (digits == 0)
        {
            return false;
        }
        if (separator == 0)
        {
            return position == text.size();
        }
        if (position >= text.size() || text[position] != separator)
        {
            return false;
        }
        ++position;
        return true;
    };
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!number(2, '/', month) || !number(2, '/', day) || !number(4, ' ', year) || !number(2, ':', hour) ||
        !number(2, ':', minute) || !number(2, 0, second))
    {
        return std::nullopt;
    }
    // Bad ranges are caught here so that the caller gets no value instead of the constructor's
    // exception. Signs were refused above, so the hour, minute and second need only upper limits.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
    {
        return std::nullopt;
    }
    return DateTime(year, month, day, hour, minute, second);
}

} // namespace Utility
