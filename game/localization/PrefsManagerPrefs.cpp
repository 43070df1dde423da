/*
 * Passes the localization service's preference calls straight to the static Utility::PrefsManager
 * with the same arguments. The adapter holds no state and caches nothing, and its SetString and
 * DeleteKey do not call Save, which remains a separate step for the caller.
 */
#include "game/localization/PrefsManagerPrefs.h"

#include "game/foundation/PrefsManager.h"

namespace QOV::Localization
{

int PrefsManagerPrefs::GetInt(const std::string& key, int defaultValue)
{
    return Utility::PrefsManager::GetInt(key, defaultValue);
}

std::string PrefsManagerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return Utility::PrefsManager::GetString(key, defaultValue);
}

void PrefsManagerPrefs::SetString(const std::string& key, const std::string& value)
{
    Utility::PrefsManager::SetString(key, value);
}

void PrefsManagerPrefs::DeleteKey(const std::string& key)
{
    Utility::PrefsManager::DeleteKey(key);
}

void PrefsManagerPrefs::Save()
{
    Utility::PrefsManager::Save();
}

} // namespace QOV::Localization
