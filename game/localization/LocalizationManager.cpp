/*
 * Keeps the game's current language: its texts by id, its plain font and the fonts held by its
 * custom keepers. The shared state sits behind S() and starts on demand: EnsureStarted runs
 * Initialize, which reads the settings, creates the keepers, loads the player's choice and loads a
 * language. A language change passes through SwitchLanguage and LoadLang, which replace the texts
 * first and then the fonts. Labels are not told of a change; ForceRefreshLabels makes those in the
 * scene show it.
 */
#include "game/localization/LocalizationManager.h"

#include "engine/io/Resources.h"
#include "game/localization/FontconfigFontSource.h"
#include "game/localization/IFontLabel.h"
#include "game/localization/LanguageResource.h"
#include "game/localization/LocalizationLog.h"
#include "game/localization/LocalizationUtils.h"
#include "game/localization/PrefsManagerPrefs.h"
#include "game/localization/format/CompositeFormat.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace QOV::Localization
{

namespace
{

struct State
{
    LocalizationManager::Environment environment;
    // Says that start-up was attempted, while initialized says that it got to its end. After a
    // failed start only the second stays false.
    bool started = false;
    bool initialized = false;
    std::string currentLangId = LocalizationManager::DefaultLangId;
    std::optional<LocalizationSettings> settings;
    // The resource in use. Its name tells EnsureResource whether a requested one is already
    // loaded.
    std::optional<LanguageResource> langResource;
    // Lookup table copied from langResource. Get hands out pointers into it, so they last only
    // until the table is filled again.
    std::unordered_map<std::string, LocalizedText> localizedStrings;
    FontRef currentFont;
    // The language chosen by the player, empty when none was chosen. It is what gets stored, and
    // it can differ from currentLangId after SwitchTo or after a fall back to the default.
    std::string appLanguageId;
    std::map<std::string, std::unique_ptr<Support::CustomFontKeeper>> customFontKeepers;
    std::map<int, std::function<void(const std::string&)>> missingIdHandlers;
    int nextHandle = 1;
};

State& S()
{
    // As long as the process: its texts, fonts and the installed fonts' listing go with the process
    // at exit, not one by one (a fifth of a millisecond of every exit), and nothing that runs at
    // exit finds them gone.
    static State& state = *new State;
    return state;
}

std::string Tag()
{
    return LocalizationManager::GetTag();
}

// Fills in only what the caller left out, so a given reader, preference store or font source is
// kept. The default reader appends ".json" to the resource name.
void FillDefaults(LocalizationManager::Environment& environment)
{
    if (!environment.readResource)
    {
        environment.readResource = [](const std::string& name)
        { return Engine::Resources::ReadText(name + ".json"); };
    }
    if (!environment.prefs)
    {
        environment.prefs = std::make_shared<PrefsManagerPrefs>();
    }
    if (!environment.fonts)
    {
        environment.fonts = std::make_shared<FontconfigFontSource>();
    }
}

} // namespace

// Replaces the environment and drops everything loaded, so the next call that needs the service
// starts it anew. Pointers handed out earlier to texts, keepers or settings do not survive this.
void LocalizationManager::Configure(Environment environment)
{
    State& state = S();
    FillDefaults(environment);
    // Subscriptions outlive the reset. The handle counter is carried over with them, as restarting
    // at 1 would give a new subscriber the handle of an existing one.
    auto handlers = std::move(state.missingIdHandlers);
    int nextHandle = state.nextHandle;
    state = State{};
    state.environment = std::move(environment);
    state.missingIdHandlers = std::move(handlers);
    state.nextHandle = nextHandle;
}

void LocalizationManager::EnsureStarted()
{
    State& state = S();
    if (state.started)
    {
        return;
    }
    // Set before anything runs, so that members called during start-up do not start it again.
    state.started = true;
    // Covers a first use without Configure; after Configure the environment is already complete
    // and this changes nothing.
    FillDefaults(state.environment);
    state.currentLangId = DefaultLangId;
    state.localizedStrings.clear();
    state.customFontKeepers.clear();
    try
    {
        Initialize();
    }
    catch (const std::exception& exception)
    {
        // An exception ends start-up but does not reach the caller. As started is already set,
        // later calls do not try again until Configure resets the state, and lookups work with
        // whatever was loaded.
        LocalizationLog::Error(Tag() + "Error initing: " + exception.what() + " \n ");
    }
    catch (...)
    {
        LocalizationLog::Error(Tag() + "Error initing: unknown error \n ");
    }
}

// The order matters: keepers must exist before RefreshLanguage loads fonts into them, and the
// player's choice must be known before a language is picked. Missing or unreadable settings end it
// early, and without settings no language is loaded.
void LocalizationManager::Initialize()
{
    State& state = S();
    if (state.initialized)
    {
        return;
    }
    auto text = state.environment.readResource(SettingsPath);
    if (!text)
    {
        LocalizationLog::Error(Tag() + "No settings at resource path: " + SettingsPath);
        return;
    }
    std::string error;
    auto settings = LocalizationSettings::FromJson(*text, error);
    if (!settings)
    {
        LocalizationLog::Error(Tag() + "Settings at resource path " + SettingsPath +
                               " do not read: " + error);
        return;
    }
    state.settings = std::move(settings);
    for (const auto& typeName : state.settings->customKeepers)
    {
        std::unique_ptr<Support::CustomFontKeeper> keeper;
        std::string failure = "no keeper class is registered under that name";
        // Caught per keeper, so one whose creation throws is logged and skipped while the others
        // and the language still load.
        try
        {
            keeper = Support::CustomFontKeeper::Create(typeName);
        }
        catch (const std::exception& exception)
        {
            failure = exception.what();
        }
        if (!keeper)
        {
            LocalizationLog::Error(Tag() + "Error trying to instantiate keeper: " + typeName +
                                   ", make sure the file exists and it's the assembly qualified name\n" + failure +
                                   "\n");
            continue;
        }
        std::string name = keeper->Name();
        // Keyed by the keeper's own name, not its type name, because language resources refer to
        // it that way. A later keeper with the same name replaces the earlier one.
        state.customFontKeepers[name] = std::move(keeper);
    }
    LoadPlayerChoice();
    RefreshLanguage();
    state.initialized = true;
}

void LocalizationManager::LoadPlayerChoice()
{
    State& state = S();
    auto& prefs = *state.environment.prefs;
    // A one-time switch: a value of 1 is turned into a stored choice of the default language and
    // the key is removed. Later starts then read the choice like any other, and the player can
    // change it.
    if (prefs.GetInt(ForcedPrefsKey, 0) == 1)
    {
        state.appLanguageId = DefaultLangId;
        prefs.DeleteKey(ForcedPrefsKey);
        prefs.SetString(PrefsKey, DefaultLangId);
        prefs.Save();
    }
    else
    {
        state.appLanguageId = prefs.GetString(PrefsKey, "");
    }
}

// Picks the language in order of priority: the player's choice, then the system language or the
// settings' own id, as the settings' language source says.
void LocalizationManager::RefreshLanguage()
{
    State& state = S();
    std::string langId = state.appLanguageId;
    if (langId.empty() && state.settings)
    {
        if (state.settings->languageSource == LocalizationSettings::LanguageSource::System)
        {
            // A system that names no language (the C or POSIX locale, nothing set) gets the default
            // language without a word; a named language the game lacks still says so.
            const SystemLanguage system = LocalizationUtils::GetSystemLanguage();
            langId = system == SystemLanguage::Unknown ? std::string(DefaultLangId)
                                                       : LocalizationUtils::LanguageId(system, DefaultLangId);
        }
        else if (state.settings->appLanguageId.empty())
        {
            LocalizationLog::Warning(Tag() +
                                     "Lang source set to app, but no language id specified, using default");
            langId = DefaultLangId;
        }
        else
        {
            langId = state.settings->appLanguageId;
        }
    }
    SwitchLanguage(langId);
}

// Takes the id by value because the loop may replace it with the default.
void LocalizationManager::SwitchLanguage(std::string langId)
{
    State& state = S();
    if (!state.settings)
    {
        return;
    }
    // Runs at most twice. An undefined "xx" is replaced by the default and checked again; if the
    // default is undefined too, the switch is given up and the current language stays.
    while (!state.settings->FindLanguage(langId))
    {
        if (langId == DefaultLangId)
        {
            LocalizationLog::Error(Tag() + "Default language (en) is not defined!");
            return;
        }
        LocalizationLog::Warning(Tag() + "Cant switch nonexistent lang (" + langId +
                                 "), switching to default");
        langId = DefaultLangId;
    }
    LoadLang(langId);
    // Stores appLanguageId, not the id just loaded. If the choice is "xx" and the default was
    // loaded in its place, "xx" stays stored and applies once the settings define it.
    SaveChoice();
}

void LocalizationManager::SaveChoice()
{
    State& state = S();
    auto& prefs = *state.environment.prefs;
    // Every start refreshes the language: a choice stored already is not written again (no choice
    // stored reads as none chosen), and a new player's first start writes nothing.
    if (prefs.GetString(PrefsKey, "") == state.appLanguageId)
    {
        return;
    }
    prefs.SetString(PrefsKey, state.appLanguageId);
    prefs.Save();
}

// Makes the language current and loads its resource. A language without a resource id uses the
// default resource but keeps its own id as the current one.
void LocalizationManager::LoadLang(const std::string& langId)
{
    State& state = S();
    LocalizationLog::Info(Tag() + "Switching to lang: " + langId);
    std::string previousLangId = state.currentLangId;
    state.currentLangId = langId;
    const auto* language = state.settings->FindLanguage(langId);
    std::string resourceId = language ? language->resourceId : std::string();
    if (resourceId.empty())
    {
        LocalizationLog::Warning(Tag() + "No language resource defined for lang: " + langId +
                                 ", returning default");
        resourceId = DefaultLangResourceName;
    }
    switch (EnsureResource(resourceId))
    {
    // The same resource names the same fonts, so they are kept. Labels compare fonts by identity
    // and would see reloaded ones as different.
    case LanguageLoadResult::StayedSame:
    case LanguageLoadResult::None:
        return;
    case LanguageLoadResult::Error:
        // The strings in use are still the previous language's, so its id stays current.
        state.currentLangId = previousLangId;
        LocalizationLog::Error(Tag() + "Error loading langres");
        return;
    case LanguageLoadResult::LoadedNew:
        // Must come before LoadFonts, which sets the current font only when it finds one. Without
        // this the previous language's font would remain after a failed search.
        UnloadFonts();
        LoadFonts();
        return;
    }
}

// Loads a resource unless it is the one in use. Resource id "en" gives the name "langres-en",
// which is both compared with the loaded resource and used as the last part of the path.
LocalizationManager::LanguageLoadResult LocalizationManager::EnsureResource(const std::string& resourceId)
{
    State& state = S();
    std::string name = std::string(LangResourceNamePrefix) + resourceId;
    if (state.langResource && state.langResource->name == name)
    {
        FillTable();
        LocalizationLog::Info(Tag() + "Ignoring langres recreation: " + name);
        return LanguageLoadResult::StayedSame;
    }
    std::string path = std::string(TranslationsPath) + "/" + name;
    auto text = state.environment.readResource(path);
    if (!text)
    {
        LocalizationLog::Error(Tag() + "Missing language resource: " + path);
        return LanguageLoadResult::Error;
    }
    std::string error;
    auto resource = LanguageResource::FromJson(*text, error);
    if (!resource)
    {
        LocalizationLog::Error(Tag() + "Language resource " + path + " does not read: " + error);
        return LanguageLoadResult::Error;
    }
    // The old resource goes only once the new one has been read, so a failure loses nothing.
    resource->name = name;
    state.langResource = std::move(resource);
    FillTable();
    return LanguageLoadResult::LoadedNew;
}

void LocalizationManager::FillTable()
{
    State& state = S();
    state.localizedStrings.clear();
    for (const auto& text : state.langResource->localizedStrings)
    {
        // When an id occurs twice in the resource, the last entry wins.
        state.localizedStrings[text.id] = text;
    }
}

void LocalizationManager::UnloadFonts()
{
    State& state = S();
    state.currentFont = nullptr;
    for (auto& [name, keeper] : state.customFontKeepers)
    {
        keeper->UnloadAllFonts();
    }
}

// Looks for an installed font through the settings first, then among a few fixed names. The result
// is null when neither way gives a font, and labels then use their built-in font.
FontRef LocalizationManager::FindPlainFont(const std::string& fontName)
{
    State& state = S();
    IFontSource& fonts = *state.environment.fonts;
    for (const auto& definition : state.settings->osFonts)
    {
        if (definition.name != fontName)
        {
            continue;
        }
        auto installed = fonts.InstalledFontNames();
        // Locators are tried in order, and the first one that matches an installed font decides,
        // even if creating that font then fails.
        for (const auto& locator : definition.locators)
        {
            std::vector<std::string> matches;
            for (const auto& candidate : installed)
            {
                // Each part must occur somewhere in the name, with case respected. The parts
                // "Noto" and "Bold" accept "Noto Sans Bold" but not "Noto Sans". A locator without
                // parts accepts every installed font.
                bool all = std::all_of(locator.requiredNameParts.begin(), locator.requiredNameParts.end(),
                                       [&](const std::string& part)
                                       { return candidate.find(part) != std::string::npos; });
                if (all)
                {
                    matches.push_back(candidate);
                }
            }
            if (matches.empty())
            {
                continue;
            }
            if (matches.size() > 1)
            {
                LocalizationLog::Info(Tag() + "More than 1 font available for criteria, choosing first");
            }
            // The default font source lists names sorted, so the first match is the lowest in that
            // order: "Noto Sans Bold" comes before "Noto Sans Regular".
            return fonts.CreateFont(matches.front(), definition.size);
        }
        // Only the first definition with the name is used. If none of its locators match, the
        // search goes on with the fixed names below.
        break;
    }
    FontRef fallback;
    auto installed = fonts.InstalledFontNames();
    for (const char* name : {"Roboto", "SF", "Arial"})
    {
        // Here the whole name must be equal, unlike the partial match of the locators, so "Roboto
        // Bold" does not count as "Roboto".
        if (std::find(installed.begin(), installed.end(), name) != installed.end())
        {
            fallback = fonts.CreateFont(name, 60);
            if (fallback)
            {
                break;
            }
        }
    }
    LocalizationLog::Warning(Tag() + "Font for current language [" + fontName +
                             "] is not setup in localization settings, using default: " +
                             (fallback ? fallback->name : std::string("NULL")));
    return fallback;
}

void LocalizationManager::LoadFonts()
{
    State& state = S();
    if (!state.langResource)
    {
        LocalizationLog::Error(Tag() + "No resources");
        return;
    }
    if (auto font = FindPlainFont(state.langResource->fontName))
    {
        state.currentFont = font;
    }
    for (const auto& custom : state.langResource->customFontNames)
    {
        auto keeper = state.customFontKeepers.find(custom.keeperName);
        if (keeper == state.customFontKeepers.end())
        {
            LocalizationLog::Warning(Tag() + "No keeper by name: " + custom.keeperName);
            continue;
        }
        const auto& locators = state.settings->customFonts;
        // The language resource gives only a keeper and a font name; the settings map that pair to
        // a path. Both must agree, as two keepers may use the same font name.
        auto locator = std::find_if(locators.begin(), locators.end(),
                                    [&](const auto& entry) {
                                        return entry.keeperName == custom.keeperName &&
                                               entry.fontName == custom.fontName;
                                    });
        if (locator == locators.end())
        {
            LocalizationLog::Warning(Tag() + "No custom font for keeper/name: " + custom.keeperName + " / " +
                                     custom.fontName);
            continue;
        }
        keeper->second->LoadFont(locator->fontPath);
    }
}

std::string LocalizationManager::CurrentLangId()
{
    EnsureStarted();
    return S().currentLangId;
}

std::string LocalizationManager::SystemLangId()
{
    EnsureStarted();
    return LocalizationUtils::GetSystemLanguageId(DefaultLangId);
}

FontRef LocalizationManager::CurrentFont()
{
    EnsureStarted();
    return S().currentFont;
}

// Returns a pointer into the text table, valid until the next language load or Configure, so
// callers should copy what they keep. A missing id gives null after the handlers have been told,
// in the order they subscribed.
const LocalizedText* LocalizationManager::Get(const std::string& id)
{
    EnsureStarted();
    State& state = S();
    auto it = state.localizedStrings.find(id);
    if (it != state.localizedStrings.end())
    {
        return &it->second;
    }
    // Handlers may subscribe or unsubscribe while being called; call a copy.
    auto handlers = state.missingIdHandlers;
    for (auto& [handle, handler] : handlers)
    {
        handler(id);
    }
    LocalizationLog::Warning(Tag() + "No string for: " + id);
    return nullptr;
}

// Returns the text as it is stored, without formatting, so placeholders in it stay visible. The
// overload with arguments fills them in.
std::string LocalizationManager::GetText(const std::string& id)
{
    const LocalizedText* entry = Get(id);
    if (!entry)
    {
        LocalizationLog::Warning(Tag() + "No string for: " + id);
        return MissingId(id);
    }
    return entry->text;
}

std::string LocalizationManager::GetText(const std::string& id, const std::vector<std::string>& args)
{
    const LocalizedText* entry = Get(id);
    if (!entry)
    {
        LocalizationLog::Warning(Tag() + "No string for: " + id);
        return MissingId(id);
    }
    std::string error;
    // A text that cannot be formatted with these arguments gives the fixed placeholder and a
    // warning, so a bad translation does not throw into the caller.
    auto formatted = CompositeFormat::Format(entry->text, args, error);
    if (!formatted)
    {
        LocalizationLog::Warning(Tag() + "Exception for: " + id + " - " + error);
        return InvalidFormatPlaceholder;
    }
    return *formatted;
}

std::string LocalizationManager::MissingId(const std::string& id)
{
    EnsureStarted();
    const auto& settings = S().settings;
    // Without settings the fixed placeholder is used, since nothing asks for the id to be shown.
    return (settings && settings->showIdForMissingId) ? id : std::string(NoStringPlaceholder);
}

// Checks the table directly, so a missing id neither calls the handlers nor logs a warning, unlike
// Get.
bool LocalizationManager::Has(const std::string& id)
{
    EnsureStarted();
    return S().localizedStrings.count(id) > 0;
}

bool LocalizationManager::HasLanguage(const std::string& langId)
{
    EnsureStarted();
    const auto& settings = S().settings;
    return settings && settings->FindLanguage(langId);
}

std::vector<std::string> LocalizationManager::GetAllDefinedLanguages()
{
    EnsureStarted();
    const auto& settings = S().settings;
    return settings ? settings->AllDefinedLanguages() : std::vector<std::string>{};
}

// Changes the language without touching the player's choice, so the next start picks by that
// choice or the settings again. ForceLanguage is the call that makes a change last.
void LocalizationManager::SwitchTo(const std::string& langId)
{
    EnsureStarted();
    SwitchLanguage(langId);
}

void LocalizationManager::ForceLanguage(const std::string& langId)
{
    EnsureStarted();
    // Checked before the choice is set, so an undefined id is neither stored nor replaced by the
    // default.
    if (!HasLanguage(langId))
    {
        LocalizationLog::Warning(Tag() + "Trying to force lang: " + langId +
                                 " but it isnt defined, ignoring");
        return;
    }
    // Must be set first, as both calls below read the choice from the state.
    S().appLanguageId = langId;
    SaveChoice();
    RefreshLanguage();
}

void LocalizationManager::ClearForcedLanguage()
{
    EnsureStarted();
    // An empty choice lets RefreshLanguage fall back to the source named in the settings.
    S().appLanguageId.clear();
    SaveChoice();
    RefreshLanguage();
}

bool LocalizationManager::ForceEnglish()
{
    EnsureStarted();
    return S().appLanguageId == DefaultLangId;
}

void LocalizationManager::SetForceEnglish(bool value)
{
    EnsureStarted();
    if (!value || S().appLanguageId == DefaultLangId)
    {
        return;
    }
    S().appLanguageId = DefaultLangId;
    RefreshLanguage();
    // SwitchLanguage returns before saving when there are no settings or no defined language; this
    // stores the choice in those cases too. Otherwise it finds the value already stored and writes
    // nothing.
    SaveChoice();
}

void LocalizationManager::ForceRefreshLabels()
{
    EnsureStarted();
    for (IFontLabel* label : LocalizationUtils::GetAllSceneFontLabels())
    {
        label->Refresh();
    }
}

// The keeper stays owned by the service. The pointer is null for an unknown name and must not be
// used after Configure.
Support::CustomFontKeeper* LocalizationManager::GetFontKeeper(const std::string& name)
{
    EnsureStarted();
    auto& keepers = S().customFontKeepers;
    auto it = keepers.find(name);
    return it == keepers.end() ? nullptr : it->second.get();
}

// Does not start the service, so a handler can be in place before the first lookup. The returned
// handle is needed to unsubscribe.
int LocalizationManager::SubscribeMissingId(std::function<void(const std::string&)> handler)
{
    int handle = S().nextHandle++;
    S().missingIdHandlers[handle] = std::move(handler);
    return handle;
}

void LocalizationManager::UnsubscribeMissingId(int handle)
{
    S().missingIdHandlers.erase(handle);
}

// Gives the font source without starting the service, creating the default one if none was
// configured.
IFontSource* LocalizationManager::Fonts()
{
    FillDefaults(S().environment);
    return S().environment.fonts.get();
}

const LocalizationSettings* LocalizationManager::Settings()
{
    EnsureStarted();
    const auto& settings = S().settings;
    return settings ? &*settings : nullptr;
}

} // namespace QOV::Localization
