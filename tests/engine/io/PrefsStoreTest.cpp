/*
 * Checks a preferences store kept in an SQLite file, mostly by setting values, flushing and
 * opening the same path again to see what reached the disk. Values count as saved from Flush on,
 * not from the moment they are set. The fixture gives each test an empty folder of its own. The
 * last test kills child processes while they write and checks that the file still opens and holds
 * a matching pair of values.
 */
#include "engine/io/PrefsStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using Engine::PrefsStore;

namespace
{
class PrefsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name keep runs at the same time apart. Removing the folder
        // first clears what a killed run with the same id may have left.
        folder = std::filesystem::temp_directory_path() /
                 ("rc_prefs_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "prefs.sqlite3";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::filesystem::path file;
};
} // namespace

// A store started in a missing or empty file is a write-ahead-log database from its opening (the
// file header's read and write versions are 2), and keeps what was flushed.
TEST_F(PrefsStoreTest, AStoreStartedInANewOrEmptyFileWritesAheadFromTheStart)
{
    for (const bool emptyFile : {false, true})
    {
        // The first pass leaves a database and perhaps its log behind, so the second must start
        // from a clean folder too.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (emptyFile)
            std::ofstream(file).flush();
        {
            auto store = PrefsStore::Open(file);
            // The log is there before the first value is saved: the first save syncs only itself.
            EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite3-wal")) << "empty file: " << emptyFile;
            store->SetInt("volume", 3);
            ASSERT_TRUE(store->Flush());
            std::ifstream in(file, std::ios::binary);
            char header[20] = {};
            in.read(header, sizeof header);
            EXPECT_EQ(header[18], 2) << "empty file: " << emptyFile;
            EXPECT_EQ(header[19], 2) << "empty file: " << emptyFile;
        }
        EXPECT_EQ(PrefsStore::Open(file)->GetInt("volume"), 3) << "empty file: " << emptyFile;
    }
}

TEST_F(PrefsStoreTest, ValuesKeepTheirTypesAcrossAReopen)
{
    {
        auto store = PrefsStore::Open(file);
        store->SetInt("i", -7);
        store->SetFloat("f", 0.1f);
        // The length is given because the text holds a zero byte; without it the string would end
        // after "a".
        store->SetString("s", std::string("a\0b", 3));
        store->SetString("gone", "x");
        store->DeleteKey("gone");
        ASSERT_TRUE(store->Flush());
        // Set after the last Flush, so it must be lost: closing the store does not save it.
        store->SetInt("unflushed", 1);
    }
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("i"), -7);
    EXPECT_EQ(store->GetFloat("f"), 0.1f);
    EXPECT_EQ(store->GetString("s"), std::string("a\0b", 3));
    // Another type than the stored one answers as an absent key.
    EXPECT_FALSE(store->GetString("i"));
    EXPECT_FALSE(store->GetInt("f"));
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(store->HasKey("unflushed"));

    // The deletion and the new value go into the same Flush, and the deletion must not take the
    // later value with it.
    store->DeleteAll();
    store->SetInt("after", 2);
    ASSERT_TRUE(store->Flush());
    store.reset();
    store = PrefsStore::Open(file);
    EXPECT_FALSE(store->HasKey("i"));
    EXPECT_EQ(store->GetInt("after"), 2);
}

TEST_F(PrefsStoreTest, AFileThatIsNoDatabaseIsKeptAsideAndAFreshStoreStarts)
{
    // 8192 bytes of "x" have no SQLite header. Opening must neither fail nor destroy them, but
    // move them to another file.
    std::ofstream(file) << std::string(8192, 'x');
    auto store = PrefsStore::Open(file);
    ASSERT_FALSE(store->MovedAsideFile().empty());
    EXPECT_TRUE(std::filesystem::exists(store->MovedAsideFile()));
    store->SetString("k", "v");
    EXPECT_TRUE(store->Flush());
    // The first store is still open here, so flushed values must be visible to a second one on the
    // same file.
    EXPECT_EQ(PrefsStore::Open(file)->GetString("k"), "v");
}

// A writer killed at any moment leaves a store that opens and holds one whole record: the old one or
// the new one, never a mix.
TEST_F(PrefsStoreTest, SurvivesAWriterKilledAtRandomMoments)
{
    // The fixed seed repeats the delays from run to run, but where in a write the kill lands still
    // depends on the machine.
    std::mt19937 random(12345);
    int lastSeen = -1;
    for (int round = 0; round < 50; ++round)
    {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            auto store = PrefsStore::Open(file);
            // Each child goes on from the number stored last, so the numbers rise across the
            // rounds.
            int n = store->GetInt("n").value_or(0);
            for (;;)
            {
                ++n;
                // Length and letter follow from the number: 27 gives "27:" and 4027 times "b". A
                // record cut short or paired with another number therefore shows.
                std::string record =
                    std::to_string(n) + ":" + std::string(4000 + n % 500, char('a' + n % 26));
                store->SetString("record", record);
                store->SetInt("n", n);
                // Both keys are set before one Flush, which has to save them together.
                store->Flush();
            }
        }
        usleep(std::uniform_int_distribution<int>(2'000, 40'000)(random));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the writer is gone before the parent opens the file.
        waitpid(child, &status, 0);

        auto store = PrefsStore::Open(file);
        ASSERT_TRUE(store->MovedAsideFile().empty()) << "round " << round;
        auto record = store->GetString("record");
        auto n = store->GetInt("n");
        // The child may be killed before its first Flush has finished; then neither key may be
        // there.
        if (!record)
        {
            ASSERT_FALSE(n) << "round " << round;
            continue;
        }
        ASSERT_TRUE(n);
        // An equal number is allowed, as a child may die before saving anything new. A smaller one
        // would mean that flushed values were lost.
        EXPECT_GE(*n, lastSeen);
        lastSeen = *n;
        std::string expected = std::to_string(*n) + ":" + std::string(4000 + *n % 500, char('a' + *n % 26));
        ASSERT_EQ(*record, expected) << "round " << round;
    }
    // Without this, rounds that all ended before a first Flush would pass with nothing compared.
    EXPECT_GT(lastSeen, 0);
}
