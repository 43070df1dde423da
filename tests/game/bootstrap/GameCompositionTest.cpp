/*
 * Boots the whole game through its composition root on in-memory preferences and checks what a
 * player and the other services would find. Each test registers the services, loads the start
 * scene and steps frames until the initialisation phase is complete; the managers and windows are
 * inspected after that. One test starts normally and follows the phases, one goes on into a stage
 * attempt, and one starts from saves that do not parse. Save and snapshot state is static, so the
 * fixture resets it around each run.
 */
#include "game/bootstrap/GameComposition.h"

#include "game/battle/ArenaManager.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/foundation/PersistentAnchor.h"
#include "game/foundation/RecordJson.h"
#include "game/foundation/StorageNotices.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/MixerAudioClip.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/PopupWindow.h"
#include "game/state/core/DisplaySettings.h"
#include "game/state/core/SaveManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/AbilityTextServices.h"
#include "support/ConfirmedAge.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using State::InitManager;
using State::InitPhase;

namespace
{
class GameCompositionTest : public Testing::GameRuntimeTest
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

    // Lives from before SetUp until after TearDown. A test that calls those two itself keeps the
    // same preferences, with whatever keys were written earlier.
    TestSupport::ScopedMemoryPrefs prefs;
};
} // namespace

TEST_F(GameCompositionTest, TheGameStartsPhaseByPhaseAndEndsOnTheMainScene)
{
    Bootstrap::GameComposition::Register(*runtime);
    runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));

    // Holds the phases in the order they were met, without repeats of the one before: frames
    // showing A, A, B give {A, B}. A step back would be stored as A, B, A and fail the sorted
    // check.
    std::vector<InitPhase> seen;
    for (int frame = 0; frame < 60 && InitManager::Current() != InitPhase::Completed; ++frame)
    {
        Frames();
        // The empty check has to come first, because back() on an empty vector is undefined.
        if (seen.empty() || seen.back() != InitManager::Current())
        {
            seen.push_back(InitManager::Current());
        }
        // Compared in each frame, so the published phase name has to keep up during start-up and
        // not just at the end.
        EXPECT_EQ(Bootstrap::StateSnapshot::Take()["phase"],
                  std::string(State::InitPhaseName(InitManager::Current())));
    }
    ASSERT_EQ(InitManager::Current(), InitPhase::Completed);
    EXPECT_FALSE(InitManager::Failed());
    EXPECT_GE(seen.size(), 3u); // the bar moves on over several frames, never backwards
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    Frames(2);

    // Fatal, because the next line indexes the first scene.
    ASSERT_EQ(runtime->Scenes().size(), 1u);
    EXPECT_EQ(runtime->Scenes()[0]->Name(), "Main");
    // The stage list is asked for at the end of start-up and slides in; the queue runs dry after it.
    for (int frame = 0; frame < 60 && Presentation::WindowManager::Instance()->IsBusy(); ++frame)
    {
        Frames();
    }
    EXPECT_FALSE(Presentation::WindowManager::Instance()->IsBusy());
    EXPECT_TRUE(Presentation::WindowManager::Instance()->IsOpen(Presentation::WindowType::StageList));
    EXPECT_NE(Presentation::WindowManager::Instance()->Background(), nullptr);
    EXPECT_FALSE(State::DisplaySettings::multiTouchEnabled);
    EXPECT_EQ(State::DisplaySettings::sleepTimeout, State::DisplaySettings::neverSleep);
    EXPECT_EQ(State::DisplaySettings::targetFrameRate, 60);

    // Every service and manager hangs under the persistent root, sorted by name.
    std::vector<std::string> names;
    // Names are collected in child order and deliberately not sorted here, since that order is
    // what the next check is about.
    Engine::Node& anchor = Utility::PersistentAnchor::Get();
    for (size_t i = 0; i < anchor.ChildCount(); ++i)
    {
        names.push_back(anchor.Child(i).Name());
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Tests presence alone: further children are allowed, and the order of this list does not
    // matter.
    for (const char* expected :
         {".AdManager",    ".ArenaManager", ".AssetManager",   ".ChestManager",    ".CurrencyManager",
          ".GridManager",  ".HeroManager",  ".IAPManager",     ".InitManager",     ".InventoryManager",
          ".PoolManager",  ".SaveManager",  ".PrivacyManager", ".SceneManager",    ".ShopManager",
          ".SoundManager", ".StageManager", ".TimeManager",    ".TutorialManager", ".WeaponManager",
          ".WindowManager"})
    {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }

    // The game's sounds are known by id, music and effects each in their own group.
    auto* assets = Presentation::AssetManager::Instance();
    // The first pair is spelled out to give the list its element type; the braced entries after it
    // are converted to that type.
    for (const auto& [id, group] : {std::pair{"MusicMenu", Presentation::SoundMixerGroup::Music},
                                    {"MusicBattle", Presentation::SoundMixerGroup::Music},
                                    {"menu_button", Presentation::SoundMixerGroup::Effect},
                                    {"attack_melee", Presentation::SoundMixerGroup::Effect}})
    {
        const Presentation::MixerAudioClip* sound = assets->GetAudioClip(std::string_view(id));
        ASSERT_NE(sound, nullptr) << id;
        EXPECT_EQ(sound->MixerGroup(), group) << id;
        ASSERT_NE(sound->Random(), nullptr) << id;
        // The path is built from the id, so "menu_button" must lead to "sounds/menu_button.wav".
        EXPECT_EQ(sound->Random()->resourcePath, std::string("sounds/") + id + ".wav");
    }
}

