// The four tutorial battles played with the battle rules on the game's packaged content and grid
// templates, with the loadout the tutorial has given by then and the chains its hand traces: every
// traced path must be a chain the grid takes, of one loadout colour, and the scripted turns must
// win the battle or leave it won by a few ordinary turns.

#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "game/battle/ArenaManager.h"
#include "game/battle/ResourceBattleHooks.h"
#include "game/content/tables/ContentBlocks.h"
#include "game/content/tables/ContentConstants.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ContentWeapons.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace State;

namespace
{

using Path = std::vector<CellPos>;

// The hand's three paths, as the tutorial battle screen traces them.
const Path Paths[] = {
    {{2, 4}, {3, 4}, {3, 3}, {4, 3}},
    {{1, 3}, {2, 3}, {2, 2}, {3, 2}},
    {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {3, 4}, {2, 4}, {1, 4}, {1, 3}},
};

// The hooks of a tutorial battle: templates from the resources, the hero cannot fall.
class TutorialHooks final : public ResourceBattleHooks
{
public:
    bool TutorialFinished() override { return false; }
};

// One tutorial battle: its stage, the loadout at that point of the tutorial and its script.
struct Script
{
    friend void PrintTo(const Script& script, std::ostream* out) { *out << "stage " << script.stage; }

    std::string stage;
    int heroLevel = 1;
    // The weapons in slot order with their levels.
    std::vector<std::pair<std::string, int>> weapons;
    // The paths drawn before the fight, in order (only the last one is fought).
    std::vector<int> drawn;
    // Whether the Yellow weapon is filled and fired after the fight.
    bool fireYellow = false;
};

class TutorialBattlesTest : public ::testing::TestWithParam<Script>
{
protected:
    BattleContent content;
    TutorialHooks hooks;
    HeroState heroRoster;
    WeaponState weaponRoster;
    StageState stageRoster;
    std::unique_ptr<Hero> hero;
    std::vector<std::unique_ptr<Weapon>> weapons;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<ArenaManager> arena;

    void SetUp() override
    {
        Engine::Resources::SetRoot(RC_RESOURCE_DIR);
        content.constants = &Content::ContentConstants::Instance()->data;
        content.blocks = &Content::ContentBlocks::Instance()->data;
        content.enemies = &Content::ContentEnemies::Instance()->data;
    }

    template <typename T> static const T& Row(const std::vector<T>& rows, const std::string& id)
    {
        for (const T& row : rows)
        {
            if (row.id == id)
            {
                return row;
            }
        }
        throw std::out_of_range(id);
    }

    void Start(const Script& script)
    {
        arena = std::make_unique<ArenaManager>(content, hooks);
        heroRoster.heroes.push_back({"sir_gawl", script.heroLevel});
        hero =
            std::make_unique<Hero>(Row(Content::ContentHeroes::Instance()->data, "sir_gawl"), heroRoster, 0);
        arena->hero = hero.get();
        for (size_t i = 0; i < script.weapons.size(); ++i)
        {
            const auto& [id, level] = script.weapons[i];
            weaponRoster.weapons.push_back({id, level});
            weapons.push_back(std::make_unique<Weapon>(Row(Content::ContentWeapons::Instance()->data, id),
                                                       weaponRoster, i));
            arena->weapons[i] = weapons.back().get();
        }
        stageRoster.stages.emplace_back();
        stageRoster.stages.back().id = script.stage;
        stage = std::make_unique<Stage>(Row(Content::ContentStages::Instance()->data, script.stage),
                                        stageRoster, 0, nullptr);
        arena->AttemptStage(*stage);
    }

    // Draws a path through the grid's input operations, as the finger does; false at a refused cell.
    bool Draw(const Path& path)
    {
        GridManager& grid = arena->Grid();
        for (size_t i = 0; i < path.size(); ++i)
        {
            Cell* cell = grid.GetCell(path[i].row, path[i].col);
            if (!(i == 0 ? grid.TryStartCell(cell) : grid.TryChainCell(cell)))
            {
                return false;
            }
        }
        grid.StopChain();
        return true;
    }

    bool Ended() const
    {
        // The turn that ends the battle asks for the summary.
        return std::any_of(arena->actionLogs.begin(), arena->actionLogs.end(),
                           [](const auto& record)
                           { return std::dynamic_pointer_cast<const LogWindow>(record) != nullptr; });
    }

    bool LoadoutColor(BlockColor color) const
    {
        for (const Weapon* weapon : arena->weapons)
        {
            if (weapon != nullptr && weapon->Color() == color)
            {
                return true;
            }
        }
        return false;
    }

