/*
 * Exercises the localization service through its static interface: which language a start picks,
 * what is written to the preferences, how texts are formatted and how fonts and keepers follow a
 * switch. The service is shared by the whole process, so the tests arrange the fixture's
 * resources, stored values and locales and then put it back to its state before first use. The
 * first query after that makes it read the settings, choose a language and load it. Results are
 * checked in the returned values, the flushed preferences and the captured log, where exact counts
 * also show that a message was not repeated.
 */
#include "game/localization/LocalizationManager.h"

#include "LocalizationFixture.h"
#include "game/foundation/PlatformLog.h"
#include "game/localization/RichTextFontKeeper.h"
#include "support/MemoryPrefs.h"

#include <cstdlib>

namespace LocalizationTesting
{
namespace
{

using Level = LocalizationLog::Level;
using QOV::Localization::Support::RichText::RichTextFontKeeper;

class LocalizationManagerTest : public LocalizationFixture
{
};

TEST_F(LocalizationManagerTest, ChoosesTheLanguage)
{
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> stored;
        std::vector<std::string> locales;
        const char* expectedLang;
        const char* expectedStoredLang; // nullptr: "Lang" absent after start-up
    };
    // The order of precedence runs from ForcedEn with the value 1, through a stored "Lang", to the
    // system's language and at last English. An unknown stored id goes straight to English:
    // "xx-unknown" on a German system does not give "de".
    const std::vector<Case> cases = {
        {"forced English on a German system", {{"ForcedEn", "1"}}, {"de_DE.UTF-8"}, "en", "en"},
        {"forced English beats a stored choice", {{"ForcedEn", "1"}, {"Lang", "de"}}, {"ja_JP"}, "en", "en"},
        {"stored choice", {{"Lang", "de"}}, {"ja_JP.UTF-8"}, "de", "de"},
        {"ForcedEn other than 1 is ignored", {{"ForcedEn", "0"}, {"Lang", "ja"}}, {"de_DE"}, "ja", "ja"},
        {"system language", {}, {"de_DE.UTF-8"}, "de", ""},
        {"Japanese system", {}, {"ja_JP.UTF-8"}, "ja", ""},
        {"traditional Chinese system", {}, {"zh_TW.UTF-8"}, "zh-CHT", ""},
        {"SDL-style Chinese locale", {}, {"zh-Hant-HK", "en"}, "zh-CHT", ""},
        {"unmapped system language", {}, {"sv_SE.UTF-8"}, "en", ""},
        {"no system language", {}, {"C"}, "en", ""},
        {"unknown stored id", {{"Lang", "xx-unknown"}}, {"de_DE"}, "en", "xx-unknown"},
    };
    for (const auto& c : cases)
    {
        // What the store held before this start.
        prefs->values = c.stored;
        // Both maps get the stored values, because a start that flushes nothing must still leave
        // saved equal to what was there before.
        prefs->saved = c.stored;
        locales = c.locales;
        Reset();
        EXPECT_EQ(LocalizationManager::CurrentLangId(), c.expectedLang) << c.name;
        // A value of 1 is used up by the start and removed from the store, while another value
        // stays. With "0" stored the expected count is therefore 1, and with "1" or no entry it is
        // 0.
        bool keepsForced = c.stored.count("ForcedEn") && c.stored.at("ForcedEn") != "1";
        EXPECT_EQ(prefs->saved.count("ForcedEn"), keepsForced ? 1u : 0u) << c.name;
        // The subscript adds an empty text for an absent key, so "" in the table also covers a
        // start that never saved "Lang".
        EXPECT_EQ(prefs->saved["Lang"], c.expectedStoredLang) << c.name;
    }
}

TEST_F(LocalizationManagerTest, ASystemThatNamesNoLanguageGetsEnglishQuietly)
{
    for (std::vector<std::string> none :
         {std::vector<std::string>{"C"}, std::vector<std::string>{"POSIX"}, std::vector<std::string>{}})
    {
        locales = none;
        Reset();
        EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
        // Warnings and errors both count here; information is allowed, since a system without a
        // language is an ordinary case.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const auto& entry) { return entry.first != Level::Info; }),
                  0);
    }
}

