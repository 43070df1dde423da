#include "BattleFixture.h"

namespace Testing
{
namespace
{

class ChainTest : public BattleFixture
{
protected:
    const Chain& Current() { return Grid().CurrentChain(); }
};

TEST_F(ChainTest, ColourlessCellsJoinAnySegmentAndJumpsCostMore)
{
    Start({{"goblin", BlockColor::Red}, {"goblin", BlockColor::Red}, {"goblin", BlockColor::Red}});
    ASSERT_EQ(arena->maxAttacks, 3);
    Paint({"R.BG", "RRRR", "RRRR", "RRRR", "RRRR"});
    // Red, colourless, Blue, Green: the wildcard joins Red, Blue and Green start segments 2 and 3.
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    const Chain& chain = Current();
    ASSERT_EQ(chain.attacks.size(), 3u);
    EXPECT_EQ(chain.attacks[0]->color, BlockColor::Red);
    EXPECT_EQ(chain.attacks[0]->stackIndex, 2);
    EXPECT_EQ(chain.attacks[1]->color, BlockColor::Blue);
    EXPECT_EQ(chain.attacks[2]->color, BlockColor::Green);
    // 4 cells at 1, second segment +2, third segment +2+1.
    EXPECT_EQ(chain.stamina, 4 + 2 + 3);
    EXPECT_EQ(Grid().GetAttackColor(At(0, 1)), BlockColor::Red);
    EXPECT_EQ(Grid().GetAttackColor(At(1, 1)), std::nullopt);
    EXPECT_EQ(Grid().GetChainPrev(At(0, 0)), nullptr);
    EXPECT_EQ(Grid().GetChainPrev(At(0, 2)), At(0, 1));
}

TEST_F(ChainTest, TheLaneLimitRefusesANewColourButNotAWildcard)
{
    Start({{"goblin", BlockColor::Red}});
    ASSERT_EQ(arena->maxAttacks, 1);
    Paint({"RB..", "RRRR", "RRRR", "RRRR", "RRRR"});
    EXPECT_TRUE(Grid().TryStartCell(At(0, 0)));
    EXPECT_FALSE(Grid().TryChainCell(At(0, 1)));
    EXPECT_EQ(Grid().LastRefusal(), ChainRefusal::NoLaneLeft);
    EXPECT_TRUE(Grid().TryChainCell(At(1, 1)));
    EXPECT_TRUE(Grid().TryChainCell(At(0, 2)));
    EXPECT_EQ(Current().attacks.size(), 1u);
}

TEST_F(ChainTest, SteppingBackTakesOnlyTheLastCell)
{
    Start({{"goblin", BlockColor::Red}});
    Paint({".BBB", "RRRR", "RRRR", "RRRR", "RRRR"});
    ASSERT_TRUE(Grid().TryStartCell(At(0, 0)));
    ASSERT_TRUE(Grid().TryChainCell(At(0, 1)));
    // A colourless start takes the colour of its first coloured cell.
    EXPECT_EQ(Current().attacks[0]->color, BlockColor::Blue);
    ASSERT_TRUE(Grid().TryChainCell(At(0, 2)));
    EXPECT_FALSE(Grid().TryChainCell(At(0, 0))); // two cells back at once
    EXPECT_TRUE(Grid().TryChainCell(At(0, 1)));  // the cell before the top
    EXPECT_EQ(Current().Count(), 2);
    EXPECT_EQ(Current().stamina, 2);
    EXPECT_TRUE(Grid().TryChainCell(At(0, 0)));
    EXPECT_EQ(Current().Count(), 1);
    EXPECT_EQ(Current().attacks[0]->color, BlockColor::Colorless);
}

TEST_F(ChainTest, RocksNeedALongEnoughSegment)
{
    Start({{"goblin", BlockColor::Red}, {"goblin", BlockColor::Red}});
    Paint({"RRRB", "RRRR", "RRRR", "RRRR", "RRRR"});
    Put(1, 0, BlockColor::Colorless, BlockStatus::Rock);
    Put(1, 3, BlockColor::Colorless, BlockStatus::Rock);
    // A rock as the first cell is refused while blocks rock is 3.
    EXPECT_FALSE(Grid().TryStartCell(At(1, 0)));
    EXPECT_EQ(Grid().LastRefusal(), ChainRefusal::RockFirst);
    // After two cells the segment holds 2 < 3: refused; after three it is taken.
    ASSERT_TRUE(Grid().TryStartCell(At(0, 0)));
    ASSERT_TRUE(Grid().TryChainCell(At(0, 1)));
    EXPECT_FALSE(Grid().TryChainCell(At(1, 0)));
    EXPECT_EQ(Current().stamina, 2);
    ASSERT_TRUE(Grid().TryChainCell(At(0, 2)));
    // Blue starts segment 2, which cannot take a rock yet.
    ASSERT_TRUE(Grid().TryChainCell(At(0, 3)));
    EXPECT_FALSE(Grid().TryChainCell(At(1, 3)));
    Grid().ResetChain(true);
    Draw({{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 0}});
    const Attack& attack = *Current().attacks[0];
    EXPECT_EQ(attack.Count(BlockStatus::Rock), 1);
    // Rocks give no mana and no multiplier.
    EXPECT_EQ(attack.Mana(), 4);
    EXPECT_FLOAT_EQ(attack.Multiplier(), 0.5f * 3 + 1);
}

TEST_F(ChainTest, StaminaBlocksRefundAtMostWhatKeepsTheHeroAtItsMaximum)
{
    Start({{"goblin", BlockColor::Red}});
    Paint({"RRRR", "RRRR", "RRRR", "RRRR", "RRRR"});
    Put(0, 1, BlockColor::Colorless, BlockStatus::Stamina);
    Put(1, 1, BlockColor::Colorless, BlockStatus::Stamina);
    Put(0, 3, BlockColor::Red, BlockStatus::Drain);
    // At full stamina: after one cell (cost 1) the block refunds only 1, not 2.
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}}));
    EXPECT_EQ(Current().stamina, 0);
    // Below the maximum it refunds its full value.
    Grid().ResetChain(true);
    arena->hero->staminaCurrent = 10;
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    // 1 - 2 + 1 + (1 + drain 2)
    EXPECT_EQ(Current().stamina, 3);
    // A stamina cell adds nothing to the multiplier.
    EXPECT_FLOAT_EQ(Current().attacks[0]->Multiplier(), 0.5f * 2 + 1);
}