    // The longest chain of one colour that starts on the cell (a short greedy walk), for the
    // ordinary turns after the script.
    Path GreedyChain() const
    {
        const GridManager& grid = arena->Grid();
        const size_t longest = static_cast<size_t>(std::min(8, arena->hero->staminaCurrent));
        Path best;
        for (const Cell* start : grid.GetCells())
        {
            if (!start->block || start->block->color == BlockColor::Colorless)
            {
                continue;
            }
            Path path{{start->row, start->col}};
            std::vector<const Cell*> taken{start};
            const Cell* at = start;
            for (bool grown = true; grown && path.size() < longest;)
            {
                grown = false;
                for (int dr = -1; dr <= 1 && !grown; ++dr)
                {
                    for (int dc = -1; dc <= 1 && !grown; ++dc)
                    {
                        const Cell* next = grid.GetCell(at->row + dr, at->col + dc);
                        if (next == nullptr || !next->block || next->block->color != start->block->color ||
                            next->block->status != BlockStatus::None ||
                            std::find(taken.begin(), taken.end(), next) != taken.end())
                        {
                            continue;
                        }
                        taken.push_back(next);
                        path.push_back({next->row, next->col});
                        at = next;
                        grown = true;
                    }
                }
            }
            if (path.size() > best.size())
            {
                best = path;
            }
        }
        return best;
    }
};

} // namespace

TEST_P(TutorialBattlesTest, TracedPathsAreChainsThatWinTheBattle)
{
    const Script& script = GetParam();
    Engine::Random::Seed(3);
    Start(script);
    ASSERT_TRUE(arena->stage != nullptr);

    for (int index : script.drawn)
    {
        const Path& path = Paths[index];
        ASSERT_TRUE(Draw(path)) << "stage " << script.stage << " path " << index << ": refused ("
                                << static_cast<int>(arena->Grid().LastRefusal()) << ")";
        const Chain& chain = arena->Grid().CurrentChain();
        ASSERT_EQ(chain.Count(), static_cast<int32_t>(path.size()));
        // One segment of a loadout colour: the chain strikes the nearest lane with a weapon's colour.
        ASSERT_EQ(chain.attacks.size(), 1u) << "stage " << script.stage << " path " << index;
        EXPECT_TRUE(LoadoutColor(chain.attacks[0]->color)) << "stage " << script.stage << " path " << index;
    }

    // The traced chain is fought: every enemy of the nearest lane dies.
    std::vector<size_t> struck;
    for (size_t i = 0; i < arena->enemies.size(); ++i)
    {
        if (arena->enemies[i] && arena->enemies[i]->attack != nullptr)
        {
            struck.push_back(i);
            EXPECT_LE(arena->enemies[i]->healthNext, 0) << "stage " << script.stage << " slot " << i;
        }
    }
    EXPECT_FALSE(struck.empty()) << "stage " << script.stage;
    arena->PerformTurn();

    if (script.fireYellow)
    {
        int yellow = -1;
        for (int i = 0; i < 4; ++i)
        {
            if (yellow < 0 && arena->weapons[i] != nullptr &&
                arena->weapons[i]->Color() == BlockColor::Yellow)
            {
                yellow = i;
            }
        }
        ASSERT_GE(yellow, 0);
        arena->DebugFullMana(*arena->weapons[yellow]);
        arena->UseWeapon(yellow);
    }

    // The ordinary turns that follow: a long plain chain each, as a new player draws them.
    int turns = 0;
    while (!Ended() && turns < 12)
    {
        const Path chain = GreedyChain();
        ASSERT_TRUE(chain.size() < 2 || Draw(chain));
        arena->PerformTurn();
        ++turns;
    }
    EXPECT_TRUE(arena->VictoryMain()) << "stage " << script.stage << " after " << turns << " more turns";
    EXPECT_LE(turns, 6) << "stage " << script.stage;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, TutorialBattlesTest,
    ::testing::Values(
        // Battle1: the starting loadout; the yellow path shows a chain, the red one is fought.
        Script{"1", 1, {{"eq_2", 1}, {"eq_3", 1}, {"eq_4", 1}, {"eq_5", 1}}, {0, 1}, false},
        // Battle2: the hero was upgraded once.
        Script{"2", 2, {{"eq_2", 1}, {"eq_3", 1}, {"eq_4", 1}, {"eq_5", 1}}, {2}, false},
        // Battle3: the upgraded "eq_1" took the Red slot.
        Script{"3", 2, {{"eq_1", 2}, {"eq_3", 1}, {"eq_4", 1}, {"eq_5", 1}}, {2}, false},
        // Battle4: the same loadout; after the fight the Yellow weapon is filled and fired.
        Script{"4", 2, {{"eq_1", 2}, {"eq_3", 1}, {"eq_4", 1}, {"eq_5", 1}}, {1}, true}),
    [](const ::testing::TestParamInfo<Script>& info) { return "Stage" + info.param.stage; });
