/*
 * Exercises the life of a packaged table: written as JSON, read from the resource folder on first
 * access, kept, reloaded and cleared. The fixture gives each test its own resource root and
 * unloads the stages table before and after, because the loaded table and the root are shared by
 * the whole process. Tests write the resource file first and then ask for Instance, or drive an
 * asynchronous load by stepping a Runtime.
 */
#include "game/content/tables/ContentScriptable.h"

#include "SheetText.h"
#include "game/content/tables/ContentImport.h"
#include "engine/scene/Runtime.h"

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Content;

namespace
{

// Points the resources at a fresh folder for one test and forgets loaded tables around it.
class ContentScriptableTest : public ::testing::Test
{
protected:
    std::filesystem::path folder;
    std::filesystem::path previousRoot;

    void SetUp() override
    {
        // One folder per test: ctest runs the tests of this file side by side.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("content_scriptable_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        // The output stream in Write does not create folders, so Content must exist before a test
        // writes its table.
        std::filesystem::create_directories(folder / "Content");
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(folder);
        // A table left loaded by an earlier test in the same process would be returned by Instance
        // without looking into the new folder.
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
        // before the next access. A table that is already loaded is not touched.
        std::ofstream(folder / ContentStages::GetResourceFile(), std::ios::binary) << text;
    }
};

} // namespace

TEST_F(ContentScriptableTest, PathsFollowTheTypeName)
{
    EXPECT_EQ(ContentStages::GetPath(), "Content/ContentStages");
    EXPECT_EQ(ContentShop::GetResourceFile(), "Content/ContentShop.json");
}

TEST_F(ContentScriptableTest, AMissingOrBrokenTableIsNoneAndIsTriedAgain)
{
    EXPECT_EQ(ContentStages::Instance(), nullptr);
    Write("{\"data\": [{\"id\": 1}]}"); // an id must be text
    EXPECT_EQ(ContentStages::Instance(), nullptr);
    Write("{\"data\": []}");
    // No Unload is needed in between: a failed read is not remembered, so the corrected file is
    // picked up by the next access.
    ASSERT_NE(ContentStages::Instance(), nullptr);
    EXPECT_TRUE(ContentStages::Instance()->data.empty());
}

TEST_F(ContentScriptableTest, EnumValuesOutsideTheirRangeDoNotRead)
{
    ContentStages stages;
    stages.data.push_back({});
    stages.data[0].jokerColors = {BlockColor::Yellow};
    auto text = stages.ToPackagedJson();
    // Shows that the unedited text reads, so the failures below come from the edit alone.
    EXPECT_NE(ContentStages::FromPackaged(text), nullptr);
    auto at = text.find("\"jokerColors\":[6]");
    ASSERT_NE(at, std::string::npos);
    // Yellow is stored as 6, and 7 lies just past the range. The 17 is the length of the text
    // being replaced.
    text.replace(at, 17, "\"jokerColors\":[7]");
    EXPECT_EQ(ContentStages::FromPackaged(text), nullptr);
    // Numbers that do not fit their field do not read either.
    auto bad = stages.ToPackagedJson();
    at = bad.find("\"timerSide\":-1");
    ASSERT_NE(at, std::string::npos);
    // 1e20 is beyond even a 64-bit integer. The replace changes bad itself, so the next case
    // starts from fresh text.
    EXPECT_EQ(ContentStages::FromPackaged(bad.replace(at, 14, "\"timerSide\":1e20")), nullptr);
    bad = stages.ToPackagedJson();
    // 4294967296 is 2 to the power 32, so cutting it to 32 bits would give 0, a valid timer value.
    // It has to be refused, not wrapped.
    EXPECT_EQ(ContentStages::FromPackaged(
                  bad.replace(bad.find("\"timerSide\":-1"), 14, "\"timerSide\":4294967296")),
              nullptr);
}

TEST_F(ContentScriptableTest, APackagedTableReadsBackAsParsed)
{
    SheetSource sheets;
    sheets.SetText("Stages.txt", Testing::SheetText({"id", "stage_color_margin", "stage_formation",
                                                     "stage_colors", "enemies", "reinforcements",
                                                     "main_quest", "main_reward", "main_reward_amount",
                                                     "side_quest", "side_reward", "side_reward_amount"},
                                                    {{"1", "Red;0.35", "2;1", "Blue", "imp;joker", "bat;Red",
                                                      "imp;Blue;1", "soft", "100", "5", "orbs", "5"},
                                                     {"2"}}));
    ContentStages parsed;
    parsed.Parse(sheets);
    Write(parsed.ToPackagedJson());
    const auto* loaded = ContentStages::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->data, parsed.data);
    EXPECT_EQ(ContentStages::Instance(), loaded); // loaded once
    // The null comes from stage 2, whose row holds nothing but its id: an absent side reward is
    // written out, not left away.
    EXPECT_NE(parsed.ToPackagedJson().find("\"rewardSide\":null"), std::string::npos);
}

TEST_F(ContentScriptableTest, LoadAsyncReplacesOrClearsTheTableAndLoadJoinsStartUp)
{
    Engine::Runtime runtime;
    // Steps the runtime for up to 500 frames and sleeps a millisecond after each, which gives work
    // on other threads time to finish. A task that never completes makes this return false instead
    // of hanging the test.
    auto stepUntil = [&](const Engine::SharedTask<>& task)
    {
        for (int frame = 0; frame < 500 && !task.IsCompleted(); ++frame)
        {
            runtime.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    };

    // An empty table is loaded first. Instance alone would keep returning it, so finding stage 7
    // later proves that Load replaced it.
    Write("{\"data\": []}");
    ASSERT_NE(ContentStages::Instance(), nullptr);
    ContentStages parsed;
    parsed.data.push_back({});
    parsed.data[0].id = "7";
    Write(parsed.ToPackagedJson());

    std::vector<Engine::SharedTask<>> joined;
    // Load passes its task to this hook before it returns, which is how the test gets something to
    // wait for. The hook refers to the local joined, so it must not be called after the test has
    // ended.
    ContentLoading::joinContentPhase = [&](Engine::SharedTask<> task) { joined.push_back(task); };
    ContentStages::Load();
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
