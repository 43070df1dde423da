/*
 * Checks a single stage without any manager. A stage reads its content, its saved entry by index
 * and its predecessor.
 */
#include "game/state/stages/Stage.h"

#include "game/state/StateTestContent.h"

#include <gtest/gtest.h>

namespace
{

using Content::BlockColor;
using StateTest::MakeStage;

TEST(StageTest, EnemyColorsAreDistinctEnemiesThenJokers)
{
    auto content = MakeStage("s1", {"soft", 10});
    // Red occurs twice and Blue is also a joker colour, yet each colour comes out once, in order
    // of first appearance.
    content.enemies = {{"goblin", BlockColor::Red}, {"orc", BlockColor::Blue}, {"goblin", BlockColor::Red}};
    content.jokerColors = {BlockColor::Blue, BlockColor::Green};
    State::StageState saved;
    saved.stages.push_back({"s1", false, {}});
    State::Stage stage(content, saved, 0, nullptr);

    EXPECT_EQ(stage.EnemyColors(),
              (std::vector<BlockColor>{BlockColor::Red, BlockColor::Blue, BlockColor::Green}));
}

TEST(StageTest, UnlocksWhenThePreviousStageIsDone)
{
    auto first = MakeStage("s1", {"soft", 10});
    auto second = MakeStage("s2", {"soft", 10});
    State::StageState saved;
    saved.stages.push_back({"s1", false, {}});
    saved.stages.push_back({"s2", false, {}});
    State::Stage one(first, saved, 0, nullptr);
    State::Stage two(second, saved, 1, &one);

    EXPECT_TRUE(one.Unlocked());
    EXPECT_FALSE(two.Unlocked());
    // The stages read the saved record live, so changing the first entry unlocks the second stage
    // without rebuilding it.
    saved.stages[0].done = true;
    EXPECT_TRUE(two.Unlocked());
    EXPECT_TRUE(two.CanClaimSide());
}

} // namespace