TEST(LocalizationLogTest, InformationReachesThePlatformLogOnlyWhenDetailIsAskedFor)
{
    std::vector<std::string> lines;
    // The old sink is kept and put back before lines goes out of scope, because the new one holds
    // a reference to it.
    auto previous = Utility::Logs::PlatformLog::SetSink([&](Utility::Logs::LogType, std::string_view line)
                                                        { lines.emplace_back(line); });
    // The detail switch is set explicitly at the start and turned off at the end, so neither this
    // test nor a later one depends on what ran before. "detail" is sent while it is off and must
    // not appear among the lines.
    LocalizationLog::SetDetail(false);
    LocalizationLog::Info("detail");
    LocalizationLog::Warning("problem");
    LocalizationLog::SetDetail(true);
    LocalizationLog::Info("asked for");
    LocalizationLog::SetDetail(false);
    Utility::Logs::PlatformLog::SetSink(std::move(previous));
    EXPECT_EQ(lines, (std::vector<std::string>{"problem", "asked for"}));
}

TEST_F(LocalizationManagerTest, ReadsAndWritesTheGamesPreferenceStoreByDefault)
{
    // Must be in place before the first PrefsManager call, so that the key set below and the
    // service's own writes land in the same memory store.
    TestSupport::ScopedMemoryPrefs store;
    Utility::PrefsManager::SetInt("ForcedEn", 1);
    locales = {"de_DE.UTF-8"};
    auto environment = FixtureEnvironment();
    environment.prefs = nullptr; // the game's own store
    LocalizationManager::Configure(environment);
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
    // The forced flag is turned into a stored choice: "ForcedEn" goes away and "Lang" becomes
    // "en", so the next start finds English without the flag.
    EXPECT_FALSE(Utility::PrefsManager::HasKey("ForcedEn"));
    EXPECT_EQ(Utility::PrefsManager::GetString("Lang", ""), "en");
    EXPECT_GE(store->saves, 1);
}

TEST_F(LocalizationManagerTest, ANewPlayersStartWritesNothingAndAChoiceIsWrittenOnce)
{
    TestSupport::ScopedMemoryPrefs store;
    locales = {"de_DE.UTF-8"};
    auto environment = FixtureEnvironment();
    environment.prefs = nullptr; // the game's own store
    LocalizationManager::Configure(environment);
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
    EXPECT_FALSE(Utility::PrefsManager::HasKey("Lang"));
    // The language came from the system and not from the player, so there is nothing to remember.
    // The count then goes to 1 for the forced choice, stays at 1 when it is repeated, and reaches
    // 2 on clearing.
    EXPECT_EQ(store->saves, 0);

    LocalizationManager::ForceLanguage("en");
    EXPECT_EQ(Utility::PrefsManager::GetString("Lang", ""), "en");
    EXPECT_EQ(store->saves, 1);
    LocalizationManager::SwitchTo("en"); // the same choice again
    EXPECT_EQ(store->saves, 1);
    LocalizationManager::ClearForcedLanguage();
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
    // The default "unset" shows that clearing stores an empty text and does not remove the key;
    // with the key gone, "unset" would come back.
    EXPECT_EQ(Utility::PrefsManager::GetString("Lang", "unset"), "");
    EXPECT_EQ(store->saves, 2);
}

TEST_F(LocalizationManagerTest, UnknownStoredIdFallsBackWithoutLosingTheChoice)
{
    // No further Reset() is needed: the service has not been used since SetUp, and GetText below
    // is the first use that reads these values.
    prefs->values["Lang"] = "xx-unknown";
    prefs->saved = prefs->values;
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
    EXPECT_EQ(Count(Level::Warning,
                    "[LocalizationManager] Cant switch nonexistent lang (xx-unknown), switching to default"),
              1);
    // English is shown in its place, but the stored id survives in both maps, so a start that does
    // know the language can still honour it.
    EXPECT_EQ(prefs->saved["Lang"], "xx-unknown");
    EXPECT_EQ(prefs->values["Lang"], "xx-unknown");
}

