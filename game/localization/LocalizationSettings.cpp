/*
 * Parses the localization settings from JSON and answers which languages they define. FromJson
 * starts from an object with default values and overwrites what the text provides, using small
 * helpers that throw when a field has the wrong shape. It catches those exceptions itself and
 * turns them into an error text, so a caller gets either complete settings or none.
 */
#include "game/localization/LocalizationSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace QOV::Localization
{

namespace
{
using Json = nlohmann::json;

// Reads `key` into `out` when present; a value of the wrong type throws with the field's name.
template <typename T> void Read(const Json& object, const char* key, T& out)
{
    // An absent key leaves the target untouched, which is how defaults survive.
    auto it = object.find(key);
    if (it == object.end())
    {
        return;
    }
    try
    {
        out = it->get<T>();
    }
    catch (const Json::exception&)
    {
        throw std::runtime_error(std::string("field \"") + key + "\" has the wrong type");
    }
}

// An absent list counts as empty, but a value of another kind, null included, is an error. The
// empty list is static because a reference to it is returned.
const Json& List(const Json& object, const char* key)
{
    static const Json empty = Json::array();
    auto it = object.find(key);
    if (it == object.end())
    {
        return empty;
    }
    if (!it->is_array())
    {
        throw std::runtime_error(std::string("field \"") + key + "\" is not a list");
    }
    return *it;
}

// Looking up a key in a JSON value that is not an object finds nothing, so without this check an
// entry such as "en" in place of an object would pass as one with default fields.
const Json& Entry(const Json& entry, const char* key)
{
    if (!entry.is_object())
    {
        throw std::runtime_error(std::string("an entry of \"") + key + "\" is not an object");
    }
    return entry;
}
} // namespace

const std::vector<std::string>& LocalizationSettings::AllDefinedLanguages() const
{
    // The cache is rebuilt whenever its count no longer matches the languages.
    if (allDefinedLanguages.size() != languages.size())
    {
        allDefinedLanguages.clear();
        for (const auto& language : languages)
        {
            allDefinedLanguages.push_back(language.id);
        }
    }
    return allDefinedLanguages;
}

// Compares exactly, so "EN" does not find "en", and the first of two equal ids wins. The pointer
// leads into the languages list and is valid while that list is unchanged.
const LocalizationSettings::Language* LocalizationSettings::FindLanguage(std::string_view id) const
{
    for (const auto& language : languages)
    {
        if (language.id == id)
        {
            return &language;
        }
    }
    return nullptr;
}

std::vector<LocalizationSettings::Language> LocalizationSettings::DefaultLanguages()
{
    std::vector<Language> languages;
    for (const char* id : {"en", "pl", "es", "id", "th", "pt", "vi", "it", "fr", "zh-CHT", "de", "tr", "ja",
                           "ko", "ru", "hu", "nl"})
    {
        // Id, resource id and raw file name are all the same here, so "pl" is read from the
        // resource "langres-pl".
        languages.push_back({id, id, id});
    }
    return languages;
}

std::optional<LocalizationSettings> LocalizationSettings::FromJson(std::string_view json, std::string& error)
{
    // The last argument turns off parse exceptions; bad text gives a discarded value instead,
    // which is checked next.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    LocalizationSettings settings;
    try
    {
        Read(root, "useFallbackLanguage", settings.useFallbackLanguage);
        Read(root, "fallbackLanguage", settings.fallbackLanguage);
        Read(root, "showIdForMissingId", settings.showIdForMissingId);
        Read(root, "rawTranslationsPath", settings.rawTranslationsPath);
        Read(root, "appLanguageId", settings.appLanguageId);
        // Read as a number and checked before the cast, so the enum holds only its two values.
        // Starting from the current value keeps the default when the field is absent.
        int source = static_cast<int>(settings.languageSource);
        Read(root, "languageSource", source);
        if (source != 0 && source != 1)
        {
            throw std::runtime_error("field \"languageSource\" is neither 0 nor 1");
        }
        settings.languageSource = static_cast<LanguageSource>(source);
        if (root.contains("languages"))
        {
            // A given list replaces the seventeen defaults instead of adding to them, and an empty
            // list leaves no language at all.
            settings.languages.clear();
            for (const auto& entry : List(root, "languages"))
            {
                Language language;
                // Entry checks the shape once; the reads after it can then use the entry directly.
                Read(Entry(entry, "languages"), "id", language.id);
                Read(entry, "resourceId", language.resourceId);
                Read(entry, "rawFileName", language.rawFileName);
                settings.languages.push_back(std::move(language));
            }
        }
        for (const auto& entry : List(root, "osFonts"))
        {
            OSFontDefinition font;
            Read(Entry(entry, "osFonts"), "name", font.name);
            Read(entry, "size", font.size);
            // The order of the locators is kept and matters, since the font search takes the first
            // one that matches.
            for (const auto& locatorEntry : List(entry, "locators"))
            {
                OSFontLocator locator;
                Read(Entry(locatorEntry, "locators"), "debugName", locator.debugName);
                Read(locatorEntry, "requiredNameParts", locator.requiredNameParts);
                font.locators.push_back(std::move(locator));
            }
            settings.osFonts.push_back(std::move(font));
        }
        for (const auto& entry : List(root, "customFonts"))
        {
            CustomFontLocator locator;
            Read(Entry(entry, "customFonts"), "keeperName", locator.keeperName);
            Read(entry, "fontName", locator.fontName);
            Read(entry, "fontPath", locator.fontPath);
            settings.customFonts.push_back(std::move(locator));
        }
        Read(root, "customKeepers", settings.customKeepers);
    }
    catch (const std::exception& exception)
    {
        // The partly filled settings are dropped here, so one wrong field rejects the whole text.
        error = exception.what();
        return std::nullopt;
    }
    return settings;
}

} // namespace QOV::Localization
