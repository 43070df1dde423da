#pragma once

#include "game/localization/CustomFontKeeper.h"
#include "game/localization/IFontSource.h"
#include "game/localization/ILocalizationPrefs.h"
#include "game/localization/LocalizationSettings.h"
#include "game/localization/LocalizedText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QOV::Localization
{

// Turns text ids into the strings of the current language and owns the language's fonts. A static
// service that starts itself on first use; it logs expected failures and never throws.
class LocalizationManager
{
public:
    static constexpr const char* PrefsKey = "Lang";
    static constexpr const char* ForcedPrefsKey = "ForcedEn";
    static constexpr const char* DefaultLangId = "en";
    static constexpr const char* DefaultLangResourceName = "main";
    static constexpr const char* TranslationsPath = "Languages";
    static constexpr const char* SettingsPath = "LocalizationSettings";
    static constexpr const char* LangResourceNamePrefix = "langres-";
    static constexpr const char* NoStringPlaceholder = "#ARGH";
    static constexpr const char* InvalidFormatPlaceholder = "#FOARGH";

    // The outcome of making sure a language resource is loaded.
    enum class LanguageLoadResult
    {
        None = 0,
        StayedSame = 1,
        LoadedNew = 2,
        Error = 3
    };

    // What the service reads from the outside; an empty member keeps the default (resources
    // under the resource folder as "<name>.json", the game's preference store, fonts through fontconfig).
    struct Environment
    {
        std::function<std::optional<std::string>(const std::string& resourceName)> readResource;
        std::shared_ptr<ILocalizationPrefs> prefs;
        std::shared_ptr<IFontSource> fonts;
    };

    // Replaces what the service reads from and puts it back to its state before first use.
    static void Configure(Environment environment);

    // The language being shown.
    static std::string CurrentLangId();
    // The system language's id by the language map.
    static std::string SystemLangId();
    // The plain-text font of the current language, or none.
    static FontRef CurrentFont();
    // The text of the id; a missing id gives MissingId(id).
    static std::string GetText(const std::string& id);
    // The text of the id formatted with the arguments; "#FOARGH" when that fails.
    static std::string GetText(const std::string& id, const std::vector<std::string>& args);
    // The entry of the id with its size factor, or none (raising the missing-id event).
    static const LocalizedText* Get(const std::string& id);
    // What a missing id shows: the id itself when the settings ask for it, else "#ARGH".
    static std::string MissingId(const std::string& id);
    // Whether the table has the id (no event, no log).
    static bool Has(const std::string& id);
    // Whether the settings define a language with that id.
    static bool HasLanguage(const std::string& langId);
    // The ids of the defined languages, in order.
    static std::vector<std::string> GetAllDefinedLanguages();
    // Shows a language (an undefined one falls back to "en") and stores the player's choice.
    static void SwitchTo(const std::string& langId);
    // Makes a defined language the player's choice.
    static void ForceLanguage(const std::string& langId);
    // Drops the player's choice and follows the configured source.
    static void ClearForcedLanguage();
    // Whether the player's choice is "en".
    [[deprecated("Use ForceLanguage or set default lang in settings")]] static bool ForceEnglish();
    // Setting true makes "en" the player's choice; false changes nothing.
    [[deprecated("Use ForceLanguage or set default lang in settings")]] static void
    SetForceEnglish(bool value);
    // Refreshes every font label in the active scene.
    static void ForceRefreshLabels();
    // The registered keeper of that name, or none.
    static Support::CustomFontKeeper* GetFontKeeper(const std::string& name);
    // The registered keeper of that name as a given keeper class, or none.
    template <typename T> static T* GetFontKeeper(const std::string& name)
    {
        return dynamic_cast<T*>(GetFontKeeper(name));
    }
    // The log tag.
    static std::string GetTag() { return "[LocalizationManager] "; }
    // Calls the handler with the id on every lookup of a missing id; returns a handle for Unsubscribe.
    static int SubscribeMissingId(std::function<void(const std::string&)> handler);
    // Stops a handler.
    static void UnsubscribeMissingId(int handle);

    // The font source fonts are created from (used by the font keepers).
    static IFontSource* Fonts();
    // The settings, or none when they could not be loaded.
    static const LocalizationSettings* Settings();

private:
    static void EnsureStarted();
    static void Initialize();
    static void LoadPlayerChoice();
    static void RefreshLanguage();
    static void SwitchLanguage(std::string langId);
    static void LoadLang(const std::string& langId);
    static LanguageLoadResult EnsureResource(const std::string& resourceId);
    static void FillTable();
    static void UnloadFonts();
    static void LoadFonts();
    static FontRef FindPlainFont(const std::string& fontName);
    static void SaveChoice();
};

} // namespace QOV::Localization