TEST_F(GameCompositionTest, AStageAttemptStartsTheArenaAndAbilityTextsAreLocalized)
{
    Bootstrap::GameComposition::Register(*runtime);
    runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
    for (int frame = 0; frame < 60 && InitManager::Current() != InitPhase::Completed; ++frame)
    {
        Frames();
    }
    ASSERT_EQ(InitManager::Current(), InitPhase::Completed);

    // The snapshot's save is the record exactly as the save service writes it, members in order.
    EXPECT_EQ(Bootstrap::StateSnapshot::Take()["save"].dump(),
              Utility::Serialization::RecordJson::Write(State::SaveManager::Instance()->state()));

    // A new player's loadout: the starting hero and four weapons of four colours.
    auto* arena = State::ArenaManager::Instance();
    ASSERT_NE(arena->hero, nullptr);
    EXPECT_EQ(arena->hero->Id(), "sir_gawl");
    std::vector<Content::BlockColor> colours;
    for (auto* weapon : arena->weapons)
    {
        // Stops at an empty slot before its colour is read.
        ASSERT_NE(weapon, nullptr);
        colours.push_back(weapon->Color());
    }
    std::sort(colours.begin(), colours.end());
    // Sorting puts equal colours side by side, and unique returns the old end only if it dropped
    // nothing. Colours 1, 0, 1, 2 sort to 0, 1, 1, 2, unique drops one, and the check fails.
    EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());

    auto* stages = State::StageManager::Instance();
    ASSERT_FALSE(stages->stages.empty());
    // Goes through the stage manager and not the arena, so the checks below show that the attempt
    // is passed on: the arena gets the same stage and has enemies for it.
    stages->AttemptStage(stages->stages.front());
    ASSERT_NE(arena->stage, nullptr);
    EXPECT_EQ(arena->stage->Id(), stages->stages.front().Id());
    EXPECT_FALSE(arena->enemies.empty());

    // Ability descriptions read the game's texts, colours and status tags.
    auto& texts = State::AbilityTextServices::Current();
    // The text comes back as a template; {0} and {1} are still unfilled at this point.
    EXPECT_EQ(texts.GetText("ability_dmg"), "Deals {0} damage to {1}");
    // Six characters leave room for the hex digits but not for a leading mark.
    EXPECT_EQ(texts.ColorHex(Content::BlockColor::Red).size(), 6u);
    EXPECT_NE(texts.StatusTag(Content::BlockStatus::Freeze), "");
}

// A saved game that does not read is told once, in a popup over the map, with whether progress was
// kept; a fresh game started in its place is written once start-up has filled it in.
TEST_F(GameCompositionTest, ARecoveredSaveIsToldInAPopupOverTheMap)
{
    // The text stored under "savestate.previous", and the id of the popup text that start-up
    // should choose for it.
    struct Case
    {
        const char* previous;
        const char* textId;
    };
    // The first previous save is valid JSON and can be taken over, so progress was kept. The
    // second does not parse either, which leaves a fresh game.
    for (const Case& c : {Case{R"({"weaponState":{}})", "save_recovered_previous"},
                          Case{"also broken", "save_recovered_fresh"}})
    {
        SCOPED_TRACE(c.textId);
        // The framework has already called SetUp for the test body, so each case first closes the
        // run before it and then opens its own. The framework's final TearDown closes the last
        // one.
        TearDown();
        SetUp();
        // Called for its effect, with the result dropped, so that a notice from an earlier run is
        // not told in this one.
        Utility::StorageNotices::Take();
        // Cut-off JSON, unreadable in both cases, so start-up has to turn to the previous save.
        // Both keys are written in each pass because the preferences outlive the reset, and before
        // the game starts because start-up reads them.
        Utility::PrefsManager::SetString("savestate", "{broken");
        Utility::PrefsManager::SetString("savestate.previous", c.previous);
        Bootstrap::GameComposition::Register(*runtime);
        runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
        // Waits for completion and then for idle windows within one shared limit. The window
        // manager is not asked until the phase is complete, because the left side of the "or"
        // decides first.
        for (int frame = 0; frame < 120 && (InitManager::Current() != InitPhase::Completed ||
                                            Presentation::WindowManager::Instance()->IsBusy());
             ++frame)
        {
            Frames();
        }
        auto* windows = Presentation::WindowManager::Instance();
        // Both windows must be open together: the popup lies over the map and does not replace it.
        ASSERT_TRUE(windows->IsOpen(Presentation::WindowType::StageList));
        ASSERT_TRUE(windows->IsOpen(Presentation::WindowType::GenericPopup));
        auto* popup = dynamic_cast<Presentation::Screens::PopupWindow*>(
            windows->FindWindow(Presentation::WindowType::GenericPopup));
        ASSERT_NE(popup, nullptr);
        auto data = std::dynamic_pointer_cast<Presentation::Screens::PopupWindow::Data>(popup->currentData);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->textId, c.textId);
        // Showing the popup has used up the notice, so it will not be told a second time.
        EXPECT_FALSE(Utility::StorageNotices::Pending());
        // Whatever was recovered is under "savestate" now and reads.
        EXPECT_TRUE(Utility::Serialization::RecordJson::TryRead<State::SaveState>(
            Utility::PrefsManager::GetString("savestate")));
    }
}
