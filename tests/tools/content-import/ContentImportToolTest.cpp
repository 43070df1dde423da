/*
 * Runs the content import tool as a separate process and checks its exit code, its messages and
 * the files it writes. Each test works on its own copy of the sheets, damages one where needed,
 * and starts the tool through Args and Execute. The expected exit codes are 0 for success, 1 for
 * an import error and 2 for bad usage.
 */
#include "game/content/tables/ContentImport.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The result of one run of the tool. An exitCode of -1 means that the pipe did not open or the
// process did not exit normally; no real exit code can have that value.
struct Run
{
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// The arguments, each quoted for the shell.
std::string Args(std::initializer_list<std::string> arguments)
{
    std::string text;
    // The leading space lets the result be appended straight to the command. Nothing is escaped,
    // so an argument must not contain a single quote itself.
    for (const auto& argument : arguments)
    {
        text += " '";
        text += argument;
        text += '\'';
    }
    return text;
}

Run Execute(const std::string& arguments)
{
    Run run;
    std::string command = CONTENT_IMPORT;
    command.insert(command.begin(), '\'');
    command += '\'';
    command += arguments;
    // popen captures standard output alone, so standard error is merged into it and the tests find
    // a message whichever stream it went to.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
    {
        return run;
    }
    std::array<char, 512> buffer{};
    // A line longer than 511 characters arrives in pieces, which appending joins again. The output
    // is read to its end before pclose, which closes the pipe and could cut off a tool that is
    // still writing.
    while (fgets(buffer.data(), buffer.size(), pipe))
    {
        run.output += buffer.data();
    }
    int status = pclose(pipe);
    // pclose returns a wait status with the exit code packed inside, and WEXITSTATUS has a meaning
    // only after a normal exit.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A copy of the game's sheets in a folder of its own, for a test to break.
class ContentImportToolTest : public ::testing::Test
{
protected:
    fs::path root;
    fs::path sheets;
    fs::path out;

    void SetUp() override
    {
        // The test's name in the path keeps tests that run at the same time apart. The folder is
        // removed first in case an earlier run stopped before TearDown.
        root = fs::path(::testing::TempDir()) /
               ("content_import_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        sheets = root / "sheets";
        out = root / "out";
        fs::create_directories(sheets);
        for (const auto& entry : fs::directory_iterator(fs::path(RC_SOURCE_DIR) / "assets" / "content"))
        {
            if (entry.path().extension() == ".txt")
            {
                fs::copy_file(entry.path(), sheets / entry.path().filename());
            }
        }
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
};

} // namespace

TEST_F(ContentImportToolTest, WritesTheEightTables)
{
    auto run = Execute(Args({sheets.string(), out.string()}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const auto& file : Content::ContentImport::PackagedFiles())
    {
        EXPECT_TRUE(fs::is_regular_file(out / file)) << file;
    }
}

TEST_F(ContentImportToolTest, AnImportErrorNamesFileLineAndKey)
{
    // Break the debuff of the first enemy: its power is missing.
    auto text = Read(sheets / "Enemies.txt");
    auto at = text.find("stamina_drain;2");
    ASSERT_NE(at, std::string::npos);
    // 15 is the length of "stamina_drain;2", so only the separator and the number go and the other
    // columns stay in place.
    text.replace(at, 15, "stamina_drain");
    Write(sheets / "Enemies.txt", text);
    auto run = Execute(Args({sheets.string(), out.string()}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Enemies.txt:6: column melee_debuff"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out / "Content" / "ContentBlocks.json")); // nothing is written on a failure
}

TEST_F(ContentImportToolTest, ATrailingLineBreakFailsWithItsLine)
{
    Write(sheets / "Blocks.txt", Read(sheets / "Blocks.txt") + "\n");
    auto run = Execute(Args({sheets.string(), out.string()}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Blocks.txt:12:"), std::string::npos) << run.output;
}

TEST_F(ContentImportToolTest, AMissingSheetAndAMissingColumnFail)
{
    fs::remove(sheets / "AdRewards.txt");
    auto run = Execute(Args({sheets.string(), out.string()}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("AdRewards.txt"), std::string::npos) << run.output;

    // The sheet is put back first, so that the second run can only fail on the renamed column.
    fs::copy_file(fs::path(RC_SOURCE_DIR) / "assets" / "content" / "AdRewards.txt", sheets / "AdRewards.txt");
    auto text = Read(sheets / "Stages.txt");
    // The tabs make the search match a whole header cell, and the 12 characters replaced include
    // both of them.
    auto at = text.find("\tmain_quest\t");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, "\tmainquest\t");
    Write(sheets / "Stages.txt", text);
    run = Execute(Args({sheets.string(), out.string()}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Stages.txt:4: column main_quest: No key: main_quest"), std::string::npos)
        << run.output;
}

TEST_F(ContentImportToolTest, ListsTheTextIdsAndRejectsBadUsage)
{
    auto run = Execute(Args({"--list-text-ids", sheets.string()}));
    EXPECT_EQ(run.exitCode, 0);
    // The line break after each id keeps "eq_1" from being found inside a longer id such as
    // "eq_10".
    for (const char* id :
         {"hero_sir_gawl\n", "eq_1\n", "ability_dmg_all\n", "tutorial_01_name\n", "debuff_freeze_row_desc\n"})
    {
        EXPECT_NE(run.output.find(id), std::string::npos) << id;
    }
    EXPECT_EQ(Execute("").exitCode, 2);
    EXPECT_EQ(Execute(Args({sheets.string()})).exitCode, 2);
}
