/*
 * Checks that a catalogue loads the assets of one label and type in manifest order, and that a bad
 * manifest is refused. The fixture writes two small files into a folder of its own and makes it
 * the resource root, so the addresses in the manifests resolve there. Loading reads files on
 * another thread and needs frames to finish, so the test steps a loop until the task completes.
 */
#include "engine/core/Frame.h"
#include "engine/io/AssetCatalogue.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace
{

struct AssetCatalogueFixture : ::testing::Test
{
    // One folder per test: the tests may run at the same time in separate processes.
    std::filesystem::path folder = std::filesystem::path(RC_BINARY_DIR) /
                                   ("catalogue_test_" +
                                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Initialised before SetUp runs, so it holds the root that was in force before the test
    // changed it; TearDown puts that one back.
    std::filesystem::path previous = Engine::Resources::Root();
    void SetUp() override
    {
        // The directories must come first, because an ofstream does not create them and would fail
        // without a word.
        std::filesystem::create_directories(folder / "lists");
        std::ofstream(folder / "lists/a.json") << "A";
        std::ofstream(folder / "lists/b.json") << "B";
        Engine::Resources::SetRoot(folder);
    }
    void TearDown() override
    {
        Engine::Resources::SetRoot(previous);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(AssetCatalogueFixture, LoadsEveryAssetOfALabelOnTheMainThreadInOrder)
{
    Engine::AssetCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Parse(R"({"assets": [
        {"address": "lists/a.json", "type": "AssetList", "labels": ["AssetManager"]},
        {"address": "lists/other.json", "type": "Texture", "labels": ["AssetManager"]},
        {"address": "lists/missing.json", "type": "AssetList", "labels": ["AssetManager"]},
        {"address": "lists/b.json", "type": "AssetList", "labels": ["AssetManager", "Extra"]}]})",
                                error))
        << error;
    EXPECT_EQ(catalogue.WithLabel("Extra").size(), 1u);
    Engine::FrameLoop loop;
    std::vector<std::string> seen;
    // Label and type must both match: other.json has the label but is a Texture, so three of the
    // four entries reach the callback.
    auto task = catalogue.LoadAllAsync("AssetManager", "AssetList",
                                       [&](const Engine::CatalogueEntry& e, const std::string* text) {
                                           seen.push_back(e.address + "=" + (text ? *text : "none"));
                                       });
    // The files are read on another thread: frames run until everything has arrived (5 s at most).
    for (int i = 0; i < 5000 && !task.IsCompleted(); ++i)
    {
        loop.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // GetResult rethrows the stored exception, which puts its text in the test output before the
    // assertion below stops the test.
    if (task.IsFaulted())
        try
        {
            task.GetResult();
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << e.what();
        }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // Only files that were read are counted. The missing one still gets its callback, with a null
    // text, and keeps its place between the other two.
    EXPECT_EQ(task.GetResult(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"lists/a.json=A", "lists/missing.json=none", "lists/b.json=B"}));
}

TEST_F(AssetCatalogueFixture, BadManifestsAreRefusedAndChangeNothing)
{
    Engine::AssetCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Parse(R"({"assets": [{"address": "lists/a.json"}]})", error));
    // In turn: empty text, a top level that is no object, assets that are no array, an entry
    // without an address, a path that leaves the root, and a label that is no string.
    for (const char* bad : {"", "[]", R"({"assets": {}})", R"({"assets": [{"type": "x"}]})",
                            R"({"assets": [{"address": "../outside.json"}]})",
                            R"({"assets": [{"address": "a", "labels": [1]}]})"})
    {
        SCOPED_TRACE(bad);
        // Without this, a message left from the round before could satisfy the check that an error
        // was given.
        error.clear();
        EXPECT_FALSE(catalogue.Parse(bad, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(catalogue.Entries().size(), 1u);
    }
    EXPECT_FALSE(catalogue.LoadManifest("nope.json", error));
}

} // namespace
