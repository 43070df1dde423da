// The tutorial as start-up meets it: a new player, a save from before the tutorial existed, and a
// saved phase this game does not know.

#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/PrefsManager.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/TutorialBlueprint.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/SaveManager.h"
#include "game/state/tutorial/TutorialManager.h"
#include "support/ConfirmedAge.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{

using Presentation::WindowType;
using State::TutorialManager;
using State::TutorialPhase;

// Each test chooses the saved game by writing preferences between SetUp and StartGame. An
// untouched store stands for a new player.
class TutorialStartTest : public Testing::GameRuntimeTest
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

    // Starts the game on the preferences as they are and runs until the windows are idle.
    void StartGame()
    {
        Bootstrap::GameComposition::Register(*runtime);
        runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
        // One limit covers both start-up and the opening windows. While the phase is not complete
        // the "or" is already decided, so the window manager is first asked after completion.
        for (int frame = 0; frame < 240 && (State::InitManager::Current() != State::InitPhase::Completed ||
                                            Presentation::WindowManager::Instance()->IsBusy());
             ++frame)
        {
            Frames();
        }
        // Fatal assertions return from the function they stand in and so need a void one, which is
        // why this helper gives nothing back.
        ASSERT_EQ(State::InitManager::Current(), State::InitPhase::Completed);
        ASSERT_FALSE(State::InitManager::Failed());
    }

    // The node name of the window registered for a type.
    static std::string Registered(WindowType type)
    {
        // GetWindow builds a window whose build was put off, so calling this changes the state
        // that BuildPutOff reports. Check that first.
        return Presentation::WindowManager::Instance()->GetWindow(type).GetNode().Name();
    }

    TestSupport::ScopedMemoryPrefs prefs;
};

TEST_F(TutorialStartTest, EveryVariantOfTheTutorialIsRegisteredForTheScreenItReplaces)
{
    StartGame();
    // Pairs each tutorial template id with the ordinary screen whose place it takes.
    const std::map<std::string_view, WindowType> variants{
        {TutorialManager::stageListTemplate, WindowType::StageList},
        {TutorialManager::stageDetailsTemplate, WindowType::StageDetails},
        {TutorialManager::loadoutTemplate, WindowType::Loadout},
        {TutorialManager::heroListTemplate, WindowType::HeroList},
        {TutorialManager::heroDetailsTemplate, WindowType::HeroDetails},
        {TutorialManager::weaponListTemplate, WindowType::WeaponList},
        {TutorialManager::weaponDetailsTemplate, WindowType::WeaponDetails},
        {TutorialManager::shopTemplate, WindowType::Shop},
        {TutorialManager::battleTemplate, WindowType::Battle},
    };
    for (const auto& [id, type] : variants)
    {
        // The cast gives null both for an id without a blueprint and for a blueprint that is not a
        // tutorial one, so the assertion below covers both.
        auto blueprint = std::dynamic_pointer_cast<const Presentation::TutorialBlueprint>(
            Presentation::AssetManager::Instance()->GetBlueprint(id));
        ASSERT_NE(blueprint, nullptr) << id;
        EXPECT_EQ(blueprint->ReplacedType(), type) << id;
    }
    // The ordinary screens that nothing has shown yet are not built until one is handed out.
    auto* windows = Presentation::WindowManager::Instance();
    // Has to run before the GetWindow and Registered calls further down, since handing a window
    // out builds it. RegisteredWindow just looks it up.
    for (WindowType type : {WindowType::StageDetails, WindowType::HeroList, WindowType::WeaponList,
                            WindowType::Loadout, WindowType::Shop})
    {
        ASSERT_NE(windows->RegisteredWindow(type), nullptr);
        EXPECT_TRUE(windows->RegisteredWindow(type)->BuildPutOff()) << static_cast<int>(type);
    }
    // Handing the shop out builds it now, which shows in the "Scroll" node being there.
    EXPECT_NE(windows->GetWindow(WindowType::Shop).GetNode().Find("Scroll"), nullptr);
    // A new player: the map and the battle are the tutorial's from the first phase on, and the
    // tutorial's map is open.
    EXPECT_EQ(TutorialManager::Instance()->Phase(), TutorialPhase::Start);
    // The node name tells which variant holds the type. In the first phase the map and battle are
    // swapped, while the hero list is still the ordinary one.
    EXPECT_EQ(Registered(WindowType::StageList), "TutorialStageList");
    EXPECT_EQ(Registered(WindowType::Battle), "TutorialBattle");
    EXPECT_EQ(Registered(WindowType::HeroList), "HeroList");
    EXPECT_TRUE(Presentation::WindowManager::Instance()->IsOpen(WindowType::StageList));
    EXPECT_TRUE(Presentation::WindowManager::Instance()->IsOpen(WindowType::Tutorial));
}

