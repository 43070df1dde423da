/*
 * Checks that a store opened ahead goes to the next opening of the same file and not to a handler
 * working on another. The fixture points the persistent data folder at a temporary folder named
 * after the process id, so the default handler reads and writes there. Each test first saves a key
 * through OpenFile in an inner scope, which lets go of that store before the file is opened again.
 * The key then shows which file a later handler has reached.
 */
#include "game/foundation/PrefsHandlerPrefs.h"

#include "engine/io/DataFolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace Utility
{
namespace
{

class PrefsHandlerPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder left behind by an earlier process with the same id would bring its old keys
        // into the HasKey checks.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Read before it is replaced, because TearDown puts this value back for the tests that
        // follow.
        previous = Engine::DataFolders::PersistentData();
        Engine::DataFolders::SetPersistentData(folder);
    }
    void TearDown() override
    {
        Engine::DataFolders::SetPersistentData(previous);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("prefs-handler-" + std::to_string(getpid()));
    std::filesystem::path previous;
};

TEST_F(PrefsHandlerPrefsTest, AStoreOpenedAheadIsTheOneTheFirstUseFindsWithWhatWasSavedInIt)
{
    {
        auto saved = PrefsHandlerPrefs::OpenFile(Engine::DataFolders::PrefsFile());
        saved->SetString("Lang", "fr");
        ASSERT_TRUE(saved->Save());
    }
    PrefsHandlerPrefs::OpenAhead(Engine::DataFolders::PrefsFile());
    PrefsHandlerPrefs handler;
    EXPECT_EQ(handler.GetString("Lang"), "fr");
    handler.SetInt("Level", 3);
    ASSERT_TRUE(handler.Save());
    EXPECT_EQ(PrefsHandlerPrefs().GetInt("Level"), 3); // the next handler opens the file itself
}

TEST_F(PrefsHandlerPrefsTest, AStoreOpenedAheadOnAnotherFileIsNotTaken)
{
    {
        auto other = PrefsHandlerPrefs::OpenFile(folder / "other.sqlite3");
        other->SetString("Lang", "de");
        ASSERT_TRUE(other->Save());
    }
    PrefsHandlerPrefs::OpenAhead(folder / "other.sqlite3");
    // The default handler works on PrefsFile(), where nothing was saved in this test, so finding
    // "Lang" would mean that it took the other file's store.
    EXPECT_FALSE(PrefsHandlerPrefs().HasKey("Lang"));
    // A second opening ahead replaces the one nobody took.
    PrefsHandlerPrefs::OpenAhead(Engine::DataFolders::PrefsFile());
    PrefsHandlerPrefs::OpenAhead(folder / "other.sqlite3");
    EXPECT_EQ(PrefsHandlerPrefs::OpenFile(folder / "other.sqlite3")->GetString("Lang"), "de");
    EXPECT_FALSE(PrefsHandlerPrefs().HasKey("Lang")); // and the file now opened ahead is not this one
    PrefsHandlerPrefs::OpenAhead(Engine::DataFolders::PrefsFile());
    EXPECT_FALSE(PrefsHandlerPrefs().HasKey("Lang")); // taken: nothing is left opening
}

} // namespace
} // namespace Utility
