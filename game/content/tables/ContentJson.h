#pragma once

// The packaged form of the content tables: fields under their own names in declaration order,
// enumerations as numbers, item stacks as {"id", "amount"}, maps as {"m_keys", "m_values"}, an
// absent optional as null. Each record lists its fields once, in `VisitFields`, for both directions.

#include "game/content/tables/ItemStack.h"
#include "game/content/tables/RandomReward.h"
#include "game/foundation/EnumInfo.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Content::Json
{

using Json = nlohmann::ordered_json;
// The packaged tables are read into nlohmann's plain DOM, which parses them in two thirds of the
// ordered one's time; only the writer needs the fields in their order.
using ReadJson = nlohmann::json;

// The visitors and the two converters call each other, so they are declared before any is defined.
struct FieldWriter;
struct FieldReader;

template <typename T> Json ToJsonValue(const T& value);
template <typename T> void FromJsonValue(const ReadJson& json, T& value);

// Writes each visited field into an object.
struct FieldWriter
{
    Json& json;
    template <typename T> void operator()(std::string_view key, T& value)
    {
        // ordered_json keeps insertion order, so the order of the visit calls is the order of keys
        // in the file.
        json[std::string(key)] = ToJsonValue(value);
    }
};

// Reads each visited field from an object; a missing field throws.
struct FieldReader
{
    const ReadJson& json;
    template <typename T> void operator()(std::string_view key, T& value)
    {
        // Even an absent optional needs its key, with null as the value. Keys that are not visited
        // are ignored.
        FromJsonValue(json.at(std::string(key)), value);
    }
};

template <typename T> struct IsVector : std::false_type
{
};
template <typename T> struct IsVector<std::vector<T>> : std::true_type
{
};
template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};
template <typename T> struct IsMap : std::false_type
{
};
// Matches only maps with the default comparator and allocator; another std::map type would fall
// through to the record branch and need a VisitFields.
template <typename K, typename V> struct IsMap<std::map<K, V>> : std::true_type
{
};

template <typename T> Json ToJsonValue(const T& value)
{
    // float is tested before the general arithmetic branch, which would otherwise accept it and
    // widen it directly.
    if constexpr (std::is_same_v<T, float>)
    {
        // The shortest text that reads back as this float, so 0.99f is written 0.99 rather
        // than as the double nearest to it.
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
        double shortest = 0.0;
        std::from_chars(buffer, end, shortest);
        return Json(shortest);
    }
    else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
    {
        return Json(value);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    }
    else if constexpr (IsOptional<T>::value)
    {
        return value ? ToJsonValue(*value) : Json(nullptr);
    }
    else if constexpr (IsVector<T>::value)
    {
        Json array = Json::array();
        for (const auto& element : value)
        {
            array.push_back(ToJsonValue(element));
        }
        return array;
    }
    else if constexpr (IsMap<T>::value)
    {
        Json keys = Json::array();
        Json values = Json::array();
        // A std::map iterates in key order, so the output is stable and the arrays pair by index:
        // {a: 1, b: 2} gives keys ["a", "b"] and values [1, 2].
        for (const auto& [key, entry] : value)
        {
            keys.push_back(ToJsonValue(key));
            values.push_back(ToJsonValue(entry));
        }
        Json object = Json::object();
        object["m_keys"] = keys;
        object["m_values"] = values;
        return object;
    }
    else
    {
        Json object = Json::object();
        FieldWriter writer{object};
        // VisitFields is found through the record's namespace when the template is instantiated,
        // so records can define theirs after this header. It takes a non-const record to serve
        // both directions; the cast is sound because FieldWriter only reads the fields.
        VisitFields(writer, const_cast<T&>(value));
        return object;
    }
}

// A whole number that fits T; anything else throws (a conversion would not be defined).
template <typename T> T ReadInteger(const ReadJson& json)
{
    if (json.is_number_unsigned())
    {
        auto number = json.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        {
            throw std::out_of_range("number out of range");
        }
        return static_cast<T>(number);
    }
    if (json.is_number_integer())
    {
        auto number = json.get<int64_t>();
        if (number < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            number > static_cast<int64_t>(std::numeric_limits<T>::max()))
        {
            throw std::out_of_range("number out of range");
        }
        return static_cast<T>(number);
    }
    throw std::invalid_argument("whole number expected");
}

template <typename T> void FromJsonValue(const ReadJson& json, T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
    {
        json.get_to(value);
    }
    else if constexpr (std::is_integral_v<T>)
    {
        value = ReadInteger<T>(json);
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!json.is_number())
        {
            throw std::invalid_argument("number expected");
        }
        value = static_cast<T>(json.get<double>());
    }
    else if constexpr (std::is_enum_v<T>)
    {
        auto number = ReadInteger<std::underlying_type_t<T>>(json);
        value = static_cast<T>(number);
        if constexpr (Utility::NamedEnum<T>)
        {
            if (!Utility::IsDefined(value))
            {
                throw std::out_of_range("enum value out of range: " + std::to_string(number));
            }
        }
    }
    else if constexpr (IsOptional<T>::value)
    {
        if (json.is_null())
        {
            value.reset();
        }
        else
        {
            typename T::value_type inner{};
            FromJsonValue(json, inner);
            value = std::move(inner);
        }
    }
    else if constexpr (IsVector<T>::value)
    {
        if (!json.is_array())
        {
            throw std::invalid_argument("array expected");
        }
        value.clear();
        for (const auto& element : json)
        {
            typename T::value_type inner{};
            FromJsonValue(element, inner);
            value.push_back(std::move(inner));
        }
    }
    else if constexpr (IsMap<T>::value)
    {
        const auto& keys = json.at("m_keys");
        const auto& values = json.at("m_values");
        value.clear();
        // Mismatched arrays leave the map empty, as the saved dictionaries do.
        if (!keys.is_array() || !values.is_array() || keys.size() != values.size())
        {
            return;
        }
        for (size_t i = 0; i < keys.size(); ++i)
        {
            typename T::key_type key{};
            typename T::mapped_type entry{};
            FromJsonValue(keys[i], key);
            FromJsonValue(values[i], entry);
            value[key] = std::move(entry);
        }
    }
    else
    {
        if (!json.is_object())
        {
            throw std::invalid_argument("object expected");
        }
        FieldReader reader{json};
        VisitFields(reader, value);
    }
}

// The compact text of a table's fields.
template <typename Visit> std::string WriteTable(Visit&& visit)
{
    Json object = Json::object();
    FieldWriter writer{object};
    visit(writer);
    return object.dump();
}

// Reads a table's fields from text; false when the text does not read as the table.
template <typename Visit> bool ReadTable(std::string_view text, Visit&& visit)
{
    try
    {
        ReadJson object = ReadJson::parse(text);
        if (!object.is_object())
        {
            return false;
        }
        FieldReader reader{object};
        visit(reader);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace Content::Json

namespace Content::Common
{

// Defined in the record's own namespace so that the unqualified calls in the converters find it.
template <typename V> void VisitFields(V& visit, ItemStack& stack)
{
    visit("id", stack.id);
    visit("amount", stack.amount);
}

template <typename V> void VisitFields(V& visit, RandomReward& reward)
{
    visit("visibleItem", reward.visibleItem);
    visit("possibleValues", reward.possibleValues);
}

} // namespace Content::Common
