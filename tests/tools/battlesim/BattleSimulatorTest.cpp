/*
 * Runs the battle simulator on small test content and holds it to the rules of the grid and arena
 * it drives. The fixture fills one SimContent from the content tables, and the tests build their
 * simulators from it; Start has to succeed before chains are played or the arena is looked at. Two
 * tests compare previews: a found chain drawn on the grid against the same chain built apart from
 * it, and PreviewChain against a State::Chain grown cell by cell. After such a comparison
 * PrepareTurn() without an argument returns the arena to its own chain.
 */
#include "tools/battlesim/BattleSimulator.h"

#include "engine/core/Random.h"
#include "game/battle/GridConstants.h"
#include "engine/io/Resources.h"
#include "game/content/tables/ContentBlocks.h"
#include "game/content/tables/ContentConstants.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ContentWeapons.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

// The simulator on the test content of tests/tools/battlesim/resources.
class BattleSimulatorTest : public ::testing::Test
{
protected:
    // Holds pointers into the data of the content tables, so the tables must outlive the
    // simulators built from it.
    Tools::SimContent content;

    void SetUp() override
    {
        Engine::Resources::SetRoot(RC_SOURCE_DIR "/tests/tools/battlesim/resources");
        content.battle.constants = &Content::ContentConstants::Instance()->data;
        content.battle.blocks = &Content::ContentBlocks::Instance()->data;
        content.battle.enemies = &Content::ContentEnemies::Instance()->data;
        content.heroes = &Content::ContentHeroes::Instance()->data;
        content.weapons = &Content::ContentWeapons::Instance()->data;
        content.stages = &Content::ContentStages::Instance()->data;
        content.startingHeroes = Content::ContentConstants::Instance()->data.startingHeroes;
        content.startingWeapons = Content::ContentConstants::Instance()->data.startingWeapons;
        // A fixed seed gives each test the same random sequence, whatever ran before it.
        Engine::Random::Seed(1);
    }
};

