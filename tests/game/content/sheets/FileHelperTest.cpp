/*
 * Checks the file helper against real files: a write creates missing parent folders and replaces
 * earlier text, a failed write throws, and clearing a folder empties it but keeps it. Each test
 * works under a folder named after the process id, which the fixture empties beforehand and
 * deletes afterwards.
 */
#include "game/content/sheets/FileHelper.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using QOV::GoogleDriveAccess::FileHelper;

namespace
{
class FileHelperTest : public ::testing::Test
{
protected:
    FileHelperTest()
        : root(std::filesystem::temp_directory_path() / ("rc_filehelper_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~FileHelperTest() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};
} // namespace

TEST_F(FileHelperTest, WriteAllTextCreatesTheFolderAndReplacesTheFileWholeOrNotAtAll)
{
    std::string file = (root / "a/b/sheet.txt").string();
    FileHelper::WriteAllText(file, "first");
    FileHelper::WriteAllText(file, "second");
    EXPECT_EQ(FileHelper::ReadAllText(file), "second");

    // A target that cannot be replaced (a folder in its place) fails, and leaves no temporary file.
    std::filesystem::create_directories(root / "a/b/blocked.txt/inside");
    // A folder that is not empty cannot be replaced by a file, so the write has to fail; the
    // listing below would show a temporary file left beside it.
    EXPECT_THROW(FileHelper::WriteAllText((root / "a/b/blocked.txt").string(), "text"), std::runtime_error);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root / "a/b"))
    {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives its entries in no fixed order, so they are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked.txt", "sheet.txt"}));
    EXPECT_EQ(FileHelper::ReadAllText(file), "second");
    EXPECT_THROW(FileHelper::ReadAllText((root / "missing.txt").string()), std::runtime_error);
}

TEST_F(FileHelperTest, ClearDirectoryRemovesFilesAndSubfoldersButKeepsTheFolder)
{
    std::filesystem::create_directories(root / "cache/sub");
    std::ofstream(root / "cache/one.txt") << "1";
    std::ofstream(root / "cache/sub/two.txt") << "2";
    EXPECT_TRUE(FileHelper::ClearDirectory((root / "cache").string()));
    EXPECT_TRUE(std::filesystem::is_empty(root / "cache"));
    // The folder itself still exists, but it does not count as a file.
    EXPECT_TRUE(FileHelper::DoesFileExist((root / "cache").string()) == false);
}
