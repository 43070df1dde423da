/*
 * Checks how packaged content tables are found, read, refused and replaced. A table goes out
 * through ToPackagedJson, is written as a resource file, and comes back through Instance, Load,
 * LoadAsync or ReadAhead, while FromPackaged reads the same text without a file. The loaded table
 * and its LoadProblem are shared by the whole process for each table type, so the fixture swaps
 * the resource root and unloads ContentStages on both sides of every test. A test therefore writes
 * or removes its file first and only then asks for the instance.
 */
#include "game/content/tables/ContentScriptable.h"

#include "SheetText.h"
#include "engine/scene/Runtime.h"
#include "game/content/tables/ContentImport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using namespace Content;

namespace
{

// Points the resources at a fresh folder for one test and forgets loaded tables around it.
class ContentScriptableTest : public ::testing::Test
{
protected:
    std::filesystem::path folder;
    // The resource root is process-wide, so the earlier one is kept here for TearDown to put back.
    std::filesystem::path previousRoot;

    void SetUp() override
    {
        // One folder per test: ctest runs the tests of this file side by side.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("content_scriptable_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left over from an earlier run could still hold a table, and a test that expects
        // a missing file would then find one.
        std::filesystem::remove_all(folder);
        // An output stream does not create directories, so without this Write would produce no
        // file.
        std::filesystem::create_directories(folder / "Content");
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(folder);
        // Unloaded after the root has changed, so that the next access reads from the new folder
        // and not from memory.
        ContentStages::Unload();
    }
    void TearDown() override
    {
        ContentStages::Unload();
        Engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the next line can read it. An existing file is overwritten, and binary mode keeps
        // the bytes as given.
        std::ofstream(folder / ContentStages::GetResourceFile(), std::ios::binary) << text;
    }
};

TEST_F(ContentScriptableTest, AReadAheadIsWhatTheFirstAccessFindsAndNeverReplacesALoadedTable)
{
    // SetUp unloads only ContentStages; the other two types may still hold a table from another
    // test in the same process.
    ContentShop::Unload();
    ContentWeapons::Unload();
    ContentStages::Unload();
    Write("{\"data\": []}");
    std::ofstream(folder / ContentWeapons::GetResourceFile(), std::ios::binary)
        << ContentWeapons().ToPackagedJson();
    // Two of the three files exist. The missing one must not stop the others from loading, and its
    // reason must still be there after the read ahead.
    ReadAhead<ContentStages, ContentWeapons, ContentShop>();
    EXPECT_NE(ContentStages::Instance(), nullptr);
    EXPECT_NE(ContentWeapons::Instance(), nullptr);
    EXPECT_EQ(ContentShop::Instance(), nullptr);
    EXPECT_EQ(ContentShop::LoadProblem(), "Content/ContentShop.json is missing");

    // A table loaded already stays: another read ahead does not replace it.
    const ContentStages* loaded = ContentStages::Instance();
    // If the second read ahead took this file, the pointer would change or become null and
    // LoadProblem would no longer be empty.
    Write("not a table");
    ReadAhead<ContentStages>();
    EXPECT_EQ(ContentStages::Instance(), loaded);
    EXPECT_EQ(ContentStages::LoadProblem(), "");
    // TearDown does not unload the weapons, so the test drops them itself.
    ContentWeapons::Unload();
}

} // namespace

TEST_F(ContentScriptableTest, PathsFollowTheTypeName)
{
    EXPECT_EQ(ContentStages::GetPath(), "Content/ContentStages");
    EXPECT_EQ(ContentShop::GetResourceFile(), "Content/ContentShop.json");
}

// A failed load is not remembered: the three accesses go from no file to a refused file to a good
// one, with no Unload between them.
TEST_F(ContentScriptableTest, AMissingOrBrokenTableIsNoneAndIsTriedAgain)
{
    EXPECT_EQ(ContentStages::Instance(), nullptr);
    Write("{\"data\": [{\"id\": 1}]}"); // an id must be text
    EXPECT_EQ(ContentStages::Instance(), nullptr);
    Write("{\"data\": []}");
    ASSERT_NE(ContentStages::Instance(), nullptr);
    EXPECT_TRUE(ContentStages::Instance()->data.empty());
}

