#pragma once

#include "game/localization/ILocalizationPrefs.h"

namespace QOV::Localization
{

// The game's preference store (Utility::PrefsManager) as the localization service reads it.
class PrefsManagerPrefs final : public ILocalizationPrefs
{
public:
    int GetInt(const std::string& key, int defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override;
};

} // namespace QOV::Localization
