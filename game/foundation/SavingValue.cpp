/*
 * Typed reads and writes go to PrefsManager under the value's key, with val passed as the default
 * of each read. Every SetValue stores first and then calls ScheduleSave, so the flush, immediate
 * or deferred, includes the new value.
 */
#include "game/foundation/SavingValue.h"

#include "engine/scene/Runtime.h"
#include "game/foundation/BufferedEvent.h"
#include "game/foundation/PersistentAnchor.h"
#include "game/foundation/PrefsManager.h"

namespace Utility
{

Engine::Ref<BufferedEvent> SavingValue::bufferedSave;

void SavingValue::ScheduleSave()
{
    if (Engine::Runtime::Current() == nullptr)
    {
        PrefsManager::Save();
        return;
    }
    if (!bufferedSave)
    {
        bufferedSave =
            &BufferedEvent::Create(PersistentAnchor::Get(), "SavingValue", [] { PrefsManager::Save(); });
    }
    bufferedSave->ScheduleCall();
}

bool SavingValue::Bool::Value() const
{
    // The default is itself "1" or "0", so it passes through the same comparison as a stored text;
    // a stored "true" reads as false.
    return PrefsManager::GetString(key, val) == "1";
}

void SavingValue::Bool::SetValue(bool value)
{
    PrefsManager::SetString(key, value ? "1" : "0");
    ScheduleSave();
}

int32_t SavingValue::Int::Value() const
{
    return PrefsManager::GetInt(key, val);
}

void SavingValue::Int::SetValue(int32_t value)
{
    PrefsManager::SetInt(key, value);
    ScheduleSave();
}

std::string SavingValue::String::Value() const
{
    return PrefsManager::GetString(key, val);
}

void SavingValue::String::SetValue(const std::string& value)
{
    PrefsManager::SetString(key, value);
    ScheduleSave();
}

DateTime SavingValue::Timestamp::Value() const
{
    auto parsed = DateTime::Parse(PrefsManager::GetString(key, val));
    if (!parsed)
    {
        // GetString already covers a missing key by returning val; this second parse covers a
        // stored text that is not a date-time. DateTime() remains only when val does not parse
        // either.
        parsed = DateTime::Parse(val);
    }
    return parsed.value_or(DateTime());
}

void SavingValue::Timestamp::SetValue(DateTime value)
{
    PrefsManager::SetString(key, value.ToString());
    ScheduleSave();
}

} // namespace Utility
