/*
 * Runs the content import program through the shell and judges it by its exit code, its messages
 * and the files it leaves. The fixture copies the game's sheets into a temporary folder, so a test
 * can break one cell or file without touching the originals. A test edits the sheets, calls
 * Execute with arguments quoted by Args, and then looks at the returned Run and the output folder.
 * The exit codes expected are 0 for success, 1 for a failed import and 2 for wrong usage.
 */
#include "game/content/tables/ContentImport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

struct Run
{
    // Stays -1 when the program could not be started or did not exit normally, so it cannot be
    // mistaken for one of the codes the tests expect.
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// The arguments, each quoted for the shell.
std::string Args(std::initializer_list<std::string> arguments)
{
    std::string text;
    for (const auto& argument : arguments)
    {
        // The leading blank lets the result be appended directly to the quoted program path.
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
    // Error messages go to standard error, and popen reads standard output alone; joining the two
    // lets the tests search for messages in one string.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
    {
        return run;
    }
    std::array<char, 512> buffer{};
    // Reads to the end before pclose, so the program can finish writing. A line longer than the
    // buffer arrives in pieces of up to 511 characters, which are joined again here.
    while (fgets(buffer.data(), buffer.size(), pipe))
    {
        run.output += buffer.data();
    }
    // pclose gives a wait status, not the exit code itself; the code can be taken from it only
    // after a normal exit.
    int status = pclose(pipe);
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
        // The test's name is part of the folder, so tests of this fixture that run at the same
        // time do not share sheets.
        root = fs::path(::testing::TempDir()) /
               ("content_import_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left its folder behind, and copy_file fails on a file
        // that exists already.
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
        // Binary mode keeps line ends as they are, so a sheet that is read and written back
        // differs only where the test changed it.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const fs::path& path, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the program is started.
        std::ofstream(path, std::ios::binary) << text;
    }
};

} // namespace

TEST_F(ContentImportToolTest, WritesTheEightTables)
{
    auto run = Execute(Args({sheets.string(), out.string()}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The expected names come from the importer's own list, so a table added there is looked for
    // here too.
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
    // 15 is the length of "stamina_drain;2"; the separator goes together with the power.
    text.replace(at, 15, "stamina_drain");
    Write(sheets / "Enemies.txt", text);
    auto run = Execute(Args({sheets.string(), out.string()}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Enemies.txt:6: column melee_debuff"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out / "Content" / "ContentBlocks.json")); // nothing is written on a failure
}

TEST_F(ContentImportToolTest, ATrailingLineBreakFailsWithItsLine)
{
    // The added break starts an empty line after the last row, and that is the line the message
    // has to name.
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

    // The missing sheet is put back, so the second failure can come only from the renamed column.
    fs::copy_file(fs::path(RC_SOURCE_DIR) / "assets" / "content" / "AdRewards.txt", sheets / "AdRewards.txt");
    auto text = Read(sheets / "Stages.txt");
    auto at = text.find("\tmain_quest\t");
    ASSERT_NE(at, std::string::npos);
    // 12 is the length of the key with its two tabs. Searching with the tabs finds a whole cell
    // and not part of a longer key.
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
    // Each id is searched with its line break, so "eq_1" is not found merely because "eq_10" is
    // listed.
    for (const char* id :
         {"hero_sir_gawl\n", "eq_1\n", "ability_dmg_all\n", "tutorial_01_name\n", "debuff_freeze_row_desc\n"})
    {
        EXPECT_NE(run.output.find(id), std::string::npos) << id;
    }
    EXPECT_EQ(Execute("").exitCode, 2);
    EXPECT_EQ(Execute(Args({sheets.string()})).exitCode, 2);
}

TEST_F(ContentImportToolTest, ValuesTheGameCannotPlayAreRefusedWithFileLineAndKey)
{
    // Sets the cell of `key` on `line` of a sheet (keys on line 3).
    auto setCell = [&](const std::string& sheet, int line, const std::string& key, const std::string& value)
    {
        std::vector<std::vector<std::string>> rows;
        std::istringstream in(Read(sheets / sheet));
        for (std::string text; std::getline(in, text);)
        {
            std::vector<std::string> cells;
            std::istringstream cellsIn(text);
            // getline yields no cell after a final tab: "a\tb\t" gives two cells, not three. The
            // rows are filled up again below.
            for (std::string cell; std::getline(cellsIn, cell, '\t');)
            {
                cells.push_back(cell);
            }
            rows.push_back(cells);
        }
        ASSERT_GE(rows.size(), static_cast<size_t>(line));
        auto column = std::find(rows[2].begin(), rows[2].end(), key);
        ASSERT_NE(column, rows[2].end()) << key;
        for (auto& cells : rows)
        {
            cells.resize(std::max(cells.size(), rows[2].size())); // a line's last empty cells
        }
        // `line` counts from 1 as the messages do, and the column's place comes from the key line,
        // which is rows[2].
        rows[line - 1][static_cast<size_t>(column - rows[2].begin())] = value;
        std::string text;
        for (const auto& cells : rows)
        {
            for (size_t i = 0; i < cells.size(); ++i)
            {
                text += (i > 0 ? "\t" : "") + cells[i];
            }
            text += '\n';
        }
        // Drops the break after the last row, since the importer refuses a sheet that ends in one.
        text.pop_back();
        Write(sheets / sheet, text);
    };
    struct Case
    {
        std::string sheet;
        int line;
        std::string key;
        std::string value;
        std::string expected;
    };
    // An untouched copy inside the test's folder, so TearDown removes it with the rest.
    const std::string original = root.string() + "/original";
    fs::copy(sheets, original);
    // 2000000000 still fits in 32 bits, so that case tests the limit on slots and not the reading
    // of the number.
    for (const Case& c : std::vector<Case>{
             {"Constants.txt", 4, "grid_rows", "0",
              "Constants.txt:4: column grid_rows: must be 3 to 12, not 0"},
             {"Constants.txt", 4, "grid_rows", "-2",
              "Constants.txt:4: column grid_rows: must be 3 to 12, not -2"},
             {"Constants.txt", 4, "grid_rows", "100000",
              "Constants.txt:4: column grid_rows: must be 3 to 12, not 100000"},
             {"Constants.txt", 4, "grid_columns", "0",
              "Constants.txt:4: column grid_columns: must be 3 to 12, not 0"},
             {"Stages.txt", 5, "stage_formation", "2;2000000000",
              "Stages.txt:5: column stage_formation: lane 2 must have 1 to 6 slots, not 2000000000"},
             {"Stages.txt", 6, "reinforcements", "bat;Red|ghoul;Blue",
              "Stages.txt:6: column reinforcements: no enemy \"ghoul\" in the enemies sheet"},
         })
    {
        // Each case starts from whole sheets again; otherwise the cell broken by the case before
        // could cause the error.
        fs::remove_all(sheets);
        fs::copy(original, sheets);
        setCell(c.sheet, c.line, c.key, c.value);
        auto run = Execute(Args({sheets.string(), out.string()}));
        EXPECT_EQ(run.exitCode, 1) << c.expected;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        // The output folder is not cleared between cases, so nothing may have been written by this
        // case or an earlier one.
        EXPECT_FALSE(fs::exists(out / "Content")) << c.expected;
    }
}
