#pragma once

#include "game/foundation/RecordFields.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Utility::Serialization
{

// A saved text that does not read as the record asked for; the message names the member path.
class RecordError : public std::runtime_error
{
public:
    // An error of the member at `path` ("items[2].when"; empty for the whole text).
    explicit RecordError(std::string reason, std::string path = {})
        : std::runtime_error(path.empty() ? reason : path + ": " + reason), reason(std::move(reason)),
          path(std::move(path))
    {
    }
    // What is wrong, without the path.
    const std::string& Reason() const { return reason; }
    // Where it is wrong.
    const std::string& Path() const { return path; }
    // The path of a member or element in front of an inner path.
    static std::string Join(std::string_view outer, const std::string& inner)
    {
        if (inner.empty())
        {
            return std::string(outer);
        }
        return std::string(outer) + (inner[0] == '[' ? "" : ".") + inner;
    }

private:
    std::string reason;
    std::string path;
};

// The JSON form of records. Writing: one compact object per record, persisted fields in declaration
// order, enumerations as numbers, absent texts as "", absent lists as [], an absent nested record as a
// whole object of its type. Reading: unknown members are ignored, a missing member gives the field its
// zero value. The before-write and after-read hooks run on every nested record.
//
//   struct HeroRecord
//   {
//       std::string id;
//       int level = 0;
//       std::optional<SerializableDateTime> unlockedAt;   // may be absent
//       RC_RECORD(HeroRecord, id, level, unlockedAt)
//   };
//   struct HeroState { std::vector<HeroRecord> heroes; RC_RECORD(HeroState, heroes) };
//
//   std::string text = RecordJson::Write(state);          // {"heroes":[{"id":"knight",...}]}
//   HeroState back = RecordJson::Read<HeroState>(text);   // throws RecordError with the member path
//
// Field types: bool, integers, float, double, enums, std::string, std::vector of any field type,
// records, and std::optional, std::shared_ptr or std::unique_ptr of a record (absent until read).
class RecordJson
{
public:
    // The compact JSON of a record (its hooks may update their saved copies, hence the reference).
    template <Record T> static std::string Write(T& record)
    {
        std::string out;
        out.reserve(256);
        WriteValue(out, record);
        return out;
    }

    // Reads a record from JSON text; throws RecordError when the text is not such a record.
    template <Record T> static T Read(std::string_view text)
    {
        T record{};
        ReadInto(ParseDocument(text), record, Mode::Replace);
        return record;
    }

    // Reads a record from a parsed document; throws RecordError as Read.
    template <Record T> static T ReadDocument(const nlohmann::json& document)
    {
        T record{};
        ReadInto(document, record, Mode::Replace);
        return record;
    }

    // Reads a record, or nothing when the text is not such a record (the reason goes to `error`).
    template <Record T> static std::optional<T> TryRead(std::string_view text, std::string* error = nullptr)
    {
        try
        {
            return Read<T>(text);
        }
        catch (const RecordError& e)
        {
            if (error)
            {
                *error = e.what();
            }
            return std::nullopt;
        }
    }

    // Overlays the members present in the text onto the record; members it lacks keep their values.
    template <Record T> static void Overlay(std::string_view text, T& record)
    {
        ReadInto(ParseDocument(text), record, Mode::Overlay);
    }

    // The zero value of a field type: 0, false, "", an empty list, no record, a record of zero fields.
    template <class T> static T ZeroValue()
    {
        if constexpr (Record<T>)
        {
            T record{};
            std::apply([&](const auto&... field)
                       { ((record.*(field.member) = ZeroValue<MemberOf<decltype(field)>>()), ...); },
                       T::RecordFields());
            return record;
        }
        else if constexpr (std::is_enum_v<T>)
        {
            return static_cast<T>(0);
        }
        else
        {
            return T{};
        }
    }

    // Parses JSON text; throws RecordError when it is not JSON.
    static nlohmann::json ParseDocument(std::string_view text);
    // Appends a JSON string literal; invalid UTF-8 becomes U+FFFD so that every written text reads.
    static void AppendString(std::string& out, std::string_view text);
    // Appends a floating-point number in its shortest round-trip form (0 for a non-finite value).
    static void AppendFloat(std::string& out, double value, bool singlePrecision);
    // Appends an integer.
    static void AppendInteger(std::string& out, int64_t value);
    // Appends an unsigned integer.
    static void AppendUnsigned(std::string& out, uint64_t value);

private:
    enum class Mode
    {
        Replace,
        Overlay,
    };

    template <class Field> using MemberOf = typename std::remove_cvref_t<Field>::MemberType;

    template <class T> struct Traits
    {
        static constexpr bool isOptional = false;
        static constexpr bool isPointer = false;
        static constexpr bool isVector = false;
    };
    template <class T> struct Traits<std::optional<T>>
    {
        using Inner = T;
        static constexpr bool isOptional = true;
        static constexpr bool isPointer = false;
        static constexpr bool isVector = false;
    };
    template <class T> struct Traits<std::shared_ptr<T>>
    {
        using Inner = T;
        static constexpr bool isOptional = false;
        static constexpr bool isPointer = true;
        static constexpr bool isVector = false;
        static std::shared_ptr<T> Make() { return std::make_shared<T>(); }
    };
    template <class T> struct Traits<std::unique_ptr<T>>
    {
        using Inner = T;
        static constexpr bool isOptional = false;
        static constexpr bool isPointer = true;
        static constexpr bool isVector = false;
        static std::unique_ptr<T> Make() { return std::make_unique<T>(); }
    };
    template <class T, class A> struct Traits<std::vector<T, A>>
    {
        using Inner = T;
        static constexpr bool isOptional = false;
        static constexpr bool isPointer = false;
        static constexpr bool isVector = true;
    };

    template <class T> static void WriteValue(std::string& out, T& value)
    {
        using Tr = Traits<T>;
        if constexpr (std::is_same_v<T, bool>)
        {
            out += value ? "true" : "false";
        }
        else if constexpr (std::is_enum_v<T>)
        {
            auto raw = static_cast<std::underlying_type_t<T>>(value);
            WriteValue(out, raw);
        }
        else if constexpr (std::is_integral_v<T>)
        {
            if constexpr (std::is_signed_v<T>)
            {
                AppendInteger(out, static_cast<int64_t>(value));
            }
            else
            {
                AppendUnsigned(out, static_cast<uint64_t>(value));
            }
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            AppendFloat(out, static_cast<double>(value), std::is_same_v<T, float>);
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            AppendString(out, value);
        }
        else if constexpr (Tr::isOptional || Tr::isPointer)
        {
            if (value)
            {
                WriteValue(out, *value);
            }
            else
            {
                // An absent value is written as a fresh one of its type, hooks included, so that
                // the text always reads back with every nested record present.
                typename Tr::Inner fresh{};
                WriteValue(out, fresh);
            }
        }
        else if constexpr (Tr::isVector)
        {
            out += '[';
            bool first = true;
            for (auto& element : value)
            {
                if (!first)
                {
                    out += ',';
                }
                first = false;
                if constexpr (std::is_same_v<typename Tr::Inner, bool>)
                {
                    bool copy = element;
                    WriteValue(out, copy);
                }
                else
                {
                    WriteValue(out, element);
                }
            }
            out += ']';
        }
        else if constexpr (Record<T>)
        {
            if constexpr (HasBeforeWrite<T>)
            {
                value.OnBeforeSerialize();
            }
            out += '{';
            bool first = true;
            std::apply(
                [&](const auto&... field)
                {
                    ((out += (first ? "" : ","), first = false, AppendString(out, field.name), out += ':',
                      WriteValue(out, value.*(field.member))),
                     ...);
                },
                T::RecordFields());
            out += '}';
        }
        else
        {
            static_assert(sizeof(T) == 0, "type is not a record field type");
        }
    }

    template <Record T> static void ReadInto(const nlohmann::json& json, T& record, Mode mode)
    {
        if (!json.is_object())
        {
            throw RecordError("expected an object");
        }
        std::apply([&](const auto&... field)
                   { (ReadField(json, record.*(field.member), field.name, mode), ...); },
                   T::RecordFields());
        if constexpr (HasAfterRead<T>)
        {
            try
            {
                record.OnAfterDeserialize();
            }
            catch (const RecordError&)
            {
                throw;
            }
            catch (const std::exception& e)
            {
                throw RecordError(e.what());
            }
        }
    }

    template <class F>
    static void ReadField(const nlohmann::json& json, F& field, std::string_view name, Mode mode)
    {
        auto it = json.find(name);
        if (it == json.end())
        {
            if (mode == Mode::Replace)
            {
                field = ZeroValue<F>();
            }
            return;
        }
        try
        {
            ReadValue(*it, field, mode);
        }
        catch (const RecordError& e)
        {
            throw RecordError(e.Reason(), RecordError::Join(name, e.Path()));
        }
    }

    template <class T> static void ReadValue(const nlohmann::json& json, T& value, Mode mode)
    {
        using Tr = Traits<T>;
        if (json.is_null())
        {
            // null reads as the zero value of any field type.
            value = ZeroValue<T>();
            return;
        }
        if constexpr (std::is_same_v<T, bool>)
        {
            if (!json.is_boolean())
            {
                throw RecordError("expected true or false");
            }
            value = json.get<bool>();
        }
        else if constexpr (std::is_enum_v<T>)
        {
            std::underlying_type_t<T> raw{};
            ReadValue(json, raw, mode);
            value = static_cast<T>(raw);
        }
        else if constexpr (std::is_integral_v<T>)
        {
            value = ReadIntegral<T>(json);
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            if (!json.is_number())
            {
                throw RecordError("expected a number");
            }
            double raw = json.get<double>();
            if (raw > static_cast<double>(std::numeric_limits<T>::max()) ||
                raw < -static_cast<double>(std::numeric_limits<T>::max()))
            {
                throw RecordError("number out of range");
            }
            value = static_cast<T>(raw);
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            if (!json.is_string())
            {
                throw RecordError("expected a text");
            }
            value = json.get_ref<const std::string&>();
        }
        else if constexpr (Tr::isOptional)
        {
            if (!value || mode == Mode::Replace)
            {
                value.emplace();
            }
            ReadValue(json, *value, mode);
        }
        else if constexpr (Tr::isPointer)
        {
            if (!value || mode == Mode::Replace)
            {
                value = Tr::Make();
            }
            ReadValue(json, *value, mode);
        }
        else if constexpr (Tr::isVector)
        {
            if (!json.is_array())
            {
                throw RecordError("expected a list");
            }
            T result;
            result.resize(json.size());
            for (size_t i = 0; i < json.size(); ++i)
            {
                try
                {
                    if constexpr (std::is_same_v<typename Tr::Inner, bool>)
                    {
                        bool element = false;
                        ReadValue(json[i], element, Mode::Replace);
                        result[i] = element;
                    }
                    else
                    {
                        ReadValue(json[i], result[i], Mode::Replace);
                    }
                }
                catch (const RecordError& e)
                {
                    throw RecordError(e.Reason(), RecordError::Join("[" + std::to_string(i) + "]", e.Path()));
                }
            }
            value = std::move(result);
        }
        else if constexpr (Record<T>)
        {
            ReadInto(json, value, mode);
        }
        else
        {
            static_assert(sizeof(T) == 0, "type is not a record field type");
        }
    }

    template <class T> static T ReadIntegral(const nlohmann::json& json)
    {
        if (json.is_number_integer() && !json.is_number_unsigned())
        {
            auto raw = json.get<int64_t>();
            if (raw < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (raw > 0 &&
                 static_cast<uint64_t>(raw) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
            {
                throw RecordError("number out of range");
            }
            return static_cast<T>(raw);
        }
        if (json.is_number_unsigned())
        {
            auto raw = json.get<uint64_t>();
            if (raw > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            {
                throw RecordError("number out of range");
            }
            return static_cast<T>(raw);
        }
        if (json.is_number_float())
        {
            // A whole number written with a fraction part ("3.0") is accepted; anything else is not.
            double raw = json.get<double>();
            if (raw != raw || raw < static_cast<double>(std::numeric_limits<T>::min()) ||
                raw > static_cast<double>(std::numeric_limits<T>::max()) ||
                static_cast<double>(static_cast<T>(raw)) != raw)
            {
                throw RecordError("expected a whole number");
            }
            return static_cast<T>(raw);
        }
        throw RecordError("expected a number");
    }
};

} // namespace Utility::Serialization