TEST_F(LocalizationManagerTest, AppSourceUsesTheSettingsLanguage)
{
    // With this source the language comes from the settings and not from the preferences or the
    // locale, which is "en_US" here. There is no languages list either, yet "de" still leads to
    // its langres resource.
    resources["LocalizationSettings"] = R"({"languageSource": 1, "appLanguageId": "de"})";
    resources["Languages/langres-de"] = R"({"strings": {"hello": "Hallo"}})";
    Reset();
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");

    resources["LocalizationSettings"] = R"({"languageSource": 1, "appLanguageId": ""})";
    Reset();
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
    EXPECT_EQ(
        Count(Level::Warning,
              "[LocalizationManager] Lang source set to app, but no language id specified, using default"),
        1);
}

TEST_F(LocalizationManagerTest, MissingIdsWarnTwiceRaiseTheEventOnceAndShowThePlaceholder)
{
    // Collects the ids the event reports, once for each failed GetText.
    std::vector<std::string> missing;
    int handle =
        LocalizationManager::SubscribeMissingId([&](const std::string& id) { missing.push_back(id); });
    EXPECT_EQ(LocalizationManager::GetText("nope"), "#ARGH");
    EXPECT_EQ(LocalizationManager::GetText("nope", {"a"}), "#ARGH");
    EXPECT_EQ(missing, (std::vector<std::string>{"nope", "nope"}));
    // Two warnings for each of the two calls make 4, although the event was raised just once per
    // call.
    EXPECT_EQ(Count(Level::Warning, "[LocalizationManager] No string for: nope"), 4);
    EXPECT_FALSE(LocalizationManager::Has("nope"));
    // Has() answers without raising the event, so the count stays at the 2 from the GetText calls.
    EXPECT_EQ(missing.size(), 2u);
    // The handler refers to the local vector, so it must be gone before the test returns.
    LocalizationManager::UnsubscribeMissingId(handle);

    resources["LocalizationSettings"] = R"({"showIdForMissingId": true})";
    Reset();
    EXPECT_EQ(LocalizationManager::GetText("nope"), "nope");
}

TEST_F(LocalizationManagerTest, FormatsTextsWithTheirArguments)
{
    EXPECT_EQ(LocalizationManager::GetText("greet", {"Ann"}), "Hi Ann");
    // Without arguments the text is not formatted at all, which leaves the placeholder visible and
    // is no error.
    EXPECT_EQ(LocalizationManager::GetText("greet"), "Hi {0}");
    EXPECT_EQ(LocalizationManager::GetText("hello", {"unused"}), "Hello");
    // The text needs indexes 0 and 1, but one argument allows index 0 only. The whole text becomes
    // the error placeholder; there is no half-filled "one and {1}".
    EXPECT_EQ(LocalizationManager::GetText("pair", {"one"}), "#FOARGH");
    EXPECT_EQ(LocalizationManager::GetText("brace", {"one"}), "#FOARGH");
    EXPECT_EQ(Count(Level::Warning,
                    "[LocalizationManager] Exception for: pair - Index (zero based) must be greater "
                    "than or equal to zero and less than the size of the argument list."),
              1);
}

TEST_F(LocalizationManagerTest, SwitchingToTheShownLanguageReloadsStringsAndKeepsFonts)
{
    FontRef font = LocalizationManager::CurrentFont();
    ASSERT_TRUE(font);
    LocalizationManager::SwitchTo("en");
    // FakeFonts makes a new object for each font it creates, so the same pointer proves that the
    // font was kept and not created again.
    EXPECT_EQ(LocalizationManager::CurrentFont(), font);
    EXPECT_EQ(Count(Level::Info, "[LocalizationManager] Ignoring langres recreation: langres-en"), 1);
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");

    LocalizationManager::SwitchTo("de");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");
    // German names the same "Roboto" as English, yet a real change of language creates its font
    // anew, hence a different pointer.
    EXPECT_NE(LocalizationManager::CurrentFont(), font);
    // SwitchTo changes the language in use without storing it as the player's choice;
    // ForceLanguage is the call that does.
    EXPECT_EQ(prefs->saved["Lang"], "");
}

