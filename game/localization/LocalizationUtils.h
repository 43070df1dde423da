#pragma once

#include <functional>

namespace Engine
{
class Component;
class Node;
} // namespace Engine
#include <string>
#include <string_view>
#include <vector>

namespace QOV::Localization
{

class IFontLabel;
class ILocalizedLabel;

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

    // "Scene/Root/Child" for a node, "null" for none, "Invalid scene/..." while its scene unloads.
    static std::string GetPath(const Engine::Node* node);
    // Every component of the active scene's nodes, inactive ones included, parents first.
    static std::vector<Engine::Component*> GetAllBehavioursInScene();
    // The font labels among them.
    static std::vector<IFontLabel*> GetAllSceneFontLabels();
    // The localized labels among them.
    static std::vector<ILocalizedLabel*> GetAllSceneLocalizedLabels();
    // Runs the action (kept for callers that save an object's properties around a change).
    template <typename T, typename Action> static void CallMethodWithPropertySave(T&, Action&& action)
    {
        action();
    }
};

} // namespace QOV::Localization
