#pragma once

#include "engine/scene/Ref.h"
#include "game/foundation/DateTime.h"

#include <memory>
#include <string>

namespace Utility
{

class BufferedEvent;

// A typed value bound to one preference key. Writing stores the value and schedules one flush of the
// store in this frame's late-update step, shared by every value (a notice under the persistent root);
// where no runtime exists (tools) the store is flushed at once.
class SavingValue
{
public:
    virtual ~SavingValue() = default;
    // The preference key.
    const std::string& Key() const { return key; }

    class Bool;
    class Int;
    class String;
    class Timestamp;

protected:
    explicit SavingValue(std::string key) : key(std::move(key)) {}
    // Schedules the shared flush, creating its notice on first use.
    static void ScheduleSave();

    std::string key;

private:
    static Engine::Ref<BufferedEvent> bufferedSave;
};

// A bool stored as the text "1" or "0"; only "1" reads as true.
class SavingValue::Bool : public SavingValue
{
public:
    Bool(std::string key, bool defaultValue) : SavingValue(std::move(key)), val(defaultValue ? "1" : "0") {}
    bool Value() const;
    void SetValue(bool value);
    operator bool() const { return Value(); }

private:
    std::string val;
};

// An integer.
class SavingValue::Int : public SavingValue
{
public:
    Int(std::string key, int32_t defaultValue) : SavingValue(std::move(key)), val(defaultValue) {}
    int32_t Value() const;
    void SetValue(int32_t value);
    operator int32_t() const { return Value(); }
    // True when the value is above 0.
    bool IsPositive() const { return Value() > 0; }

private:
    int32_t val;
};

// A text.
class SavingValue::String : public SavingValue
{
public:
    String(std::string key, std::string defaultValue)
        : SavingValue(std::move(key)), val(std::move(defaultValue))
    {
    }
    std::string Value() const;
    void SetValue(const std::string& value);
    operator std::string() const { return Value(); }
    // True when the text is not empty.
    bool IsSet() const { return !Value().empty(); }

private:
    std::string val;
};

// A date-time stored as the invariant text "MM/dd/yyyy HH:mm:ss" (to the second); an unreadable
// stored text reads as the default.
class SavingValue::Timestamp : public SavingValue
{
public:
    Timestamp(std::string key, DateTime defaultValue)
        : SavingValue(std::move(key)), val(defaultValue.ToString())
    {
    }
    DateTime Value() const;
    void SetValue(DateTime value);
    operator DateTime() const { return Value(); }

private:
    std::string val;
};

} // namespace Utility