TEST_F(LocalizationManagerTest, AFailedLoadKeepsTheLanguageInUse)
{
    LocalizationManager::SwitchTo("de");
    FontRef font = LocalizationManager::CurrentFont();
    LocalizationManager::SwitchTo("pl"); // defined, but its resource does not exist
    // The resource is read before the current language is given up, so its id, strings and font
    // object must all be the German ones afterwards.
    EXPECT_EQ(Count(Level::Error, "[LocalizationManager] Error loading langres"), 1);
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");
    EXPECT_EQ(LocalizationManager::CurrentFont(), font);

    // The other way to fail: the resource exists but cannot be parsed. The result must be the same
    // as for a missing one.
    resources["Languages/langres-ja"] = "{ not json";
    LocalizationManager::SwitchTo("ja");
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");
}

TEST_F(LocalizationManagerTest, UndefinedDefaultLanguageLoadsNothing)
{
    // Neither the stored "fr" nor the default "en" is in this list, so the fallback has nowhere to
    // go. The defined "de" is not picked in their place.
    resources["LocalizationSettings"] = R"({"languages": [{"id": "de", "resourceId": "de"}]})";
    prefs->values["Lang"] = "fr";
    Reset();
    EXPECT_EQ(LocalizationManager::GetText("hello"), "#ARGH");
    EXPECT_EQ(Count(Level::Error, "[LocalizationManager] Default language (en) is not defined!"), 1);
    EXPECT_FALSE(LocalizationManager::HasLanguage("en"));
    EXPECT_EQ(LocalizationManager::GetAllDefinedLanguages(), (std::vector<std::string>{"de"}));
}

TEST_F(LocalizationManagerTest, MissingOrBrokenSettingsLeaveTheServiceEmptyAndLogOnce)
{
    // In turn: no settings at all, a root that is not an object, a languages entry of the wrong
    // type, and a language source out of range. The empty text is a signal to erase the resource,
    // not a text to parse.
    for (const char* settings : {"", "[1, 2]", R"({"languages": "en"})", R"({"languageSource": 7})"})
    {
        if (*settings)
        {
            resources["LocalizationSettings"] = settings;
        }
        else
        {
            resources.erase("LocalizationSettings");
        }
        Reset();
        EXPECT_EQ(LocalizationManager::GetText("hello"), "#ARGH") << settings;
        EXPECT_EQ(LocalizationManager::CurrentLangId(), "en") << settings;
        EXPECT_EQ(LocalizationManager::Settings(), nullptr);
        int errors = static_cast<int>(std::count_if(
            log.begin(), log.end(), [](const auto& entry) { return entry.first == Level::Error; }));
        // One error although the service was asked three times since Reset(): the failed settings
        // are not read and reported again on each call.
        EXPECT_EQ(errors, 1) << settings;
    }
}

TEST_F(LocalizationManagerTest, ForcingAndClearingTheLanguage)
{
    locales = {"de_DE.UTF-8"};
    // A stored choice that differs from the system's language, so the later clearing shows which
    // of the two it returns to.
    prefs->values["Lang"] = "en";
    Reset();
    LocalizationManager::ForceLanguage("ja");
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "ja");
    EXPECT_EQ(prefs->saved["Lang"], "ja");

    LocalizationManager::ForceLanguage("sv");
    // An undefined id must leave the forced "ja" alone; falling back to the default here would
    // lose the player's choice.
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "ja");
    EXPECT_EQ(
        Count(Level::Warning, "[LocalizationManager] Trying to force lang: sv but it isnt defined, ignoring"),
        1);

    LocalizationManager::ClearForcedLanguage();
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "de"); // the system's language
    EXPECT_EQ(prefs->saved["Lang"], "");

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    EXPECT_FALSE(LocalizationManager::ForceEnglish());
    LocalizationManager::SetForceEnglish(true);
    EXPECT_TRUE(LocalizationManager::ForceEnglish());
