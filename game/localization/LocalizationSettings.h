#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QOV::Localization
{

// The localization settings asset: the languages that exist, where the language comes from and
// how fonts are found.
class LocalizationSettings
{
public:
    // Where the language comes from when the player chose none.
    enum class LanguageSource
    {
        System = 0,
        App = 1
    };

    // A defined language and the id of its resource ("langres-" + resourceId).
    struct Language
    {
        std::string id;
        std::string resourceId;
        std::string rawFileName;
    };

    // A set of name parts an installed font's name must all contain.
    struct OSFontLocator
    {
        std::string debugName;
        std::vector<std::string> requiredNameParts;
    };

    // A font a language resource can name, found among the installed fonts by its locators.
    struct OSFontDefinition
    {
        std::string name;
        int size = 0;
        std::vector<OSFontLocator> locators;
    };

    // Where the font of a custom font keeper lies for a font name.
    struct CustomFontLocator
    {
        std::string keeperName;
        std::string fontName;
        std::string fontPath;
    };

    bool useFallbackLanguage = false;
    std::string fallbackLanguage = "en";
    bool showIdForMissingId = false;
    std::vector<Language> languages = DefaultLanguages();
    std::string rawTranslationsPath = "Assets/QOV/Localization/RawTranslations/";
    LanguageSource languageSource = LanguageSource::System;
    std::string appLanguageId = "en";
    std::vector<OSFontDefinition> osFonts;
    std::vector<CustomFontLocator> customFonts;
    std::vector<std::string> customKeepers;

    // The ids of the defined languages, in order.
    const std::vector<std::string>& AllDefinedLanguages() const;
    // The defined language with this id, or none.
    const Language* FindLanguage(std::string_view id) const;

    // The seventeen languages a new settings asset defines.
    static std::vector<Language> DefaultLanguages();
    // Reads the asset from JSON; absent fields keep their defaults. Nothing, with `error` set, when
    // the text is not JSON or a field has the wrong shape.
    static std::optional<LocalizationSettings> FromJson(std::string_view json, std::string& error);

private:
    mutable std::vector<std::string> allDefinedLanguages;
};

} // namespace QOV::Localization
