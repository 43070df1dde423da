#pragma once

#include "game/content/tables/ContentConstants.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/foundation/DateTime.h"
#include "game/state/core/ISaveHandler.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"
#include "game/state/core/TimeManager.h"
#include "game/state/currency/CurrencyManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A fresh world for the game-state managers: a runtime with its frame loop (frames of 1/60 s), a
// controllable clock, a save service whose tutorial is finished, the test's own content and record.
namespace StateTest
{

// The content the managers are built from.
struct TestContent
{
    std::vector<Content::ContentHeroes::ParsedHero> heroes;
    std::vector<Content::ContentWeapons::ParsedWeapon> weapons;
    std::vector<Content::ContentStages::ParsedStage> stages;
    Content::ContentConstants::ParsedConstants constants;
};

// Storage that holds nothing and keeps nothing.
class NoStorage : public State::ISaveHandler
{
public:
    State::SaveLoadResult Load() override { return {}; }
    void Save(State::SaveState&) override {}
};

class StateFixture : public Testing::GameRuntimeTest
{
protected:
    static constexpr int StartingHard = 20;
    static constexpr int StartingSoft = 250;

    StateFixture()
    {
        content.constants.startingHard = StartingHard;
        content.constants.startingSoft = StartingSoft;
        content.constants.orbDailyLimit = 50;
    }

    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        ResetSaves();
        State::TimeManager::SetClock([this] { return now; });
    }

    void TearDown() override
    {
        GameRuntimeTest::TearDown();
        State::SaveManager::ResetForTests();
    }

    // Builds every manager from `save` and `content` in the order of start-up: every Init, then every
    // Link. Returns whether that asked for a save, and forgets the request.
    bool Start()
    {
        currency().Build(save, content.constants.startingHard, content.constants.startingSoft,
                         content.constants.startingOrbs);
        heroes().Build(save, content.heroes, content.constants.startingHeroes);
        inventory().Build(save);
        stages().Build(save, content.stages, content.constants.orbDailyLimit);
        weapons().Build(save, content.weapons, content.constants.startingWeapons);
        inventory().Link();
        stages().Link();
        return SaveQueued();
    }

    // Whether an operation asked for a save; writes it (to no storage) so that the next request counts.
    bool SaveQueued()
    {
        auto* saves = State::SaveManager::Instance();
        bool queued = saves->SaveIsQueued();
        saves->OnApplicationPause(true);
        return queued;
    }

    // A save service that writes nowhere and whose tutorial is finished.
    static void ResetSaves()
    {
        State::SaveManager::ResetForTests();
        State::SaveManager::RegisterHandler(std::make_shared<NoStorage>());
        State::SaveManager::Instance()->SetTutorialFinishedQuery([] { return true; });
    }

    State::CurrencyManager& currency() { return *State::CurrencyManager::Instance(); }
    State::InventoryManager& inventory() { return *State::InventoryManager::Instance(); }
    State::HeroManager& heroes() { return *State::HeroManager::Instance(); }
    State::WeaponManager& weapons() { return *State::WeaponManager::Instance(); }
    State::StageManager& stages() { return *State::StageManager::Instance(); }

    Utility::DateTime now{2026, 12, 18, 9, 4, 28};
    TestContent content;
    State::SaveState save;
};

} // namespace StateTest
