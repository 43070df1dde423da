#pragma once

#include <string>

namespace QOV::Localization
{

// The preference store as the localization service uses it ("Lang", "ForcedEn").
class ILocalizationPrefs
{
public:
    virtual ~ILocalizationPrefs() = default;
    // The integer under the key, or the default.
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    // The text under the key, or the default.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // Stores a text under the key.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Removes the key.
    virtual void DeleteKey(const std::string& key) = 0;
    // Writes every change to disk.
    virtual void Save() = 0;
};

} // namespace QOV::Localization
