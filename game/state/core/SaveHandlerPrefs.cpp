#include "game/state/core/SaveHandlerPrefs.h"

#include "game/foundation/PrefsManager.h"
#include "game/foundation/RecordJson.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace State
{

using Utility::PrefsManager;
using Utility::Serialization::RecordJson;

namespace
{
// A key under which `text` can be kept without overwriting an earlier unreadable record (for a value
// that is no text, `text` is empty and only a free key is looked for).
std::string FreeUnreadableKey(const std::string& text)
{
    std::string key(SaveHandlerPrefs::UnreadableKey);
    for (int n = 2; PrefsManager::HasKey(key); ++n)
    {
        if (!text.empty() && PrefsManager::GetString(key) == text)
        {
            break; // the same text is kept already
        }
        key = std::string(SaveHandlerPrefs::UnreadableKey) + "." + std::to_string(n);
    }
    return key;
}

// Moves the value under `key` aside, whatever its type, so that a later write cannot replace it.
void KeepAside(std::string_view key)
{
    if (PrefsManager::HasString(key))
    {
        std::string text = PrefsManager::GetString(key);
        PrefsManager::SetString(FreeUnreadableKey(text), text);
        PrefsManager::DeleteKey(key);
    }
    else
    {
        PrefsManager::MoveKey(key, FreeUnreadableKey(""));
    }
}

// The record under `key`: nothing with an empty `error` when none is saved there; nothing with the
// reason in `error` when what is saved there does not read.
std::optional<SaveState> ReadRecord(std::string_view key, std::string& error)
{
    error.clear();
    if (!PrefsManager::HasKey(key))
    {
        return std::nullopt;
    }
    if (!PrefsManager::HasString(key))
    {
        error = "the saved value is not a text";
        return std::nullopt;
    }
    std::string text = PrefsManager::GetString(key);
    if (text.empty())
    {
        return std::nullopt;
    }
    auto read = RecordJson::TryRead<SaveState>(text, &error);
    if (!read && error.empty())
    {
        error = "the record does not read";
    }
    return read;
}
} // namespace

SaveLoadResult SaveHandlerPrefs::Load()
{
    std::string error;
    if (auto state = ReadRecord(Key, error))
    {
        return {std::make_shared<SaveState>(std::move(*state)), std::nullopt};
    }
    if (error.empty())
    {
        return {};
    }

    // Keep the unreadable record aside and take "savestate" away, so that the next write does not
    // put it under "savestate.previous" in place of the last good record.
    KeepAside(Key);
    SaveRecovery recovery;
    recovery.reason = error;
    std::shared_ptr<SaveState> state;
    std::string previousError;
    if (auto read = ReadRecord(PreviousKey, previousError))
    {
        state = std::make_shared<SaveState>(std::move(*read));
        recovery.usedPrevious = true;
        // Written back at once: a player who leaves before the next save would otherwise find no
        // record at the next start, and the fresh game's first save would replace this one.
        PrefsManager::SetString(Key, PrefsManager::GetString(PreviousKey));
    }
    else if (!previousError.empty())
    {
        // Kept aside as well: a later write would otherwise replace it.
        KeepAside(PreviousKey);
    }
    PrefsManager::Save();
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
