/*
 * Starts the composed game on in-memory preferences and runs frames until initialisation
 * completes, then drives the arena directly. The test picks the hero and four weapons from the
 * content constants and attempts the first stage. It judges the outcome by the arena's state, grid
 * and action log, so the managers, save record and content tables must all be up before the first
 * arena call. The fixture resets the static save and snapshot state before and after a test.
 */
#include "game/battle/ArenaManager.h"
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/content/tables/ContentConstants.h"
#include "game/state/core/SaveManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "support/ConfirmedAge.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <gtest/gtest.h>

namespace
{

class ArenaManagerStartupTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        TestSupport::SeedConfirmedAge();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
    }
    void TearDown() override
    {
        GameRuntimeTest::TearDown();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the seeding and both
    // resets run while it is in place.
    TestSupport::ScopedMemoryPrefs prefs;
};

TEST_F(ArenaManagerStartupTest, TheStartedGameFightsItsFirstStageWithTheStartingLoadout)
{
    Bootstrap::GameComposition::Register(*runtime);
    runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
    // The frame limit turns a stalled start-up into a failed assertion below instead of an endless
    // loop.
    for (int frame = 0; frame < 60 && State::InitManager::Current() != State::InitPhase::Completed; ++frame)
    {
        Frames();
    }
    ASSERT_EQ(State::InitManager::Current(), State::InitPhase::Completed);

    State::ArenaManager& arena = *State::ArenaManager::Instance();
    ASSERT_NE(arena.state, nullptr);
    // Compares addresses, not contents: the arena must work on the save record's own object, or
    // its changes would not be in what is saved.
    EXPECT_EQ(arena.state, State::SaveManager::Instance()->state().arenaState.get());
    EXPECT_EQ(&arena.Grid(), State::GridManager::Instance());

    const auto& constants = Content::ContentConstants::Instance()->data;
    arena.SetHero(State::HeroManager::Instance()->Find(constants.startingHeroes.at(0)));
    for (int slot = 0; slot < 4; ++slot)
    {
        arena.SetWeapon(State::WeaponManager::Instance()->Find(constants.startingWeapons.at(slot)), slot);
    }
    EXPECT_EQ(arena.state->hero, constants.startingHeroes[0]);

    State::Stage& first = State::StageManager::Instance()->stages.at(0);
    arena.AttemptStage(first);
    const int cells = constants.gridRows * constants.gridColumns;
    int moves = 0;
    for (const auto& record : arena.actionLogs)
    {
        // The cast gives null for other kinds of record, and the comparison adds 1 or 0, so this
        // counts cell moves alone.
        moves += dynamic_cast<const State::LogCellMove*>(record.get()) != nullptr;
    }
    // Filling the empty grid logs one move per cell: rows times columns.
    EXPECT_EQ(moves, cells);
    EXPECT_EQ(static_cast<int>(arena.Grid().GetCells().size()), cells);
    EXPECT_EQ(arena.hero->staminaNext, arena.hero->StaminaMax());
}

} // namespace
