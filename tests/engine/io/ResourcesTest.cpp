/*
 * Points the global resource root at a temporary folder holding one small JSON file, then checks
 * which relative paths resolve below it.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

using Engine::Resources;

TEST(ResourcesTest, ReadsUnderTheRootAndNeverOutsideIt)
{
    auto root = std::filesystem::temp_directory_path() / "rc_resources_test";
    std::filesystem::create_directories(root / "Content");
    std::ofstream(root / "Content" / "T.json") << "{\"a\":1}";
    // The root is shared by the whole process, so it is kept here and put back at the end for
    // later tests.
    auto previous = Resources::Root();
    Resources::SetRoot(root);

    EXPECT_EQ(Resources::ReadText("Content/T.json").value_or(""), "{\"a\":1}");
    EXPECT_TRUE(Resources::Exists("Content/T.json"));
    EXPECT_FALSE(Resources::ReadText("Content/Missing.json").has_value());
    for (const char* escape : {"../x", "Content/../../x", "/etc/passwd"})
    {
        EXPECT_TRUE(Resources::PathOf(escape).empty()) << escape;
        EXPECT_FALSE(Resources::ReadText(escape).has_value()) << escape;
    }

    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}