#pragma GCC diagnostic pop
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
    // The older call stores the choice in the same "Lang" key as ForceLanguage("en") would.
    EXPECT_EQ(prefs->saved["Lang"], "en");
}

TEST_F(LocalizationManagerTest, FindsFontsByLocatorsAndFallsBackToTheDefault)
{
    FontRef font = LocalizationManager::CurrentFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Roboto"); // the first locator matches nothing, the second two fonts
    EXPECT_EQ(font->size, 48);
    EXPECT_EQ(
        Count(Level::Info, "[LocalizationManager] More than 1 font available for criteria, choosing first"),
        1);
    auto* keeper = LocalizationManager::GetFontKeeper<RichTextFontKeeper>("richtext");
    ASSERT_TRUE(keeper);
    // The keeper's font is loaded by its path as an asset and not looked up among the installed
    // names, and just the one the current language needs is loaded.
    EXPECT_EQ(fonts->loadedAssets, (std::vector<std::string>{"Roboto:style=Regular"}));

    LocalizationManager::SwitchTo("ja");
    EXPECT_EQ(LocalizationManager::CurrentFont()->name, "Noto Sans CJK JP");
    // The keeper pointer taken under English is still in use: a switch gives the keeper another
    // font and does not replace the keeper.
    EXPECT_EQ(keeper->Font()->name, "Noto Sans CJK JP");

    LocalizationManager::SwitchTo("zh-CHT");
    EXPECT_EQ(LocalizationManager::CurrentFont()->name, "Roboto");
    // The default font is created with its own size of 60; the 48 in the "Roboto" entry of osFonts
    // does not apply to it.
    EXPECT_EQ(LocalizationManager::CurrentFont()->size, 60);
    EXPECT_EQ(Count(Level::Warning,
                    "[LocalizationManager] Font for current language [Unknown] is not setup in "
                    "localization settings, using default: Roboto"),
              1);

    fonts->installed = {"DejaVu Sans"};
    // German comes in between because zh-CHT is the language shown, and switching to the shown
    // language keeps its font. Only a real change makes the service look at the shortened list.
    LocalizationManager::SwitchTo("de");
    LocalizationManager::SwitchTo("zh-CHT");
    // Even the default font is not installed now, so the result is null and callers must be ready
    // for that.
    EXPECT_EQ(LocalizationManager::CurrentFont(), nullptr);
}

TEST_F(LocalizationManagerTest, ReportsUnknownKeepersAndCustomFonts)
{
    // A known keeper type whose creation throws, in contrast to "NoSuchKeeper", which has no type
    // registered. Neither may stop the usable third keeper in the list from being made.
    QOV::Localization::Support::CustomFontKeeper::RegisterType(
        "BrokenKeeper", []() -> std::unique_ptr<QOV::Localization::Support::CustomFontKeeper> {
            throw std::runtime_error("cannot make it");
        });
    resources["LocalizationSettings"] = R"({"customKeepers": ["NoSuchKeeper", "BrokenKeeper",
        "QOV.Localization.Support.RichText.RichTextFontKeeper"]})";
    // Two different gaps: "other" has no keeper of that name, while "richtext" has one but the
    // settings hold no custom font "y" for it.
    resources["Languages/langres-en"] = R"({"customFontNames": [{"keeperName": "other", "fontName": "x"},
        {"keeperName": "richtext", "fontName": "y"}], "strings": {}})";
    Reset();
    EXPECT_EQ(LocalizationManager::GetFontKeeper("other"), nullptr);
    EXPECT_NE(LocalizationManager::GetFontKeeper("richtext"), nullptr);
    EXPECT_EQ(Count(Level::Warning, "[LocalizationManager] No keeper by name: other"), 1);
    EXPECT_EQ(Count(Level::Warning, "[LocalizationManager] No custom font for keeper/name: richtext / y"), 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const auto& entry)
                            {
                                // Searching backwards from position 0 tests for a prefix, so the
                                // reason that follows the keeper's name is left open.
                                return entry.first == Level::Error &&
                                       entry.second.rfind(
                                           "[LocalizationManager] Error trying to instantiate keeper: "
                                           "NoSuchKeeper",
                                           0) == 0;
                            }),
              1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const auto& entry)
                            {
                                // The name and the exception's text must be in the same entry,
                                // which shows that the cause of the failure is passed on to the
                                // log.
                                return entry.second.find("BrokenKeeper") != std::string::npos &&
                                       entry.second.find("cannot make it") != std::string::npos;
                            }),
              1);
}

