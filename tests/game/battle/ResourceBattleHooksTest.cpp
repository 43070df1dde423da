/*
 * Checks that ParseGridTemplate turns JSON text into a grid template, and that malformed text
 * gives no template but an error message.
 */
#include "game/battle/ResourceBattleHooks.h"

#include <gtest/gtest.h>

namespace
{

using State::BlockColor;
using State::BlockStatus;
using State::ResourceBattleHooks;

// Names and numbers may be mixed within one template; status 6 is read as Rock.
TEST(ResourceBattleHooksTest, ReadsTemplatesWithNamesOrNumbers)
{
    const auto layout = ResourceBattleHooks::ParseGridTemplate(
        R"({"cols":2,"rows":1,"blocks":[{"color":"Red","status":"Boost"},{"color":0,"status":6}]})");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->cols, 2);
    EXPECT_EQ(layout->blocks[0].color, BlockColor::Red);
    EXPECT_EQ(layout->blocks[0].status, BlockStatus::Boost);
    EXPECT_EQ(layout->blocks[1].status, BlockStatus::Rock);
}

// The texts fail at different depths: the JSON itself, the root type, a missing list, a block
// count short of cols x rows, then single values.
TEST(ResourceBattleHooksTest, RejectsWhatIsNoTemplate)
{
    const char* bad[] = {
        "not json",
        R"([1,2])",
        R"({"cols":2,"rows":1})",
        R"({"cols":2,"rows":1,"blocks":[{"color":"Red"}]})",
        R"({"cols":1,"rows":1,"blocks":[{"color":"Pink"}]})",
        R"({"cols":1,"rows":1,"blocks":[{"color":9}]})",
        R"({"cols":-1,"rows":1,"blocks":[]})",
        R"({"cols":1,"rows":1,"blocks":[{"color":1,"status":"Lava"}]})",
    };
    for (const char* text : bad)
    {
        // Fresh for each text, so an earlier message cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ResourceBattleHooks::ParseGridTemplate(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
