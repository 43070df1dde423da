#include "game/state/core/SaveHandlerPrefs.h"

#include "game/foundation/PrefsManager.h"
#include "game/foundation/RecordJson.h"

#include <stdexcept>

namespace State
{

using Utility::PrefsManager;
using Utility::Serialization::RecordJson;

namespace
{
// A key under which `text` can be kept without overwriting an earlier unreadable record.
std::string FreeUnreadableKey(const std::string& text)
{
    std::string key(SaveHandlerPrefs::UnreadableKey);
    for (int n = 2; PrefsManager::HasKey(key); ++n)
    {
        if (PrefsManager::GetString(key) == text)
        {
            break; // the same text is kept already
        }
        key = std::string(SaveHandlerPrefs::UnreadableKey) + "." + std::to_string(n);
    }
    return key;
}
} // namespace

SaveLoadResult SaveHandlerPrefs::Load()
{
    std::string text = PrefsManager::GetString(Key);
    if (text.empty())
    {
        return {};
    }
    std::string error;
    if (auto state = RecordJson::TryRead<SaveState>(text, &error))
    {
        return {std::make_shared<SaveState>(std::move(*state)), std::nullopt};
    }

    // Keep the unreadable record aside and take "savestate" away, so that the next write does not
    // put it under "savestate.previous" in place of the last good record.
    PrefsManager::SetString(FreeUnreadableKey(text), text);
    PrefsManager::DeleteKey(Key);
    PrefsManager::Save();

    SaveRecovery recovery;
    recovery.reason = error;
    std::shared_ptr<SaveState> state;
    std::string previous = PrefsManager::GetString(PreviousKey);
    if (!previous.empty())
    {
        if (auto read = RecordJson::TryRead<SaveState>(previous))
        {
            state = std::make_shared<SaveState>(std::move(*read));
            recovery.usedPrevious = true;
        }
        else
        {
            // Kept aside as well: a later write would otherwise replace it.
            PrefsManager::SetString(FreeUnreadableKey(previous), previous);
            PrefsManager::DeleteKey(PreviousKey);
            PrefsManager::Save();
        }
    }
    recovery.textId = std::string(recovery.usedPrevious ? TextRecoveredPrevious : TextRecoveredFresh);
    return {state, recovery};
}

void SaveHandlerPrefs::Save(SaveState& state)
{
    std::string text = RecordJson::Write(state);
    std::string replaced = PrefsManager::GetString(Key);
    if (!replaced.empty() && replaced != text)
    {
        PrefsManager::SetString(PreviousKey, replaced);
    }
    PrefsManager::SetString(Key, text);
    if (!PrefsManager::Save())
    {
        throw std::runtime_error("the saved game could not be written to the preference store");
    }
}

} // namespace State