TEST_F(ChainTest, MultiAndManaBlocksRaiseTheSegmentValues)
{
    Start({{"goblin", BlockColor::Red}});
    Put(0, 1, BlockColor::Red, BlockStatus::Multi);
    Put(0, 2, BlockColor::Red, BlockStatus::Mana);
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    const Attack& attack = *Current().attacks[0];
    EXPECT_FLOAT_EQ(attack.Multiplier(), 0.5f * 3 + 1 + 1); // blocks multi 1
    EXPECT_EQ(attack.Mana(), 4 + 2);                        // blocks mana 2
    EXPECT_EQ(arena->GetAttackDamage(attack, BlockColor::Red), 35);
}

TEST_F(ChainTest, AChainMayNotCostMoreThanTheHeroHas)
{
    Start({{"goblin", BlockColor::Red}});
    arena->hero->staminaCurrent = 3;
    EXPECT_FALSE(Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(Grid().LastRefusal(), ChainRefusal::NoStamina);
    EXPECT_EQ(Current().Count(), 3);
    EXPECT_EQ(Current().stamina, 3);
}

TEST_F(ChainTest, FrozenCellsAndNonNeighboursAreRefused)
{
    Start({{"goblin", BlockColor::Red}});
    Put(1, 1, BlockColor::Red, BlockStatus::Freeze, 2);
    EXPECT_FALSE(Grid().TryStartCell(At(1, 1)));
    EXPECT_EQ(Grid().LastRefusal(), ChainRefusal::Frozen);
    ASSERT_TRUE(Grid().TryStartCell(At(0, 0)));
    ASSERT_TRUE(Grid().TryChainCell(At(0, 1)));
    EXPECT_FALSE(Grid().TryChainCell(At(2, 1)));
    EXPECT_EQ(Grid().LastRefusal(), ChainRefusal::NotNeighbour);
    EXPECT_FALSE(Grid().TryChainCell(At(1, 1)));
    EXPECT_EQ(Grid().LastRefusal(), ChainRefusal::Frozen);
    EXPECT_FALSE(Grid().TryChainCell(nullptr));
    EXPECT_EQ(Grid().LastRefusal(), ChainRefusal::NoCell);
    EXPECT_TRUE(Grid().TryChainCell(At(1, 2))); // diagonal
    EXPECT_EQ(Grid().LastRefusal(), ChainRefusal::None);
}

TEST_F(ChainTest, ATentativeChainReplacesTheCurrentOneOnItsSecondCell)
{
    Start({{"goblin", BlockColor::Red}});
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}}));
    int started = 0;
    Grid().EventChainStarted.Subscribe([&] { ++started; });
    // Touching the top continues the chain.
    EXPECT_TRUE(Grid().TryStartCell(At(0, 2)));
    EXPECT_EQ(Grid().NewChain(), nullptr);
    // A touch elsewhere starts a tentative chain; the cell belongs to both.
    ASSERT_TRUE(Grid().TryStartCell(At(0, 1)));
    EXPECT_EQ(Grid().GetChainIndex(At(0, 1)), 2);
    EXPECT_EQ(Grid().GetChainIndex(At(0, 0)), 1);
    EXPECT_EQ(Grid().GetChainIndex(At(4, 0)), 0);
    // Lifting after a one-cell tentative chain keeps the current chain.
    Grid().StopChain();
    EXPECT_EQ(Grid().NewChain(), nullptr);
    EXPECT_EQ(Current().Count(), 3);
    // A tentative chain that takes a second cell becomes current.
    ASSERT_TRUE(Grid().TryStartCell(At(3, 0)));
    ASSERT_TRUE(Grid().TryChainCell(At(3, 1)));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Current().Count(), 2);
    EXPECT_EQ(Grid().GetChainIndex(At(0, 0)), 0);
    // Lifting on a one-cell chain drops it.
    Grid().ResetChain(true);
    ASSERT_TRUE(Grid().TryStartCell(At(2, 2)));
    Grid().StopChain();
    EXPECT_EQ(Current().Count(), 0);
}

TEST_F(ChainTest, MultiplierAndDamageShowOnTheLastCellOfASegmentEvenWhenColourless)
{
    Start({{"goblin", BlockColor::Red}});
    Paint({"RR..", "RRRR", "RRRR", "RRRR", "RRRR"});
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_FLOAT_EQ(Grid().GetCellMultiplier(At(0, 2)), 2.0f);
    EXPECT_EQ(Grid().GetCellDamage(At(0, 2)), 20);
    EXPECT_EQ(Grid().GetCellMultiplier(At(0, 1)), 0.0f);
    EXPECT_EQ(Grid().GetCellDamage(At(0, 1)), 0);
}

} // namespace
} // namespace Testing