TEST_F(ContentScriptableTest, EnumValuesOutsideTheirRangeDoNotRead)
{
    ContentStages stages;
    stages.data.push_back({});
    // One lane with one slot is a valid formation, so the colour is the only thing that decides
    // whether the text reads.
    stages.data[0].formation = {1};
    stages.data[0].jokerColors = {BlockColor::Yellow};
    auto text = stages.ToPackagedJson();
    // The untouched text has to read first; otherwise the refusals below could come from something
    // else in it.
    EXPECT_NE(ContentStages::FromPackaged(text), nullptr);
    auto at = text.find("\"jokerColors\":[6]");
    ASSERT_NE(at, std::string::npos);
    // Yellow is packaged as 6, and 7 lies outside the enum. The count 17 is the length of the
    // searched text, so exactly that piece is swapped.
    text.replace(at, 17, "\"jokerColors\":[7]");
    EXPECT_EQ(ContentStages::FromPackaged(text), nullptr);
    // Numbers that do not fit their field do not read either.
    auto bad = stages.ToPackagedJson();
    at = bad.find("\"timerSide\":-1");
    ASSERT_NE(at, std::string::npos);
    // 1e20 is far beyond a 32-bit integer. The case below uses 4294967296, which is 2^32 and would
    // turn into a harmless-looking 0 if it were merely cut to 32 bits.
    EXPECT_EQ(ContentStages::FromPackaged(bad.replace(at, 14, "\"timerSide\":1e20")), nullptr);
    bad = stages.ToPackagedJson();
    EXPECT_EQ(ContentStages::FromPackaged(
                  bad.replace(bad.find("\"timerSide\":-1"), 14, "\"timerSide\":4294967296")),
              nullptr);
}

TEST_F(ContentScriptableTest, APackagedTableReadsBackAsParsed)
{
    SheetSource sheets;
    // The first row fills every column. The second stops after the formation and is padded with
    // empty cells, which gives the stage without a side reward that the null check at the end
    // needs.
    sheets.SetText("Stages.txt", Testing::SheetText({"id", "stage_color_margin", "stage_formation",
                                                     "stage_colors", "enemies", "reinforcements",
                                                     "main_quest", "main_reward", "main_reward_amount",
                                                     "side_quest", "side_reward", "side_reward_amount"},
                                                    {{"1", "Red;0.35", "2;1", "Blue", "imp;joker", "bat;Red",
                                                      "imp;Blue;1", "soft", "100", "5", "orbs", "5"},
                                                     {"2", "", "1"}}));
    ContentStages parsed;
    parsed.Parse(sheets);
    Write(parsed.ToPackagedJson());
    const auto* loaded = ContentStages::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->data, parsed.data);
    EXPECT_EQ(ContentStages::Instance(), loaded); // loaded once
    EXPECT_NE(parsed.ToPackagedJson().find("\"rewardSide\":null"), std::string::npos);
}