TEST_F(BattleSimulatorTest, ChainFilesThatDoNotPlayAreErrorsWithTheirLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"\n0,0 x\n", "line 2: \"x\" is not a cell row,col"},
        {"0,0 0,1,\n", "line 1: \"0,1,\" is not a cell row,col"},
        {"weapon 4\n", "line 1: \"weapon N\" needs a slot from 0 to 3"},
        {"weapon\n", "line 1: \"weapon N\" needs a slot from 0 to 3"},
        {"0,0 5,5\n", "line 1: the grid refuses the chain: 5,5 is not a neighbour of 0,0"},
        {"1,1 1,1\n", "line 1: the grid refuses the chain: 1,1 is in the chain already"},
        {"9,0\n", "line 1: the grid refuses the chain: there is no cell 9,0"},
        // A weapon that is not full cannot be fired: the line is an error, not an empty step.
        {"weapon 0\n", "line 1: weapon 0 is not full (mana 0 of 8)"},
        {"0,1 0,2\nweapon 2\n", "line 2: weapon 2 is not full (mana 1 of 10)"},
    };
    for (const Case& c : cases)
    {
        Tools::BattleSimulator simulator(content);
        std::string error;
        ASSERT_TRUE(simulator.Start("g1", error)) << error;
        std::istringstream lines(c.text);
        EXPECT_FALSE(simulator.PlayChains(lines, 50, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// Three empty lines would be three passes, but the limit of 2 stops the run before the third is
// read, so the end is max_turns and not chains_end.
TEST_F(BattleSimulatorTest, PassesAndTheTurnLimitEndTheRun)
{
    Tools::BattleSimulator simulator(content);
    std::string error;
    ASSERT_TRUE(simulator.Start("g1", error));
    std::istringstream lines("\n\n\n");
    ASSERT_TRUE(simulator.PlayChains(lines, 2, error));
    EXPECT_EQ(simulator.Outcome().turns, 2);
    EXPECT_EQ(simulator.Outcome().end, "max_turns");
    EXPECT_FALSE(simulator.Start("nowhere", error));
    EXPECT_EQ(error, "no stage \"nowhere\" in the content");
}

TEST_F(BattleSimulatorTest, ThePackagedGridTemplateShapesTheFirstGrid)
{
    Tools::BattleSimulator simulator(content);
    std::string error;
    ASSERT_TRUE(simulator.Start("g2", error)) << error;
    const State::GridManager& grid = simulator.Arena().Grid();
    // Looks at row 0 and dereferences the block, so it may be asked only for cells that hold one.
    auto block = [&](int col) { return *grid.GetCell(0, col)->block; };
    EXPECT_EQ(block(0).status, State::BlockStatus::Rock);
    EXPECT_EQ(block(1).color, State::BlockColor::Red);
    EXPECT_NE(block(2).color, State::BlockColor::Cyan); // not a loadout colour: generated instead
    EXPECT_EQ(block(4).color, State::BlockColor::Blue);
    EXPECT_EQ(block(4).status, State::BlockStatus::Boost);
    EXPECT_EQ(block(5).status, State::BlockStatus::Stamina);
    // The joker witch took one of the stage's joker colours.
    const State::BlockColor joker = simulator.Arena().enemies[0]->color;
    EXPECT_TRUE(joker == State::BlockColor::Purple || joker == State::BlockColor::Cyan);
}

TEST_F(BattleSimulatorTest, TheSearchPicksAChainTheGridTakesAndPreviewsItAsTheGridDoes)
{
    Tools::BattleSimulator simulator(content);
    std::string error;
    ASSERT_TRUE(simulator.Start("g1", error)) << error;
    State::ArenaManager& arena = simulator.Arena();
    const int32_t stamina = arena.hero->staminaNext;
    // Both searches owe the same: a chain the grid accepts, and a grid and preview left as if
    // nothing had been tried.
    for (const bool reference : {false, true})
    {
        const auto chain = reference ? simulator.FindChainInOrder() : simulator.FindChain();
        ASSERT_GE(chain.size(), 2u);
        EXPECT_TRUE(arena.Grid().CurrentChain().Cells().empty());
        EXPECT_EQ(arena.hero->staminaNext, stamina);
        // The search previews its own chains as the grid previews the same chain drawn.
        ASSERT_TRUE(simulator.Draw(chain));
        EXPECT_LT(arena.hero->staminaNext, stamina);
        // Hero health, hero stamina, then one value per enemy slot with 0 for an empty one. The
        // list previewed below keeps this order, so the two can be compared whole.
        std::vector<int32_t> drawn{arena.hero->healthNext, arena.hero->staminaNext};
        for (const auto& enemy : arena.enemies)
        {
            drawn.push_back(enemy ? enemy->healthNext : 0);
        }
        // The drawn chain leaves the grid first, so the second preview can come only from the
        // separate chain handed to PrepareTurn.
        arena.Grid().ResetChain(true);
        State::Chain own(content.battle, arena);
        for (const State::CellPos& pos : chain)
        {
            ASSERT_TRUE(own.TryExtend(arena.Grid().GetCell(pos.row, pos.col)));
        }
        arena.PrepareTurn(own);
        std::vector<int32_t> previewed{arena.hero->healthNext, arena.hero->staminaNext};
        for (const auto& enemy : arena.enemies)
        {
            previewed.push_back(enemy ? enemy->healthNext : 0);
        }
        EXPECT_EQ(previewed, drawn);
        // Without an argument the preview follows the grid's own chain again, which is empty by
        // now.
        arena.PrepareTurn();
    }
}

// The search grows chains with its own copy of the grid's rules and previews them itself: on
// random walks over the grid, turn after turn, it takes the cells the grid's chain takes and shows
// what the arena's preview shows.
TEST_F(BattleSimulatorTest, TheSearchsOwnPreviewAgreesWithTheArenaOnRandomChains)
{
    // The walks have a generator of their own, so they are repeatable and take no numbers from
    // Engine::Random.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range)
    {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly: the lowest three have a period of at
        // most 8, and next(8) would use just those. The shift drops the lowest eight.
        return (seed >> 8) % range;
    };
    int compared = 0;
    for (const char* stage : {"g1", "g2"})
    {
        Tools::BattleSimulator simulator(content);
        std::string error;
        ASSERT_TRUE(simulator.Start(stage, error)) << error;
        State::ArenaManager& arena = simulator.Arena();
        State::GridManager& grid = arena.Grid();
        for (int turn = 0; turn < 12; ++turn)
        {
            for (int walk = 0; walk < 40; ++walk)
            {
                State::Chain own(content.battle, arena);
                std::vector<State::CellPos> cells;
                // A step whose cell is off the grid or refused is used up, so a walk may end with
                // fewer than 14 cells.
                for (int step = 0; step < 14; ++step)
                {
                    // A random cell until one starts the chain, then a random neighbour of its last.
                    State::CellPos at{static_cast<int32_t>(next(static_cast<uint32_t>(grid.Rows()))),
                                      static_cast<int32_t>(next(static_cast<uint32_t>(grid.Cols())))};
                    if (!cells.empty())
                    {
                        const auto& [dr, dc] = State::GridConstants::Directions[next(8)];
                        at = {cells.back().row + dr, cells.back().col + dc};
                    }
                    State::Cell* cell = grid.GetCell(at.row, at.col);
                    if (cell == nullptr)
                    {
                        continue;
                    }
                    std::vector<State::CellPos> longer = cells;
                    longer.push_back(at);
                    // PreviewChain builds the whole chain anew in each call while own grows by one
                    // cell, so the two must agree on refusals as well as on values.
                    const auto preview = simulator.PreviewChain(longer);
                    const bool taken = own.TryExtend(cell);
                    ASSERT_EQ(preview.has_value(), taken) << stage << " turn " << turn << " cell " << longer.size();
                    if (!taken)
                    {
                        continue;
                    }
                    // Only an accepted cell moves the walk on; after a refusal the next step tries
                    // a neighbour of the same last cell.
                    cells = longer;
                    arena.PrepareTurn(own);
                    EXPECT_EQ(preview->heroHealth, arena.hero->healthNext);
                    EXPECT_EQ(preview->heroStamina, arena.hero->staminaNext);
                    ASSERT_EQ(preview->enemyHealth.size(), arena.enemies.size());
                    for (size_t i = 0; i < arena.enemies.size(); ++i)
                    {
                        EXPECT_EQ(preview->enemyHealth[i], arena.enemies[i] ? arena.enemies[i]->healthNext : 0);
                    }
                    for (size_t slot = 0; slot < arena.weapons.size(); ++slot)
                    {
                        EXPECT_EQ(preview->mana[slot], arena.weapons[slot]->manaNext);
                    }
                    ++compared;
                }
            }
            // The arena must stop previewing the last walk before the battle goes on. The real
            // turn that follows gives the next walks another state to be compared on.
            arena.PrepareTurn();
            if (simulator.FireFullWeapons())
            {
                break;
            }
            const auto chain = simulator.FindChain();
            if (!chain.empty())
            {
                ASSERT_TRUE(simulator.Draw(chain));
            }
            if (simulator.Turn(chain))
            {
                break;
            }
        }
    }
    // Keeps the test from passing when hardly anything was compared. Two stages of 12 turns with
    // 40 walks of 14 steps allow at most 13440 comparisons.
    EXPECT_GT(compared, 1000);
}

} // namespace
