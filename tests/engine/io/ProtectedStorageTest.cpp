/*
 * Checks that stored secrets come back after reopening and that their file is readable and
 * writable by its owner alone.
 */
#include "engine/io/ProtectedStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Engine::ProtectedStorage;

TEST(ProtectedStorageTest, KeepsSecretsInAnOwnerOnlyFile)
{
    auto folder = std::filesystem::temp_directory_path() / ("rc_protected_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto file = folder / "protected.json";
    {
        ProtectedStorage storage(file);
        EXPECT_FALSE(storage.Get("AccessToken"));
        ASSERT_TRUE(storage.Set("AccessToken", "secret-\"token\""));
        ASSERT_TRUE(storage.Set("AccessTokenExp", "12/18/2026 09:04:28"));
        ASSERT_TRUE(storage.Delete("AccessTokenExp"));
    }
    struct stat info
    {
    };
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Opens the file up to other users by hand. Nothing is set afterwards, so opening and reading
    // alone must bring it back to 0600.
    chmod(file.c_str(), 0644);
    ProtectedStorage again(file);
    EXPECT_EQ(again.Get("AccessToken"), "secret-\"token\"");
    EXPECT_FALSE(again.Get("AccessTokenExp"));
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::filesystem::remove_all(folder);
}