TEST_F(ContentScriptableTest, LoadAsyncReplacesOrClearsTheTableAndLoadJoinsStartUp)
{
    Engine::Runtime runtime;
    // Steps at most 500 frames, so a task that never completes fails the test instead of hanging
    // it. The sleep lets real time pass, which the simulated frame time does not.
    auto stepUntil = [&](const Engine::SharedTask<>& task)
    {
        for (int frame = 0; frame < 500 && !task.IsCompleted(); ++frame)
        {
            runtime.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    };

    Write("{\"data\": []}");
    // An empty table is loaded before the file changes, so the load below has something to
    // replace.
    ASSERT_NE(ContentStages::Instance(), nullptr);
    ContentStages parsed;
    parsed.data.push_back({});
    parsed.data[0].id = "7";
    parsed.data[0].formation = {3, 3};
    Write(parsed.ToPackagedJson());

    std::vector<Engine::SharedTask<>> joined;
    // The hook holds a reference to the local vector, so it must not stay set once the test is
    // over.
    ContentLoading::joinContentPhase = [&](Engine::SharedTask<> task) { joined.push_back(task); };
    ContentStages::Load();
    // Load hands its task to the hook exactly once, and whoever receives it can wait for the
    // table.
    ASSERT_EQ(joined.size(), 1u);
    ASSERT_TRUE(stepUntil(joined[0]));
    ASSERT_NE(ContentStages::Instance(), nullptr);
    EXPECT_EQ(ContentStages::Instance()->data, parsed.data);

    std::filesystem::remove(folder / ContentStages::GetResourceFile());
    Engine::SharedTask<> missing(ContentStages::LoadAsync());
    ASSERT_TRUE(stepUntil(missing));
    ContentLoading::joinContentPhase = nullptr;
    // A missing resource clears the table; the next access looks again and finds nothing.
    EXPECT_EQ(ContentStages::Instance(), nullptr);
}

TEST_F(ContentScriptableTest, TheReaderRefusesValuesTheGameCannotPlayAndSaysWhy)
{
    // What the import refuses, a packaged table refuses too.
    ContentConstants constants;
    constants.data.gridColumns = 6;
    constants.data.gridRows = 7;
    // 7 rows and 6 columns are accepted, so each case below is refused for the one value it puts
    // out of range.
    ASSERT_NE(ContentConstants::FromPackaged(constants.ToPackagedJson()), nullptr);
    struct Case
    {
        int32_t rows;
        int32_t columns;
        const char* problem;
    };
    // The limits are 3 to 12 for both sizes: 0 and -4 fall below, 100000 and 13 above. The last
    // case keeps 7 rows so that the message is about the columns.
    for (const Case& c :
         {Case{0, 6, "gridRows must be 3 to 12, not 0"}, Case{-4, 6, "gridRows must be 3 to 12, not -4"},
          Case{100000, 6, "gridRows must be 3 to 12, not 100000"},
          Case{7, 13, "gridColumns must be 3 to 12, not 13"}})
    {
        constants.data.gridRows = c.rows;
        constants.data.gridColumns = c.columns;
        std::string problem;
        EXPECT_EQ(ContentConstants::FromPackaged(constants.ToPackagedJson(), &problem), nullptr) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }

    ContentStages stages;
    stages.data.push_back({});
    stages.data[0].id = "4";
    // Lanes are counted from 1 in the messages, so {2, 0} is refused for lane 2. An empty list and
    // one of seven lanes are refused for the number of lanes instead.
    for (const auto& [formation, problem] : std::vector<std::pair<std::vector<int32_t>, std::string>>{
             {{2000000000}, "stage \"4\": formation lane 1 must have 1 to 6 slots, not 2000000000"},
             {{2, 0}, "stage \"4\": formation lane 2 must have 1 to 6 slots, not 0"},
             {{}, "stage \"4\": formation must have 1 to 6 lanes, not 0"},
             {{1, 1, 1, 1, 1, 1, 1}, "stage \"4\": formation must have 1 to 6 lanes, not 7"}})
    {
        stages.data[0].formation = formation;
        Write(stages.ToPackagedJson());
        ContentStages::Unload();
        EXPECT_EQ(ContentStages::Instance(), nullptr) << problem;
        // LoadProblem puts the resource file in front of the reader's own message.
        EXPECT_EQ(ContentStages::LoadProblem(), "Content/ContentStages.json: " + problem);
    }
    std::filesystem::remove(folder / ContentStages::GetResourceFile());
    EXPECT_EQ(ContentStages::Instance(), nullptr);
    // The reason follows the latest attempt: the missing file replaces the formation message
    // without an Unload in between.
    EXPECT_EQ(ContentStages::LoadProblem(), "Content/ContentStages.json is missing");
}