TEST_F(LocalizationManagerTest, SystemLanguageMapSendsEachLanguageToItsId)
{
    // Some ids differ from the locale's language code: "da" gives "dk", and both "zh_CN" and
    // "zh_Hant" give "zh-CHT". "xx" means that no language was named at all, while a named one
    // without a mapping, such as Swedish, gives "en".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"en_US.UTF-8", "en"}, {"pl_PL", "pl"}, {"de-AT", "de"}, {"da_DK", "dk"},      {"es_MX", "es"},
        {"fr_CA", "fr"},       {"hu_HU", "hu"}, {"id_ID", "id"}, {"in", "id"},         {"it_IT", "it"},
        {"ja_JP", "ja"},       {"ko_KR", "ko"}, {"nl_BE", "nl"}, {"pt_BR", "pt"},      {"ru_RU", "ru"},
        {"th_TH", "th"},       {"tr_TR", "tr"}, {"vi_VN", "vi"}, {"zh_CN", "zh-CHT"},  {"zh_Hant", "zh-CHT"},
        {"ar_EG", "ar"},       {"POSIX", "xx"}, {"", "xx"},      {"sv_SE.UTF-8", "en"}};
    for (const auto& [locale, id] : cases)
    {
        // No Reset() is needed, since the locale source is asked again on each call. The id also
        // need not be defined in the settings: "fr" is returned though the fixture has no French.
        locales = {locale};
        EXPECT_EQ(LocalizationManager::SystemLangId(), id) << locale;
    }
    locales = {};
    EXPECT_EQ(LocalizationManager::SystemLangId(), "xx");
}

TEST_F(LocalizationManagerTest, TheEnvironmentGivesTheLocaleWithoutAnotherSource)
{
    struct Variable
    {
        const char* name;
        // Empty means that the variable was not set, which is different from being set to an empty
        // text; the restoring loop needs the distinction.
        std::optional<std::string> previous;
    };
    std::vector<Variable> variables = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (auto& variable : variables)
    {
        if (const char* value = std::getenv(variable.name))
        {
            variable.previous = value;
        }
    }
    // The fixture's own source has to be removed first, or the environment variables would not be
    // consulted.
    LocalizationUtils::SetLocaleSource({});
    unsetenv("LC_ALL");
    // A variable set to an empty text counts as absent, so the search goes on to LANG.
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", "pl_PL.UTF-8", 1);
    EXPECT_EQ(LocalizationUtils::PreferredLocales(), std::vector<std::string>{"pl_PL.UTF-8"});
    // LC_ALL takes precedence: LANG still says Polish, but the answer is Turkish.
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
    EXPECT_EQ(LocalizationUtils::GetSystemLanguageId("en"), "tr");
    // The checks above are all EXPECT, which carry on after a failure; an ASSERT would return
    // early and leave the changed variables to later tests.
    for (const auto& variable : variables)
    {
        variable.previous ? setenv(variable.name, variable.previous->c_str(), 1) : unsetenv(variable.name);
    }
}

} // namespace
} // namespace LocalizationTesting
