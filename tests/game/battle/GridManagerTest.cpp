/*
 * Tests how the grid is filled, refilled, thawed, weighted and debuffed. Most cases call Start for
 * an all-Red grid, then install a scripted or seeded random source, run one grid operation, and
 * check the cells together with the Cell records in the action log. Scripted rolls are consumed in
 * order, so each list must match the sequence in which the grid asks for them. The log is cleared
 * where earlier records would get in the way.
 */
#include "BattleFixture.h"

namespace Testing
{
namespace
{

using Strings = std::vector<std::string>;

class GridManagerTest : public BattleFixture
{
protected:
    Strings CellRecords() const
    {
        Strings out;
        for (const std::string& line : Describe(true))
        {
            // Looks for the prefix at position 0 only, which keeps both CellMove and CellDebuff
            // lines.
            if (line.rfind("Cell", 0) == 0)
            {
                out.push_back(line);
            }
        }
        return out;
    }
    // An empty cell gives false. Intensity is compared exactly, so a frozen block matches only
    // with its remaining count.
    static bool Is(const Cell* cell, BlockColor color, BlockStatus status, int intensity = 0)
    {
        return cell->block && cell->block->color == color && cell->block->status == status &&
               cell->block->intensity == intensity;
    }
};

TEST_F(GridManagerTest, NeighbourKeysMissOutsideTheGrid)
{
    Start({{"goblin", BlockColor::Red}});
    EXPECT_EQ(Grid().GetCells().size(), 20u);
    EXPECT_EQ(Grid().GetCells()[6], At(1, 2)); // row-major
    // The key is not the list index: row-major arithmetic for (-1, -1) on 4 columns would give -5.
    EXPECT_EQ(Grid().GetGridHash(-1, -1), -7);
    EXPECT_EQ(At(-1, -1), nullptr);
    EXPECT_EQ(At(0, -1), nullptr);
    // Must miss instead of wrapping: 1 x 4 + 4 is index 8, which is the cell (2, 0).
    EXPECT_EQ(At(1, 4), nullptr);
    EXPECT_EQ(At(5, 0), nullptr);
    // The text counts from one, so row 4, column 3 reads 5x4.
    EXPECT_EQ(At(4, 3)->ToString(), "5x4");
}

TEST_F(GridManagerTest, WithOnlyTheNeighbourRuleAnEmptyGridGeneratesWildcards)
{
    constants.adjacentChance = 1.0f;
    Start({{"goblin", BlockColor::Red}});
    ScriptedRandom& random = Script();
    // Two rolls for each of the 20 cells. The check for an empty queue at the end proves that all
    // 40 were used and that no colour roll was needed.
    for (int i = 0; i < 20; ++i)
    {
        random.floats.push_back(0.5f); // no stamina block
        random.floats.push_back(0.0f); // the neighbour rule
    }
    arena->actionLogs.clear();
    Grid().Init(stageRow);
    for (const Cell* cell : Grid().GetCells())
    {
        EXPECT_TRUE(Is(cell, BlockColor::Colorless, BlockStatus::None)) << cell->ToString();
    }
    const Strings records = CellRecords();
    ASSERT_EQ(records.size(), 20u);
    // The drop is 5 because the whole column is new. Index 4 is the top of column 0 and index 5
    // the bottom of column 1.
    EXPECT_EQ(records[0], "CellMove 4,0 n5"); // columns left to right, each bottom-up
    EXPECT_EQ(records[4], "CellMove 0,0 n5");
    EXPECT_EQ(records[5], "CellMove 4,1 n5");
    EXPECT_TRUE(random.floats.empty());
}

// Cells 0 and 1 keep their template blocks. Cell 2 is Cyan, which no weapon has, and cell 3 is
// colourless without a status, so both are generated instead. The stamina chance of 1 makes
// generated cells recognisable.
TEST_F(GridManagerTest, TheTemplateKeepsLoadoutColoursAndColourlessStatuses)
{
    GridTemplate layout;
    layout.cols = 5; // wider than the grid: the extra column is ignored
    layout.rows = 1;
    layout.blocks = {{BlockColor::Colorless, BlockStatus::Rock},
                     {BlockColor::Blue, BlockStatus::Boost},
                     {BlockColor::Cyan, BlockStatus::None},
                     {BlockColor::Colorless, BlockStatus::None},
                     {BlockColor::Red, BlockStatus::None}};
    hooks.layout = layout;
    constants.staminaGainChance = 1.0f; // every generated cell becomes a stamina block
    Start({{"goblin", BlockColor::Red}});
    // Start() repaints the grid, so generate again to look at the template.
    Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(2));
    Grid().Init(stageRow);
    EXPECT_TRUE(Is(At(0, 0), BlockColor::Colorless, BlockStatus::Rock));
    EXPECT_TRUE(Is(At(0, 1), BlockColor::Blue, BlockStatus::Boost));
    EXPECT_TRUE(Is(At(0, 2), BlockColor::Colorless, BlockStatus::Stamina));
    EXPECT_TRUE(Is(At(0, 3), BlockColor::Colorless, BlockStatus::Stamina));
}

TEST_F(GridManagerTest, TheFallingRefillMovesBlocksDownAndLogsTheDrop)
{
    Start({{"brute", BlockColor::Red}});
    // Both blocks are plain Red, so only their identity can show which one fell where.
    const BlockPtr fromRow3 = At(3, 0)->block;
    const BlockPtr fromRow0 = At(0, 0)->block;
    // Column 0 loses rows 4 and 2: row 3 falls by 1, rows 1 and 0 fall by 2, and two new blocks
    // enter. Column 1 loses row 3, so three blocks fall by 1 and one enters. Columns 2 and 3 write
    // no records.
    ASSERT_TRUE(Draw({{4, 0}, {3, 1}, {2, 0}}));
    arena->actionLogs.clear();
    Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(5));
    Grid().AcceptChain();
    EXPECT_EQ(CellRecords(), (Strings{"CellMove 4,0 b1", "CellMove 3,0 b2", "CellMove 2,0 b2", "CellMove 1,0 n2",
                                      "CellMove 0,0 n2", "CellMove 3,1 b1", "CellMove 2,1 b1", "CellMove 1,1 b1",
                                      "CellMove 0,1 n1"}));
    EXPECT_EQ(At(4, 0)->block, fromRow3);
    EXPECT_EQ(At(2, 0)->block, fromRow0);
    // The moved block is the one the record keeps.
    auto* first = dynamic_cast<const LogCellMove*>(arena->actionLogs[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->block, fromRow3);
    EXPECT_EQ(Grid().CurrentChain().Count(), 0);
    for (const Cell* cell : Grid().GetCells())
    {
        EXPECT_TRUE(cell->block) << cell->ToString();
    }
}

TEST_F(GridManagerTest, KillsAndLiselleRaiseTheStaminaBlockChance)
{
    constants.staminaKillChance = 0.1f;
    constants.staminaMultiKillChance = 0.05f;
    Start({{"brute", BlockColor::Red}});
    ASSERT_TRUE(Draw({{4, 0}, {3, 0}}));
    arena->turnKillCount = 3; // 0.1 + 2 x 0.05
    ScriptedRandom& random = Script();
    // The first float is rolled once for the whole refill: 0.19 is below 0.2, so one new cell
    // becomes a stamina block. The int picks which: new cells count from the bottom up, so 1 is
    // row 0. The other cell uses the remaining three floats for its stamina, neighbour and colour
    // rolls, and 0.1 gives Red.
    random.floats = {0.19f, 0.9f, 0.9f, 0.1f};
    random.ints = {1};
    Grid().AcceptChain();
    EXPECT_TRUE(Is(At(0, 0), BlockColor::Colorless, BlockStatus::Stamina));
    EXPECT_TRUE(Is(At(1, 0), BlockColor::Red, BlockStatus::None));
    EXPECT_TRUE(random.floats.empty() && random.ints.empty());

    // No kills, no passive: the roll of 0 does not make a stamina block (0 is not above 0).
    arena->turnKillCount = 0;
    ASSERT_TRUE(Draw({{4, 1}, {3, 1}}));
    // One refill roll, then three rolls for each of the two new cells; no int is needed, as no
    // cell is picked.
    random.floats = {0.0f, 0.9f, 0.9f, 0.1f, 0.9f, 0.9f, 0.1f};
    Grid().AcceptChain();
    EXPECT_TRUE(Is(At(0, 1), BlockColor::Red, BlockStatus::None));

    // The passive of 30 acts as a chance of 0.3, so the roll of 0.29 below succeeds. Index 0 is
    // the lower new cell, row 1.
    SetHero("liselle", 30).staminaCurrent = 20;
    ASSERT_TRUE(Draw({{4, 2}, {3, 2}}));
    random.floats = {0.29f, 0.9f, 0.9f, 0.1f};
    random.ints = {0};
    Grid().AcceptChain();
    EXPECT_TRUE(Is(At(1, 2), BlockColor::Colorless, BlockStatus::Stamina));
}

TEST_F(GridManagerTest, FennicMayGiveNewBlocksMana)
{
    SetHero("fennic", 50);
    Start({{"brute", BlockColor::Red}});
    ScriptedRandom& random = Script();
    // Four rolls a cell: stamina, neighbour, colour, then the passive, where 50 stands for a
    // chance of 0.5.
    random.floats = {0.9f, 0.9f, 0.3f, 0.49f, 0.9f, 0.9f, 0.3f, 0.5f};
    Grid().GenerateCellContent(*At(0, 0), false, false);
    Grid().GenerateCellContent(*At(0, 1), false, false);
    EXPECT_TRUE(Is(At(0, 0), BlockColor::Blue, BlockStatus::Mana)); // 0.3 x 4 falls on the second colour
    EXPECT_TRUE(Is(At(0, 1), BlockColor::Blue, BlockStatus::None)); // 0.5 is not below 0.5
    // The initial generation never rolls for the passive.
    random.floats = {0.9f, 0.9f, 0.3f};
    // With the last argument true only three rolls are supplied; a fourth would find the queue
    // empty.
    Grid().GenerateCellContent(*At(0, 2), false, true);
    EXPECT_TRUE(random.floats.empty());
}

TEST_F(GridManagerTest, FrozenBlocksThawAfterTheirChains)
{
    Start({{"brute", BlockColor::Red}});
    // The count goes from 2 to 1 on the first pass and the status disappears on the second. The
    // colour stays Green throughout.
    Put(2, 2, BlockColor::Green, BlockStatus::Freeze, blocks.freeze);
    ScriptedRandom& random = Script();
    random.floats = {0.5f};
    Grid().AcceptChain(); // a pass: nothing refills, the block still counts down
    EXPECT_TRUE(Is(At(2, 2), BlockColor::Green, BlockStatus::Freeze, 1));
    random.floats = {0.5f};
    Grid().AcceptChain();
    EXPECT_TRUE(Is(At(2, 2), BlockColor::Green, BlockStatus::None));
}

TEST_F(GridManagerTest, WeightsFollowTheGridAndTheStage)
{
    constants.colorChanceAdjustment = 1.0f;
    // Green is listed twice and the first entry, 3, counts. Red and Yellow are not listed and
    // start from 1.
    stageRow.colorWeights = {{BlockColor::Blue, 0.0f}, {BlockColor::Green, 3.0f}, {BlockColor::Green, 5.0f}};
    Start({{"brute", BlockColor::Red}});
    EXPECT_FLOAT_EQ(Grid().BattleColorWeights()[1], 0.0f);
    EXPECT_FLOAT_EQ(Grid().BattleColorWeights()[2], 3.0f);
    Grid().CalculateColorWeights();
    // The weight is divided by 1 + adjustment x blocks of that colour on the grid: Red has 20, so
    // 1 / (1 + 20). Green and Yellow have none and keep 3 and 1, while Blue stays 0 whatever the
    // grid holds.
    EXPECT_FLOAT_EQ(Grid().BattleColorWeights()[0], 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(Grid().BattleColorWeights()[1], 0.0f);
    EXPECT_FLOAT_EQ(Grid().BattleColorWeights()[2], 3.0f);
    EXPECT_FLOAT_EQ(Grid().BattleColorWeights()[3], 1.0f);
}

TEST_F(GridManagerTest, DebuffsPickTheirCellsAndLogThem)
{
    Start({{"brute", BlockColor::Red}});
    ScriptedRandom& random = Script();
    // A row of colourless blocks gives a coloured-row debuff nothing to hit.
    Paint({"....", "RRRR", "RRRR", "RRRR", "RRRR"});
    arena->actionLogs.clear();
    // The float picks the row: 0.1 x 5 rows is 0.5, which falls in row 0.
    random.floats = {0.1f};
    Grid().ApplyDebuff({0, 0, "freeze_row", 0});
    EXPECT_TRUE(CellRecords().empty());
    // A rock row hits every cell, colourless ones included.
    random.floats = {0.1f};
    Grid().ApplyDebuff({0, 0, "rock_row", 0});
    EXPECT_EQ(CellRecords(), (Strings{"CellDebuff 0,0", "CellDebuff 0,1", "CellDebuff 0,2", "CellDebuff 0,3"}));
    EXPECT_TRUE(Is(At(0, 2), BlockColor::Colorless, BlockStatus::Rock));
    // A column: fresh intensity even on an already frozen block.
    Put(1, 2, BlockColor::Red, BlockStatus::Freeze, 1);
    arena->actionLogs.clear();
    // Here it picks the column: 0.5 x 4 is 2.
    random.floats = {0.5f};
    Grid().ApplyDebuff({0, 0, "freeze_column", 0});
    EXPECT_EQ(CellRecords().size(), 4u); // the rock in row 0 is colourless
    EXPECT_TRUE(Is(At(1, 2), BlockColor::Red, BlockStatus::Freeze, 2));
    // Single debuffs prefer plain blocks and take at most their power.
    Paint({"RRRR", "RRRR", "RRRR", "RRRR", "RRRR"});
    Put(0, 0, BlockColor::Red, BlockStatus::Boost);
    Put(0, 1, BlockColor::Red, BlockStatus::Drain);
    arena->actionLogs.clear();
    Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(9));
    // Of 20 blocks two have a status, which leaves exactly 18 plain ones. A power of 18 therefore
    // uses up the plain blocks and must leave the other two alone.
    Grid().ApplyDebuff({0, 0, "thorns_single", 18});
    EXPECT_EQ(CellRecords().size(), 18u);
    EXPECT_TRUE(Is(At(0, 0), BlockColor::Red, BlockStatus::Boost));
    EXPECT_TRUE(Is(At(0, 1), BlockColor::Red, BlockStatus::Drain));
    // An unknown debuff changes nothing.
    arena->actionLogs.clear();
    Grid().ApplyDebuff({0, 0, "lava", 3});
    Grid().ApplyDebuff({0, 0, "", 3});
    EXPECT_TRUE(arena->actionLogs.empty());
}

} // namespace
} // namespace Testing
