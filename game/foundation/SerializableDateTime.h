#pragma once

#include "game/foundation/DateTime.h"
#include "game/foundation/RecordFields.h"

#include <optional>
#include <string>

namespace Utility::Serialization::DateTime
{

// A saved point in time: the date-time in memory and its text copy "MM/dd/yyyy HH:mm:ss" under the
// JSON member "sv". A field that may be absent is a std::optional<SerializableDateTime>.
class SerializableDateTime
{
public:
    // The minimum date-time and an empty text.
    SerializableDateTime() = default;
    // A wrapper of the given date-time.
    SerializableDateTime(::Utility::DateTime value) : value(value) {}

    // The wrapped date-time.
    ::Utility::DateTime Value() const { return value; }
    operator ::Utility::DateTime() const { return value; }

    // An optional date-time as an optional wrapper, and back.
    static std::optional<SerializableDateTime> From(std::optional<::Utility::DateTime> value);
    static std::optional<::Utility::DateTime> ToOptional(const std::optional<SerializableDateTime>& wrapper);
    // A possibly absent wrapper as a date-time (absent is the minimum date-time).
    static ::Utility::DateTime ValueOr(const std::optional<SerializableDateTime>& wrapper);

    // The wrapped date-time moved by an amount; the wrapper does not change.
    ::Utility::DateTime Add(TimeSpan span) const { return value.Add(span); }
    ::Utility::DateTime AddTicks(int64_t amount) const { return value.AddTicks(amount); }
    ::Utility::DateTime AddMilliseconds(double amount) const { return value.AddMilliseconds(amount); }
    ::Utility::DateTime AddSeconds(double amount) const { return value.AddSeconds(amount); }
    ::Utility::DateTime AddMinutes(double amount) const { return value.AddMinutes(amount); }
    ::Utility::DateTime AddHours(double amount) const { return value.AddHours(amount); }
    ::Utility::DateTime AddDays(double amount) const { return value.AddDays(amount); }
    ::Utility::DateTime AddMonths(int amount) const { return value.AddMonths(amount); }
    ::Utility::DateTime AddYears(int amount) const { return value.AddYears(amount); }

    // Equal when both hold the same ticks.
    bool operator==(const SerializableDateTime& other) const { return value == other.value; }
    // Compares with a plain date-time by ticks.
    bool operator==(::Utility::DateTime other) const { return value == other; }
    // The date-time's text.
    std::string ToString() const { return value.ToString(); }

    // Before-write hook: the text copy takes the date-time.
    void OnBeforeSerialize();
    // After-read hook: the date-time is read from the text copy; throws when the text is not one.
    void OnAfterDeserialize();

    // The saved text (kept public for the record layer).
    std::string sv;
    RC_RECORD(SerializableDateTime, sv)

private:
    ::Utility::DateTime value;
};

// An absent wrapper equals the minimum date-time and nothing else.
bool operator==(const std::optional<SerializableDateTime>& wrapper, ::Utility::DateTime other);

} // namespace Utility::Serialization::DateTime
