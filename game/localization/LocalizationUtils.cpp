/*
 * Works out the system language from locale codes and collects labels from the active scene. A
 * locale comes from a replaceable source or from the environment variables, is split into parts,
 * mapped to a SystemLanguage and from there to a language id. The scene functions walk the node
 * tree and keep the components that implement a wanted label interface.
 */
#include "game/localization/LocalizationUtils.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/localization/IFontLabel.h"
#include "game/localization/ILocalizedLabel.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace QOV::Localization
{

namespace
{
// An empty function means that no source was set, and PreferredLocales then reads the environment.
LocalizationUtils::LocaleSource& Source()
{
    static LocalizationUtils::LocaleSource source;
    return source;
}

} // namespace

// Gives at most one locale. A variable that is set but empty is passed over, so with an empty
// LC_ALL and LANG set to "de_DE.UTF-8" the result is "de_DE.UTF-8".
std::vector<std::string> LocalizationUtils::EnvironmentLocales()
{
    // The variables in the order the C library gives them precedence for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value && *value)
        {
            return {value};
        }
    }
    return {};
}

namespace
{
std::string Lower(std::string_view text)
{
    std::string out;
    for (char c : text)
    {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char above 127 can have.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

// The parts of a locale code: "zh_Hant_TW.UTF-8@x" gives "zh", "hant", "tw".
std::vector<std::string> Parts(std::string_view locale)
{
    // Without "." or "@" the position is npos, and substr then keeps the whole text.
    size_t end = locale.find_first_of(".@");
    locale = locale.substr(0, end);
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is stored too: "pt_BR" gives "pt" at 2 and
    // "br" at 5. An empty locale gives a single empty part.
    for (size_t i = 0; i <= locale.size(); ++i)
    {
        if (i == locale.size() || locale[i] == '_' || locale[i] == '-')
        {
            parts.push_back(Lower(locale.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}
} // namespace

void LocalizationUtils::SetLocaleSource(LocaleSource source)
{
    Source() = std::move(source);
}

// Asked afresh on each call, so a change of source takes effect at the next lookup.
std::vector<std::string> LocalizationUtils::PreferredLocales()
{
    return Source() ? Source()() : EnvironmentLocales();
}

// Unknown means that the locale names no language, Other that it names one absent from the table.
// LanguageId treats the two differently.
SystemLanguage LocalizationUtils::LanguageOfLocale(std::string_view locale)
{
    auto parts = Parts(locale);
    // "C.UTF-8" arrives here as "c", since Parts cuts the encoding and lowers the case.
    if (parts.empty() || parts[0].empty() || parts[0] == "c" || parts[0] == "posix")
    {
        return SystemLanguage::Unknown;
    }
    // Both "id" and "in" stand for Indonesian, because "in" is its older language code.
    static const std::map<std::string, SystemLanguage> languages = {
        {"en", SystemLanguage::English},    {"pl", SystemLanguage::Polish},
        {"de", SystemLanguage::German},     {"da", SystemLanguage::Danish},
        {"es", SystemLanguage::Spanish},    {"fr", SystemLanguage::French},
        {"hu", SystemLanguage::Hungarian},  {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"nl", SystemLanguage::Dutch},      {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},    {"vi", SystemLanguage::Vietnamese},
        {"ar", SystemLanguage::Arabic},
    };
    if (parts[0] == "zh")
    {
        // The first part that settles the script decides, reading from the left: "zh_Hant_CN" is
        // traditional because "hant" comes before "cn". A bare "zh" stays plain Chinese.
        for (size_t i = 1; i < parts.size(); ++i)
        {
            const auto& part = parts[i];
            if (part == "hant" || part == "tw" || part == "hk" || part == "mo" || part == "cht")
            {
                return SystemLanguage::ChineseTraditional;
            }
            if (part == "hans" || part == "cn" || part == "sg" || part == "chs")
            {
                return SystemLanguage::ChineseSimplified;
            }
        }
        return SystemLanguage::Chinese;
    }
    auto it = languages.find(parts[0]);
    // "sv_SE" is not in the table and gives Other.
    return it == languages.end() ? SystemLanguage::Other : it->second;
}

// Only the most preferred locale counts; later ones are not tried even if the first is
// unsupported.
SystemLanguage LocalizationUtils::GetSystemLanguage()
{
    auto locales = PreferredLocales();
    return locales.empty() ? SystemLanguage::Unknown : LanguageOfLocale(locales.front());
}

std::string LocalizationUtils::LanguageId(SystemLanguage language, const std::string& defaultLanguageId)
{
    // Each language goes to the id its texts are kept under: Japanese is "ja" and every Chinese
    // goes to the one Chinese there is, traditional Chinese "zh-CHT".
    switch (language)
    {
    case SystemLanguage::English:
        return "en";
    case SystemLanguage::Polish:
        return "pl";
    case SystemLanguage::German:
        return "de";
    case SystemLanguage::Danish:
        return "dk";
    case SystemLanguage::Spanish:
        return "es";
    case SystemLanguage::French:
        return "fr";
    case SystemLanguage::Hungarian:
        return "hu";
    case SystemLanguage::Indonesian:
        return "id";
    case SystemLanguage::Italian:
        return "it";
    case SystemLanguage::Japanese:
        return "ja";
    case SystemLanguage::Korean:
        return "ko";
    case SystemLanguage::Dutch:
        return "nl";
    case SystemLanguage::Portuguese:
        return "pt";
    case SystemLanguage::Russian:
        return "ru";
    case SystemLanguage::Thai:
        return "th";
    case SystemLanguage::Turkish:
        return "tr";
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return "zh-CHT";
    case SystemLanguage::Vietnamese:
        return "vi";
    case SystemLanguage::Arabic:
        return "ar";
    case SystemLanguage::Unknown:
        // This id is not among the default languages. Unless the settings define it,
        // LocalizationManager logs a warning and falls back to "en".
        return "xx";
    case SystemLanguage::Other:
        break;
    }
    // Other ends here, so a language without an id of its own takes the caller's default.
    return defaultLanguageId;
}

std::string LocalizationUtils::GetSystemLanguageId(const std::string& defaultLanguageId)
{
    return LanguageId(GetSystemLanguage(), defaultLanguageId);
}

// Builds a readable path of scene name and node path, and accepts null. For a scene that is being
// unloaded a fixed text stands in for the name.
std::string LocalizationUtils::GetPath(const Engine::Node* node)
{
    if (!node)
    {
        return "null";
    }
    const Engine::Scene& scene = node->GetScene();
    std::string sceneName = scene.IsUnloading() ? std::string("Invalid scene") : scene.Name();
    return sceneName + "/" + node->Path();
}

namespace
{
// Goes depth first and appends a node's own components before those of its children, so the list
// follows the order of the tree.
void Collect(const Engine::Node& node, std::vector<Engine::Component*>& out)
{
    for (size_t i = 0; i < node.ComponentCount(); ++i)
    {
        out.push_back(&node.ComponentAt(i));
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        Collect(node.Child(i), out);
    }
}
} // namespace

// Without a runtime or an active scene the list is empty. The scene keeps ownership of the
// components, so the pointers are for immediate use.
std::vector<Engine::Component*> LocalizationUtils::GetAllBehavioursInScene()
{
    std::vector<Engine::Component*> components;
    Engine::Runtime* runtime = Engine::Runtime::Current();
    Engine::Scene* scene = runtime ? runtime->ActiveScene() : nullptr;
    if (!scene)
    {
        return components;
    }
    for (size_t i = 0; i < scene->RootCount(); ++i)
    {
        Collect(scene->Root(i), components);
    }
    return components;
}

std::vector<IFontLabel*> LocalizationUtils::GetAllSceneFontLabels()
{
    std::vector<IFontLabel*> labels;
    for (Engine::Component* component : GetAllBehavioursInScene())
    {
        // The label interface is separate from Component, so the cast checks the actual object and
        // gives null for components that do not implement it.
        if (auto* label = dynamic_cast<IFontLabel*>(component))
        {
            labels.push_back(label);
        }
    }
    return labels;
}

// Works like GetAllSceneFontLabels with the other interface; a component that implements both
// appears in both lists.
std::vector<ILocalizedLabel*> LocalizationUtils::GetAllSceneLocalizedLabels()
{
    std::vector<ILocalizedLabel*> labels;
    for (Engine::Component* component : GetAllBehavioursInScene())
    {
        if (auto* label = dynamic_cast<ILocalizedLabel*>(component))
        {
            labels.push_back(label);
        }
    }
    return labels;
}

} // namespace QOV::Localization