TEST_F(TutorialStartTest, OldSavesAndUnknownPhasesStartTheOrdinaryGameOrTheTutorialAsTheirProgressSays)
{
    // A saved game as JSON and what start-up should make of it: the phase, the node name of the
    // registered map, and whether one line is logged.
    struct Case
    {
        const char* name;
        const char* save;
        TutorialPhase phase;
        const char* map;
        bool reported;
    };
    // Both saves have a tutorial state without a phase, so the phase must be derived from the
    // stages: a done stage gives End, none gives Start.
    const char* done = R"({"stageState":{"stages":[{"id":"1","done":true}]},"tutorialState":{}})";
    const char* fresh = R"({"stageState":{"stages":[{"id":"1","done":false}]},"tutorialState":{}})";
    // Phase 12 matches no known phase, so the tutorial counts as ended and this is logged once.
    // Phase 3 is known, reads as Battle2 and is resumed silently.
    for (const Case& c :
         {Case{"an old save with a stage done", done, TutorialPhase::End, "StageList", false},
          Case{"an old save without progress", fresh, TutorialPhase::Start, "TutorialStageList", false},
          Case{"a saved phase after the end", R"({"tutorialState":{"phase":12}})", TutorialPhase::End,
               "StageList", true},
          Case{"the second battle", R"({"tutorialState":{"phase":3}})", TutorialPhase::Battle2,
               "TutorialStageList", false}})
    {
        SCOPED_TRACE(c.name);
        // Closes the run that the framework or the previous case opened before starting a new one,
        // so that no manager carries its phase over.
        TearDown();
        SetUp();
        std::vector<std::string> lines;
        // Installed before the game starts, to catch what start-up logs. The sink refers to the
        // local list, so it must be taken out again before this pass ends.
        auto previous = Utility::Logs::PlatformLog::SetSink([&](Utility::Logs::LogType, std::string_view line)
                                                            { lines.emplace_back(line); });
        Utility::PrefsManager::SetString("savestate", c.save);
        StartGame();
        // Put back before the checks, so lines logged by them do not enter the count.
        Utility::Logs::PlatformLog::SetSink(previous);
        EXPECT_EQ(TutorialManager::Instance()->Phase(), c.phase);
        // The saves hold no step, and a resumed phase begins at its first one.
        EXPECT_EQ(TutorialManager::Instance()->Step(), 0);
        EXPECT_EQ(Registered(WindowType::StageList), c.map);
        // The map, whichever it is, is built with its daily reward.
        EXPECT_NE(Presentation::WindowManager::Instance()
                      ->GetWindow(WindowType::StageList)
                      .GetNode()
                      .Find("DailyReward"),
                  nullptr);
        EXPECT_TRUE(Presentation::WindowManager::Instance()->IsOpen(WindowType::StageList));
        // The tutorial window is open exactly when the tutorial is still running.
        EXPECT_EQ(Presentation::WindowManager::Instance()->IsOpen(WindowType::Tutorial),
                  c.phase != TutorialPhase::End);
        // The sink ignores the log type, so a stray line of whatever kind would fail the silent
        // cases.
        EXPECT_EQ(lines.size(), c.reported ? 1u : 0u);
    }
}

} // namespace
