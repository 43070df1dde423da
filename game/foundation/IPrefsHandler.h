#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Utility
{

// The operations of a preference store. Values are 32-bit integers, 32-bit floats and texts; a getter
// answers its default when the key is absent or holds another type.
class IPrefsHandler
{
public:
    virtual ~IPrefsHandler() = default;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) = 0;
    virtual int32_t GetInt(std::string_view key) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual float GetFloat(std::string_view key) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual std::string GetString(std::string_view key) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Whether a text (not a value of another type) is stored under the key.
    virtual bool HasString(std::string_view key) = 0;
    // Moves the value under `from`, whatever its type, to `to`; false when there is none.
    virtual bool MoveKey(std::string_view from, std::string_view to) = 0;
    virtual void DeleteAll() = 0;
    // Flushes the store to disk; false when the flush failed (the changes stay pending).
    virtual bool Save() = 0;
};

} // namespace Utility
