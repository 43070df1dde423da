// One check over every language table that ships: every registered text id is present in every
// language, each text formats with the arguments its callers pass, and every language renders.
#include "LocalizationFixture.h"
#include "game/content/tables/ContentImport.h"
#include "game/localization/FontconfigFontSource.h"
#include "game/localization/LanguageResource.h"
#include "game/localization/LocalizationLog.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationSettings.h"
#include "game/localization/RichTextFontKeeper.h"
#include "game/localization/format/CompositeFormat.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace
{
using namespace QOV::Localization;

// Reads the whole file into a string; a file that cannot be opened gives an empty one, which then
// fails in the parsers of the callers.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points into the source tree, so most tests here check the tables as they are edited; the last
// one reads the resource folder instead.
const std::filesystem::path LanguagesDir = std::filesystem::path(RC_SOURCE_DIR) / "assets" / "languages";

// Loads the settings, the expected argument count of each text id and one table per language
// before every test, so the tests themselves only compare.
class LanguageTablesTest : public ::testing::Test
{
protected:
    // The assertions stop the set-up at the first file that cannot be read, and googletest then
    // skips the test body. The registered ids have to be loaded before the content ids, because
    // those only fill in what the registry leaves out.
    void SetUp() override
    {
        std::string error;
        auto parsedSettings =
            LocalizationSettings::FromJson(ReadFile(LanguagesDir / "LocalizationSettings.json"), error);
        ASSERT_TRUE(parsedSettings) << error;
        settings = *parsedSettings;
        auto registry = nlohmann::json::parse(ReadFile(LanguagesDir / "text-ids.json"));
        for (const auto& [id, count] : registry.at("ids").items())
        {
            argumentCounts[id] = count.get<int>();
        }
        AddContentIds();
        for (const auto& language : settings.languages)
        {
            // The file name comes from the resource id, while the table is stored under the
            // language id; the two may differ.
            auto path = LanguagesDir / ("langres-" + language.resourceId + ".json");
            auto resource = LanguageResource::FromJson(ReadFile(path), error);
            ASSERT_TRUE(resource) << path << ": " << error;
            tables[language.id] = *resource;
        }
    }

    // The text ids of the game's content sheets; a description of a skill or a debuff takes its
    // power, an ability its parameters as registered, every other text none.
    void AddContentIds()
    {
        Content::SheetSource sheets(std::filesystem::path(RC_SOURCE_DIR) / "assets" / "content");
        Content::ContentTables content = Content::ContentImport::ParseAll(sheets);
        std::vector<std::string> ids = Content::ContentImport::TextIds(content);
        // A shop card shows its offer's name, the text whose id is the offer id.
        for (const auto& offer : content.shop.offers)
        {
            // Special offers are left out, so their ids are not demanded of the language tables.
            if (offer.type != Content::ContentShop::OfferType::Special)
            {
                ids.push_back(offer.id);
            }
        }
        for (const auto& id : ids)
        {
            // A registered count wins over the rule below, which is how a text with unusual
            // arguments gets its number. The check also skips ids that occur twice in the content.
            if (argumentCounts.count(id))
            {
                continue;
            }
            // By this rule "x_skill_desc" and "debuff_x_desc" take one argument, while "debuff_x"
            // takes none.
            bool takesPower =
                id.ends_with("_skill_desc") || (id.starts_with("debuff_") && id.ends_with("_desc"));
            // The number of an ability's parameters cannot be told from its id, so such an id has
            // to come from the registry.
            ASSERT_FALSE(id.starts_with("ability_"))
                << "\"" << id << "\" is not registered with its parameters";
            argumentCounts[id] = takesPower ? 1 : 0;
        }
    }

    LocalizationSettings settings;
    // Maps each text id, from the registry or the content, to the number of arguments its callers
    // pass.
    std::map<std::string, int> argumentCounts;
    std::map<std::string, LanguageResource> tables;
};

TEST_F(LanguageTablesTest, SettingsDefineEveryLanguageOfTheGame)
{
    EXPECT_EQ(settings.AllDefinedLanguages(),
              (std::vector<std::string>{"en", "pl", "es", "id", "th", "pt", "vi", "it", "fr", "zh-CHT", "de",
                                        "tr", "ja", "ko", "ru", "hu", "nl"}));
    // Compared with the constant in the code, so renaming the keeper type without updating the
    // settings fails here.
    EXPECT_EQ(settings.customKeepers,
              std::vector<std::string>{Support::RichText::RichTextFontKeeper::TypeName});
}

TEST_F(LanguageTablesTest, EveryLanguageHoldsEveryIdAndFormatsWithItsArguments)
{
    for (const auto& [lang, table] : tables)
    {
        // Collects the ids of this table, so that the second loop can look for the opposite error:
        // an id that is expected but absent.
        std::set<std::string> seen;
        for (const auto& text : table.localizedStrings)
        {
            seen.insert(text.id);
            auto registered = argumentCounts.find(text.id);
            if (registered == argumentCounts.end())
            {
                ADD_FAILURE() << lang << ": \"" << text.id << "\" is not a registered text id";
                // Without a registered count there is nothing to format with. The failure is not
                // fatal, so one run lists every problem in every language.
                continue;
            }
            // Only the number of arguments matters, so each is a plain "x". With a count of 1, a
            // text that asks for {1} fails, because {0} is the only valid index.
            std::vector<std::string> args(static_cast<size_t>(registered->second), "x");
            std::string error;
            EXPECT_TRUE(CompositeFormat::Format(text.text, args, error))
                << lang << ": \"" << text.id << "\" does not format with " << registered->second
                << " arguments: " << error;
            // A modifier of zero or less would leave no visible text size.
            EXPECT_GT(text.sizeMod, 0.0f) << lang << ": " << text.id;
        }
        for (const auto& [id, count] : argumentCounts)
        {
            EXPECT_TRUE(seen.count(id)) << lang << ": missing \"" << id << "\"";
        }
    }
}

TEST_F(LanguageTablesTest, TranslationsAreNotCopiesOfEnglish)
{
    std::map<std::string, std::string> english;
    for (const auto& text : tables["en"].localizedStrings)
    {
        english[text.id] = text.text;
    }
    for (const auto& [lang, table] : tables)
    {
        if (lang == "en")
        {
            continue;
        }
        // Names and short words may stay as they are; most texts may not.
        int same = 0;
        for (const auto& text : table.localizedStrings)
        {
            // An id without an English text is looked up as an empty string, so it counts as the
            // same only if the translation is empty too.
            same += english[text.id] == text.text ? 1 : 0;
        }
        // Fewer than one text in five may match. With 100 texts, 19 matches give 95 and pass,
        // while 20 give 100 and fail.
        EXPECT_LT(same * 5, static_cast<int>(table.localizedStrings.size()))
            << lang << ": " << same << " texts as in English";
    }
}

TEST_F(LanguageTablesTest, EveryLanguageLoadsFromTheResourceFolderWithAFont)
{
    // Turns any error that the service logs while loading or switching into a test failure.
    auto previousSink =
        LocalizationLog::SetSink([](LocalizationLog::Level level, const std::string& message)
                                 { EXPECT_NE(level, LocalizationLog::Level::Error) << message; });
    LocalizationManager::Environment environment;
    // Names arrive without an extension. A missing file is reported as no value, which keeps it
    // apart from a file that is empty.
    environment.readResource = [](const std::string& name) -> std::optional<std::string>
    {
        auto path = std::filesystem::path(RC_RESOURCE_DIR) / (name + ".json");
        if (!std::filesystem::exists(path))
        {
            return std::nullopt;
        }
        return ReadFile(path);
    };
    environment.fonts = std::make_shared<FontconfigFontSource>();
    environment.prefs = std::make_shared<LocalizationTesting::FakePrefs>();
    LocalizationManager::Configure(environment);
    for (const auto& language : settings.languages)
    {
        LocalizationManager::SwitchTo(language.id);
        // Reading the id back shows that the switch took effect and did not leave another language
        // active.
        EXPECT_EQ(LocalizationManager::CurrentLangId(), language.id);
        EXPECT_TRUE(LocalizationManager::Has("button_yes")) << language.id;
        FontRef font = LocalizationManager::CurrentFont();
        // Fatal on purpose, because the next check takes the first face and needs the list to have
        // one.
        ASSERT_TRUE(font && !font->faces.empty()) << language.id;
        EXPECT_TRUE(std::filesystem::exists(font->faces.front().file)) << language.id;
        EXPECT_FALSE(font->family.empty()) << language.id;
        auto* keeper = LocalizationManager::GetFontKeeper<Support::RichText::RichTextFontKeeper>("richtext");
        ASSERT_TRUE(keeper && keeper->Font()) << language.id;
        // One face for the main font and at least one more to fall back on for glyphs it lacks.
        EXPECT_GE(keeper->Font()->faces.size(), 2u) << language.id << ": the rich-text font has no fallbacks";
    }
    // The service and the local environment both hold the font source, so both let go of it before
    // the font library is released. The log sink is restored last, so errors during this clean-up
    // still count.
    LocalizationManager::Configure({});
    environment = {};
    FontconfigFontSource::ReleaseLibrary();
    LocalizationLog::SetSink(previousSink);
}

} // namespace
