/*
 * Runs small Stages sheets through ContentStages::Parse and checks the lists, rewards and timers
 * it makes of them. Cells are matched to Keys by position, so a row must follow that order.
 * Malformed list pieces vanish without a warning, while a repeated id is reported through the
 * SheetSource.
 */
#include "game/content/tables/ContentStages.h"

#include "SheetText.h"

#include <gtest/gtest.h>

using namespace Content;
using Common::ItemStack;
using Testing::SheetText;

namespace
{
const std::vector<std::string> Keys{"id",
                                    "stage_color_margin",
                                    "stage_formation",
                                    "stage_colors",
                                    "enemies",
                                    "reinforcements",
                                    "main_quest",
                                    "main_reward",
                                    "main_reward_amount",
                                    "side_quest",
                                    "side_reward",
                                    "side_reward_amount"};
using Color = BlockColor;
} // namespace

TEST(ContentStagesTest, ListsDropMalformedPieces)
{
    SheetSource sheets;
    sheets.SetText(
        "Stages.txt",
        SheetText(Keys, {{"1", "Red;2| Blue;1.5 |Green|Pink;1", "2;3;1", "Red;Blue", "goblin;Red| orc;joker",
                          "", "goblin;Red;2|orc;Blue|bat;Green;x", "soft", "100", "", "", "5"},
                         {"2", "", "1", "", "", "bat;Cyan;3|imp;purple", "", "", "", "0", "orbs", "7"}}));
    ContentStages table;
    table.Parse(sheets);
    ASSERT_EQ(table.data.size(), 2u);
    const auto& s = table.data[0];
    // Spaces around a piece are ignored. Green has no weight and is dropped, while the unknown
    // Pink stays as Colorless with its weight of 1.
    EXPECT_EQ(s.colorWeights, (std::vector<ContentStages::ParsedColor>{
                                  {Color::Red, 2.0f}, {Color::Blue, 1.5f}, {Color::Colorless, 1.0f}}));
    EXPECT_EQ(s.formation, (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(s.jokerColors, (std::vector<Color>{Color::Red, Color::Blue}));
    EXPECT_EQ(s.enemies,
              (std::vector<ContentStages::ParsedEnemy>{{"goblin", Color::Red}, {"orc", Color::Colorless}}));
    // The orc has no third part and is dropped; the bat's x is not a number and becomes 0.
    EXPECT_EQ(s.objectives, (std::vector<ContentStages::ParsedObjective>{{"goblin", Color::Red, 2},
                                                                         {"bat", Color::Green, 0}}));
    EXPECT_EQ(s.rewardMain, ItemStack("soft", 100));
    EXPECT_EQ(s.rewardSide, std::nullopt); // no id, whatever the amount
    EXPECT_EQ(s.timerSide, -1);

    const auto& t = table.data[1];
    EXPECT_EQ(t.formation, (std::vector<int32_t>{1}));
    // Of the two reinforcements only the imp remains, and its lower-case purple still reads as
    // Purple.
    EXPECT_EQ(t.enemies,
              (std::vector<ContentStages::ParsedEnemy>{{"imp", Color::Purple}})); // reinforcements only
    // An empty main reward is an empty stack, whereas an empty side reward is no value at all.
    EXPECT_EQ(t.rewardMain, ItemStack("", 0));
    EXPECT_EQ(t.rewardSide, ItemStack("orbs", 7));
    // A written 0 stays 0; only the blank cell of the first stage gives -1.
    EXPECT_EQ(t.timerSide, 0);
    EXPECT_TRUE(sheets.Warnings().empty());
}

TEST(ContentStagesTest, ARepeatedStageIdIsPointedOut)
{
    SheetSource sheets;
    sheets.SetText("Stages.txt", SheetText(Keys, {{"1", "", "1"}, {"1", "", "1"}}));
    ContentStages table;
    table.Parse(sheets);
    ASSERT_EQ(sheets.Warnings().size(), 1u);
    EXPECT_EQ(sheets.Warnings()[0].line, 5);
}
