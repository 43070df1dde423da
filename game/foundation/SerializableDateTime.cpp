/*
 * Converts between optional wrappers and optional date-times, and carries the value through
 * saving: OnBeforeSerialize renders value into sv, and OnAfterDeserialize parses sv back into
 * value.
 */
#include "game/foundation/SerializableDateTime.h"

#include <stdexcept>

namespace Utility::Serialization::DateTime
{

std::optional<SerializableDateTime> SerializableDateTime::From(std::optional<::Utility::DateTime> value)
{
    if (!value)
    {
        return std::nullopt;
    }
    return SerializableDateTime(*value);
}

std::optional<::Utility::DateTime>
SerializableDateTime::ToOptional(const std::optional<SerializableDateTime>& wrapper)
{
    if (!wrapper)
    {
        return std::nullopt;
    }
    return wrapper->value;
}

::Utility::DateTime SerializableDateTime::ValueOr(const std::optional<SerializableDateTime>& wrapper)
{
    return wrapper ? wrapper->value : ::Utility::DateTime::MinValue();
}

void SerializableDateTime::OnBeforeSerialize()
{
    sv = value.ToString();
}

void SerializableDateTime::OnAfterDeserialize()
{
    auto parsed = ::Utility::DateTime::Parse(sv);
    if (!parsed)
    {
        // Thrown before value is assigned, so the old date-time stays. RecordJson rethrows it as a
        // RecordError, to which the member path is added.
        throw std::runtime_error("not a date-time: \"" + sv.substr(0, 40) + "\"");
    }
    value = *parsed;
}

bool operator==(const std::optional<SerializableDateTime>& wrapper, ::Utility::DateTime other)
{
    // Absent becomes the minimum before comparing, so an absent wrapper and one holding MinValue
    // give the same result.
    return SerializableDateTime::ValueOr(wrapper) == other;
}

} // namespace Utility::Serialization::DateTime
