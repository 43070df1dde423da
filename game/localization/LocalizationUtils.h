#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QOV::Localization
{

// The languages a system can speak, as far as the language map tells them apart.
enum class SystemLanguage
{
    Unknown,
    Other,
    English,
    Polish,
    German,
    Danish,
    Spanish,
    French,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Dutch,
    Portuguese,
    Russian,
    Thai,
    Turkish,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Vietnamese,
    Arabic
};

// Helpers of the localization service: the system language and its language id.
class LocalizationUtils
{
public:
    // The system's preferred locales, most preferred first ("ja_JP.UTF-8", "pt-BR", "zh_Hant_TW").
    using LocaleSource = std::function<std::vector<std::string>()>;

    // Replaces where the system's locales come from (the app installs the SDL one, tests a fixed
    // list); an empty source restores the default, which reads LC_ALL, LC_MESSAGES and LANG.
    static void SetLocaleSource(LocaleSource source);
    // The locale of the environment: LC_ALL, else LC_MESSAGES, else LANG.
    static std::vector<std::string> EnvironmentLocales();
    // The system's preferred locales from the current source.
    static std::vector<std::string> PreferredLocales();
    // The language of a locale code; Unknown for "", "C" and "POSIX".
    static SystemLanguage LanguageOfLocale(std::string_view locale);
    // The system's language: that of its most preferred locale.
    static SystemLanguage GetSystemLanguage();
    // The language id the map gives a system language: "xx" for Unknown, the default for a
    // language the map does not know.
    static std::string LanguageId(SystemLanguage language, const std::string& defaultLanguageId);
    // The system language's id by the map.
    static std::string GetSystemLanguageId(const std::string& defaultLanguageId);
};

} // namespace QOV::Localization
