/*
 * Supplies the surroundings in which the localization service is tested without files, a real
 * preference store or installed fonts. SetUp captures the log, sets the locale source, fills the
 * resources and configures the service last; TearDown takes these hooks away again. The service is
 * given callbacks and shared pointers into the fixture, so a test changes the maps, fonts or
 * locales and then calls Reset() to see a fresh start with them. Tests read the results from the
 * service's answers, the captured log and the flushed preferences.
 */
#pragma once

#include "game/localization/IFontSource.h"
#include "game/localization/ILocalizationPrefs.h"
#include "game/localization/LocalizationLog.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationUtils.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LocalizationTesting
{

using namespace QOV::Localization;

// Preferences in memory that count their flushes.
class FakePrefs final : public ILocalizationPrefs
{
public:
    // The current values, as the service sees them. A change reaches saved only through Save(), so
    // a test can tell a value that was merely set from one that was flushed.
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> saved;
    int saves = 0;

    int GetInt(const std::string& key, int defaultValue) override
    {
        auto it = values.find(key);
        // The default stands in for an absent key only. A stored text that does not begin with a
        // number, the empty one included, makes std::stoi throw.
        return it == values.end() ? defaultValue : std::stoi(it->second);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override
    {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void Save() override
    {
        ++saves;
        // A whole copy, so keys deleted since the last flush disappear from saved as well.
        saved = values;
    }
};

// Installed fonts by name; every created font is a new object that records its name and size.
class FakeFonts final : public IFontSource
{
public:
    // The order matters: "Roboto" and "Roboto Bold" both contain "Roboto", and the tests expect
    // the first of them to be chosen.
    std::vector<std::string> installed = {"DejaVu Sans", "Noto Sans CJK JP", "Roboto", "Roboto Bold"};
    std::vector<std::string> loadedAssets;

    std::vector<std::string> InstalledFontNames() override { return installed; }
    FontRef CreateFont(const std::string& installedName, int size) override
    {
        // Only a full name counts as installed; a part such as "CJK" gives a null font.
        if (std::find(installed.begin(), installed.end(), installedName) == installed.end())
        {
            return nullptr;
        }
        auto font = std::make_shared<Font>();
        font->name = installedName;
        font->size = size;
        return font;
    }
    FontRef LoadFontAsset(const std::string& path) override
    {
        // Every path succeeds here, installed or not, and is recorded in call order. The font's
        // size keeps its default because no size is passed.
        loadedAssets.push_back(path);
        auto font = std::make_shared<Font>();
        font->name = path;
        return font;
    }
};

// A small world of resources, preferences, fonts and locales for the service, with the log captured.
class LocalizationFixture : public ::testing::Test
{
protected:
    // Resource texts by name, looked up at each read, so a change made here is seen by the next
    // load. An erased name reads as a missing resource.
    std::map<std::string, std::string> resources;
    std::shared_ptr<FakePrefs> prefs = std::make_shared<FakePrefs>();
    std::shared_ptr<FakeFonts> fonts = std::make_shared<FakeFonts>();
    std::vector<std::string> locales = {"en_US.UTF-8"};
    std::vector<std::pair<LocalizationLog::Level, std::string>> log;

    void SetUp() override
    {
        // The sink and the locale source both capture this fixture, so TearDown must replace them
        // before it is destroyed.
        LocalizationLog::SetSink([this](LocalizationLog::Level level, const std::string& message)
                                 { log.emplace_back(level, message); });
        LocalizationUtils::SetLocaleSource([this] { return locales; });
        // "pl" is a defined language whose resource "missing" is not supplied, which gives the
        // tests a load that fails. The first Roboto locator matches no installed font, so the
        // second has to be tried.
        resources["LocalizationSettings"] = R"({
            "languages": [{"id": "en", "resourceId": "en"}, {"id": "de", "resourceId": "de"},
                          {"id": "ja", "resourceId": "ja"}, {"id": "zh-CHT", "resourceId": "zh-CHT"},
                          {"id": "pl", "resourceId": "missing"}],
            "osFonts": [{"name": "Roboto", "size": 48, "locators": [
                            {"requiredNameParts": ["Helvetica"]}, {"requiredNameParts": ["Roboto"]}]},
                        {"name": "CJK", "size": 50, "locators": [{"requiredNameParts": ["CJK", "JP"]}]}],
            "customFonts": [{"keeperName": "richtext", "fontName": "Roboto", "fontPath": "Roboto:style=Regular"},
                            {"keeperName": "richtext", "fontName": "CJK", "fontPath": "Noto Sans CJK JP"}],
            "customKeepers": ["QOV.Localization.Support.RichText.RichTextFontKeeper"]
        })";
        // The size factors turn a reference size of 40 into 50 for "big" and 36 for "small".
        // "brace" uses index 1 without index 0, so a single argument is not enough for it.
        resources["Languages/langres-en"] = R"({"fontName": "Roboto",
            "customFontNames": [{"keeperName": "richtext", "fontName": "Roboto"}],
            "strings": {"hello": "Hello", "greet": "Hi {0}", "pair": "{0} and {1}",
                        "big": {"text": "Big", "sizeMod": 1.25}, "small": {"text": "Small", "sizeMod": 0.9},
                        "brace": "{1}"}})";
        resources["Languages/langres-de"] = R"({"fontName": "Roboto",
            "customFontNames": [{"keeperName": "richtext", "fontName": "Roboto"}],
            "strings": {"hello": "Hallo", "greet": "Hallo {0}"}})";
        resources["Languages/langres-ja"] = R"({"fontName": "CJK",
            "customFontNames": [{"keeperName": "richtext", "fontName": "CJK"}],
            "strings": {"hello": "こんにちは"}})";
        // No osFonts entry has this font name, which sends the service to its default font.
        resources["Languages/langres-zh-CHT"] = R"({"fontName": "Unknown", "strings": {"hello": "你好"}})";
        Reset();
    }

    void TearDown() override
    {
        LocalizationLog::SetSink({});
        LocalizationUtils::SetLocaleSource({});
        // An empty environment drops the reader that captures this fixture, along with the shared
        // preferences and fonts.
        LocalizationManager::Configure({});
    }

    // The service's surroundings in this fixture: its resources, preferences and fonts.
    LocalizationManager::Environment FixtureEnvironment()
    {
        LocalizationManager::Environment environment;
        environment.readResource = [this](const std::string& name) -> std::optional<std::string>
        {
            auto it = resources.find(name);
            if (it == resources.end())
            {
                return std::nullopt;
            }
            return it->second;
        };
        environment.prefs = prefs;
        environment.fonts = fonts;
        return environment;
    }

    // Puts the service back to its state before first use, reading from this fixture.
    void Reset()
    {
        LocalizationManager::Configure(FixtureEnvironment());
        // Cleared after Configure, so that counts in a test start from the service's first use.
        log.clear();
    }

    // Both the level and the whole message must match; a message that merely contains the text is
    // not counted.
    int Count(LocalizationLog::Level level, const std::string& text) const
    {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const auto& entry)
                                              { return entry.first == level && entry.second == text; }));
    }
};

} // namespace LocalizationTesting
