/*
 * Checks the tutorial's progress from a new game to its end, on a restart, from old or damaged
 * saves and after a forced finish. Begin builds the managers, routes saving into a recording
 * storage, then loads and starts the tutorial on the same record the test holds. From there
 * CompleteStep moves through steps and phases, while the hooks record window swaps, openings and
 * loadout changes, and the storage notes the phase at each write. Tests empty the swap list
 * between checks, so each comparison covers one transition.
 */
#include "game/state/tutorial/TutorialManager.h"

#include "game/foundation/PlatformLog.h"
#include "game/state/StateFixture.h"
#include "game/state/StateTestContent.h"
#include "game/state/tutorial/TutorialHooks.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using Presentation::WindowType;
using State::TutorialManager;
using State::TutorialPhase;
using Strings = std::vector<std::string>;

// The window type each template replaces, as the screens register them.
const std::map<std::string, WindowType, std::less<>> replacedTypes{
    {"tutorial_window_stage_list", WindowType::StageList},
    {"tutorial_window_stage_details", WindowType::StageDetails},
    {"tutorial_window_loadout", WindowType::Loadout},
    {"tutorial_window_hero_list", WindowType::HeroList},
    {"tutorial_window_hero_details", WindowType::HeroDetails},
    {"tutorial_window_weapon_list", WindowType::WeaponList},
    {"tutorial_window_weapon_details", WindowType::WeaponDetails},
    {"tutorial_window_shop", WindowType::Shop},
    {"tutorial_window_battle", WindowType::Battle},
};

// Records the tutorial's calls and keeps the replaced types and the loadout as the game would.
class RecordingHooks : public State::TutorialHooks
{
public:
    // An unknown template throws from at() and fails the test. A window that is already replaced
    // adds no second entry, so the swap list shows real changes only; "tutorial_window_shop" is
    // recorded as "+shop".
    void InjectWindow(std::string_view templateId) override
    {
        const WindowType type = replacedTypes.at(std::string(templateId));
        if (replaced.insert(type).second)
        {
            swaps.push_back("+" + std::string(templateId).substr(std::string("tutorial_window_").size()));
        }
    }
    // A failed ASSERT returns from this function, so a withdrawal without a matching injection
    // fails the test and leaves no swap entry. ASSERT needs a function that returns void.
    void WithdrawWindow(WindowType windowType) override
    {
        ASSERT_EQ(replaced.erase(windowType), 1u)
            << "withdrawn without a variant: " << static_cast<int>(windowType);
        swaps.push_back("-" + std::to_string(static_cast<int>(windowType)));
    }
    // The set is sorted, so the windows come back in the order of their enum values and not in the
    // order of injection.
    std::vector<WindowType> ReplacedWindows() override { return {replaced.begin(), replaced.end()}; }
    // Answers from a set that only the tests fill. OpenWindow records the request but does not
    // mark the window as open.
    bool IsWindowOpen(WindowType windowType) override { return open.count(windowType) != 0; }
    void OpenWindow(WindowType windowType) override { opened.push_back(windowType); }
    void CloseAllWindows(WindowType windowType) override { closedAll.push_back(windowType); }
    void ShowChest(const std::string& chestId, const std::vector<ItemStack>& rewards,
                   std::function<void()> onClose) override
    {
        chests.push_back(chestId);
        chestRewards = rewards;
        closeChest = std::move(onClose);
    }
    std::array<State::Weapon*, 4> LoadoutWeapons() override { return loadout; }
    void SetLoadoutHero(State::Hero* newHero) override { hero = newHero; }
    void SetLoadoutWeapon(State::Weapon* weapon, int slot) override
    {
        // at() throws for a slot outside 0 to 3; a negative slot becomes a huge index and is
        // caught the same way.
        loadout.at(static_cast<size_t>(slot)) = weapon;
    }
    void FillMana(State::Weapon& weapon) override { filled.push_back(weapon.Id()); }

    std::set<WindowType> replaced;
    std::set<WindowType> open;
    Strings swaps;
    std::vector<WindowType> opened;
    std::vector<WindowType> closedAll;
    Strings chests;
    std::vector<ItemStack> chestRewards;
    std::function<void()> closeChest;
    std::array<State::Weapon*, 4> loadout{};
    State::Hero* hero = nullptr;
    Strings filled;
};

// Storage that hands out the fixture's record and notes the phase of every write.
class PhaseStorage : public State::ISaveHandler
{
public:
    explicit PhaseStorage(std::shared_ptr<State::SaveState> record) : record(std::move(record)) {}
    // Hands out the shared record itself, so the save service, the tutorial and the test all look
    // at one object.
    State::SaveLoadResult Load() override { return {record, std::nullopt}; }
    void Save(State::SaveState& state) override
    {
        // The phase is copied at the moment of the write, because the record goes on changing
        // afterwards. A record without tutorial state is noted as -1.
        writes.push_back(state.tutorialState ? static_cast<int>(state.tutorialState->phase) : -1);
    }
    std::shared_ptr<State::SaveState> record;
    std::vector<int> writes;
};

class TutorialManagerTest : public StateTest::StateFixture
{
protected:
    // Content and hooks have to be in place before Begin builds the managers. Some tests call
    // TearDown and SetUp themselves to run several cases, so both must work repeatedly on one
    // fixture object.
    void SetUp() override
    {
        StateFixture::SetUp();
        using Content::BlockColor;
        using StateTest::LevelRow;
        const std::vector<LevelRow> levels{{1, 10, 10, 0, 0, 0}, {2, 12, 12, 0, 5, 10}};
        // The starting hero is the second in the roster, so a tutorial that simply took the first
        // hero would be noticed.
        content.heroes = {StateTest::MakeHero("fennic", levels), StateTest::MakeHero("sir_gawl", levels)};
        // Roster order: two reds, an unowned blue, then one weapon of each further colour.
        content.weapons = {StateTest::MakeWeapon("red_a", levels, BlockColor::Red),
                           StateTest::MakeWeapon("red_b", levels, BlockColor::Red),
                           StateTest::MakeWeapon("blue", levels, BlockColor::Blue),
                           StateTest::MakeWeapon("green", levels, BlockColor::Green),
                           StateTest::MakeWeapon("yellow", levels, BlockColor::Yellow),
                           StateTest::MakeWeapon("purple", levels, BlockColor::Purple)};
        content.constants.startingHeroes = {"sir_gawl"};
        content.constants.startingWeapons = {"red_a", "red_b", "green", "yellow", "purple"};
        auto hooks = std::make_unique<RecordingHooks>();
        // The raw pointer is taken before ownership moves to TutorialHooks. It stays usable until
        // TearDown replaces the hooks.
        recorded = hooks.get();
        State::TutorialHooks::Set(std::move(hooks));
        // The count is not set back by SetUp, so a test that rebuilds the fixture has to compare
        // differences.
        changes = TutorialManager::EventTutorialChanged.Subscribe([this] { ++announced; });
    }

    void TearDown() override
    {
        // The event is static and its handler captures this fixture, so the subscription must end
        // before the fixture does.
        TutorialManager::EventTutorialChanged.Unsubscribe(changes);
        State::TutorialHooks::Set(nullptr);
        StateFixture::TearDown();
    }

    // Builds the managers on `save`, routes the save service's writes to `storage`, then loads the
    // tutorial and puts its phase in place as start-up does.
    TutorialManager& Begin()
    {
        // The managers come first, since the tutorial instance used below exists only after they
        // are built. The storage's pointer to the save gets an empty deleter because the record is
        // a member of the fixture and must not be deleted.
        Start();
        // The save service's record is the fixture's own, on which the managers are built.
        storage = std::make_shared<PhaseStorage>(
            std::shared_ptr<State::SaveState>(&save, [](State::SaveState*) {}));
        // The handler is registered before Load, because Load fetches the record through it and
        // later writes go to it as well.
        State::SaveManager::ResetForTests();
        State::SaveManager::RegisterHandler(storage);
        State::SaveManager::Instance()->Load();
        TutorialManager& tutorial = *TutorialManager::Instance();
        // Load settles the phase and Start acts on it, putting the windows in place, so the two
        // cannot change places.
        tutorial.Load(State::SaveManager::Instance()->state());
        tutorial.Start();
        return tutorial;
    }

    // Returns the swaps since the last call and empties the list in the same step.
    Strings TakeSwaps() { return std::exchange(recorded->swaps, {}); }

    RecordingHooks* recorded = nullptr;
    std::shared_ptr<PhaseStorage> storage;
    Engine::SubscriptionId changes = 0;
    int announced = 0;
};

std::string Withdrawn(WindowType type)
{
    // Has to match the text that WithdrawWindow records.
    return "-" + std::to_string(static_cast<int>(type));
}

TEST_F(TutorialManagerTest, ANewGameStartsWithTheStartingLoadoutAndTheMapAndBattleVariants)
{
    TutorialManager& tutorial = Begin();
    EXPECT_EQ(tutorial.Phase(), TutorialPhase::Start);
    EXPECT_EQ(tutorial.Step(), 0);
    // These two variants belong to the whole tutorial and not to one phase, so later phases inject
    // only what they add.
    EXPECT_EQ(TakeSwaps(), (Strings{"+stage_list", "+battle"}));
    ASSERT_NE(recorded->hero, nullptr);
    EXPECT_EQ(recorded->hero->Id(), "sir_gawl");
    // Owned weapons of distinct colours in roster order: the second red and the unowned blue are passed over.
    Strings loadout;
    // An empty slot appears as "-", so a gap would show up in the comparison instead of crashing
    // on a null pointer.
    for (auto* weapon : recorded->loadout)
    {
        loadout.push_back(weapon != nullptr ? weapon->Id() : "-");
    }
    EXPECT_EQ(loadout, (Strings{"red_a", "green", "yellow", "purple"}));
    // The whole start-up makes one announcement, however many windows it swaps.
    EXPECT_EQ(announced, 1);
    ASSERT_NE(save.tutorialState, nullptr);
    // The manager creates the missing record inside the save and works on that same object. With a
    // copy, progress would not reach the next write.
    EXPECT_EQ(save.tutorialState.get(), tutorial.state);

    tutorial.OpenFirstScreen();
    EXPECT_EQ(recorded->opened, std::vector<WindowType>{WindowType::StageList});
}

TEST_F(TutorialManagerTest, EveryPhaseRunsItsStepsSwapsItsVariantsAndIsSavedWhenCompleted)
{
    struct Phase
    {
        TutorialPhase phase;
        int steps;
        Strings swapsAtItsEnd; // the withdrawals of the phase, then the injections of the next one
    };
    // Rows must follow the order of the phases, because the loop never sets a phase and expects
    // the tutorial to have arrived at each row by itself.
    const std::vector<Phase> table{
        {TutorialPhase::Start, 1, {}},
        {TutorialPhase::Battle1, 9, {"+hero_list", "+hero_details"}},
        {TutorialPhase::UpgradeHero,
         4,
         {Withdrawn(WindowType::HeroList), Withdrawn(WindowType::HeroDetails)}},
        {TutorialPhase::Battle2, 8, {"+weapon_list", "+weapon_details"}},
        {TutorialPhase::UpgradeWeapon,
         4,
         {Withdrawn(WindowType::WeaponList), Withdrawn(WindowType::WeaponDetails), "+stage_details",
          "+loadout"}},
        // The stage popup variant stays for Battle4.
        {TutorialPhase::Battle3, 13, {Withdrawn(WindowType::Loadout)}},
        {TutorialPhase::Battle4, 8, {Withdrawn(WindowType::StageDetails), "+shop"}},
        {TutorialPhase::Shop, 3, {Withdrawn(WindowType::Battle), Withdrawn(WindowType::Shop)}},
    };
    TutorialManager& tutorial = Begin();
    TakeSwaps();
    std::vector<int> expectedWrites;
    for (const Phase& row : table)
    {
        SCOPED_TRACE(static_cast<int>(row.phase));
        ASSERT_EQ(tutorial.Phase(), row.phase);
        // Completes every step but the last, so the phase must not change yet. For Start, with its
        // single step, the loop body does not run.
        for (int step = 0; step < row.steps - 1; ++step)
        {
            ASSERT_EQ(tutorial.Step(), step);
            const int before = announced;
            tutorial.CompleteStep();
            EXPECT_EQ(announced, before + 1);
            EXPECT_EQ(tutorial.Phase(), row.phase);
        }
        EXPECT_EQ(storage->writes, expectedWrites) << "nothing is written within a phase";
        // The map is the one window handed back in the middle of a phase. Taking that swap here
        // lets the next check demand an empty list for every phase.
        if (row.phase == TutorialPhase::Shop)
        {
            // Completing the shop's step 0 gave the ordinary map back.
            EXPECT_EQ(TakeSwaps(), Strings{Withdrawn(WindowType::StageList)});
        }
        EXPECT_EQ(TakeSwaps(), Strings{});
        tutorial.CompleteStep();
        // The write comes after the phase has moved on, so it holds the next phase: completing
        // Start (0) writes 1, completing Shop (7) writes 8, which is End. This relies on
        // consecutive enum values.
        expectedWrites.push_back(static_cast<int>(row.phase) + 1);
        EXPECT_EQ(storage->writes, expectedWrites);
        EXPECT_EQ(tutorial.Step(), 0);
        // The comparison includes the order: the old variants are withdrawn before the next ones
        // are injected.
        EXPECT_EQ(TakeSwaps(), row.swapsAtItsEnd);
    }
    EXPECT_EQ(tutorial.Phase(), TutorialPhase::End);
    EXPECT_TRUE(recorded->replaced.empty());
    EXPECT_EQ(recorded->filled, Strings{"yellow"}); // at Battle4 step 5, before its announcement
    // Every completed step closed the overlay.
    EXPECT_EQ(recorded->closedAll,
              std::vector<WindowType>(1 + 9 + 4 + 8 + 4 + 13 + 8 + 3, WindowType::Tutorial));

    // At End a completion changes nothing and announces nothing.
    const int before = announced;
    tutorial.CompleteStep();
    EXPECT_EQ(tutorial.Phase(), TutorialPhase::End);
    EXPECT_EQ(announced, before);
    EXPECT_EQ(storage->writes.size(), table.size());
}

TEST_F(TutorialManagerTest, TheYellowWeaponIsFilledBeforeStepFiveOfTheFourthBattleIsAnnounced)
{
    save.tutorialState = std::make_shared<State::TutorialState>();
    // Starts directly in the fourth battle. A resumed phase leaves the loadout alone, so the test
    // sets its own after Begin.
    save.tutorialState->phase = TutorialPhase::Battle4;
    TutorialManager& tutorial = Begin();
    // The empty slot ahead of the yellow weapon checks that the search passes over gaps. Find
    // needs the managers, so this cannot move above Begin.
    recorded->loadout = {weapons().Find("red_a"), nullptr, weapons().Find("yellow"), weapons().Find("green")};
    Strings filledWhenAnnounced;
    // The list is copied during the announcement. If the filling came afterwards, the copy would
    // be empty, although the final state would look the same.
    auto id =
        TutorialManager::EventTutorialChanged.Subscribe([&] { filledWhenAnnounced = recorded->filled; });
    tutorial.SetStep(4);
    tutorial.CompleteStep();
    TutorialManager::EventTutorialChanged.Unsubscribe(id);
    EXPECT_EQ(tutorial.Step(), 5);
    EXPECT_EQ(filledWhenAnnounced, Strings{"yellow"});
}

TEST_F(TutorialManagerTest, ARestartResumesTheSavedPhaseAtStepZeroWithItsVariants)
{
    struct Case
    {
        TutorialPhase saved;
        Strings injected;
    };
    // Each list starts with the map and battle variants, followed by those of the saved phase.
    // Battle4 gets the stage details back although in normal play they are injected a phase
    // earlier; a restart has to rebuild them.
    for (const Case& c :
         {Case{TutorialPhase::Battle1, {"+stage_list", "+battle"}},
          Case{TutorialPhase::UpgradeHero, {"+stage_list", "+battle", "+hero_list", "+hero_details"}},
          Case{TutorialPhase::Battle2, {"+stage_list", "+battle"}},
          Case{TutorialPhase::UpgradeWeapon, {"+stage_list", "+battle", "+weapon_list", "+weapon_details"}},
          Case{TutorialPhase::Battle3, {"+stage_list", "+battle", "+stage_details", "+loadout"}},
          Case{TutorialPhase::Battle4, {"+stage_list", "+battle", "+stage_details"}},
          Case{TutorialPhase::Shop, {"+stage_list", "+battle", "+shop"}}, Case{TutorialPhase::End, {}}})
    {
        SCOPED_TRACE(static_cast<int>(c.saved));
        // The framework has already run SetUp once and will run TearDown after the last case, so
        // each round starts by tearing down. The save is emptied in between to keep cases apart.
        TearDown();
        save = {};
        SetUp();
        save.tutorialState = std::make_shared<State::TutorialState>();
        save.tutorialState->phase = c.saved;
        TutorialManager& tutorial = Begin();
        EXPECT_EQ(tutorial.Phase(), c.saved);
        EXPECT_EQ(tutorial.Step(), 0);
        EXPECT_EQ(TakeSwaps(), c.injected);
        EXPECT_EQ(recorded->hero, nullptr) << "only a new game's Start sets the loadout";
        tutorial.OpenFirstScreen();
        // End is the one phase that opens no screen of its own.
        EXPECT_EQ(recorded->opened.size(), c.saved == TutorialPhase::End ? 0u : 1u);
    }
}

TEST_F(TutorialManagerTest, OldAndUnknownSavedPhasesNeverSendAPlayerBackIntoTheTutorial)
{
    // The phase is a plain int so that values outside the enum can be written; record tells
    // whether the save holds a tutorial record at all.
    struct Case
    {
        const char* name;
        bool record;
        int phase;
        bool stageDone;
        TutorialPhase expected;
        bool reported;
    };
    // Phase 0 is ambiguous, and a won stage decides it: with progress it becomes End, without it
    // stays Start. A saved 5 is kept as Battle3 despite the won stage. Values outside 0 to 8, here
    // 9 and -1, become End and are logged.
    for (const Case& c : {
             Case{"a new game", false, 0, false, TutorialPhase::Start, false},
             // A save from before the tutorial holds an empty record, which reads as Start.
             Case{"an old save with progress", true, 0, true, TutorialPhase::End, false},
             Case{"an old save without progress", true, 0, false, TutorialPhase::Start, false},
             Case{"a tutorial in its third battle", true, 5, true, TutorialPhase::Battle3, false},
             Case{"a phase beyond End", true, 9, false, TutorialPhase::End, true},
             Case{"a negative phase", true, -1, true, TutorialPhase::End, true},
         })
    {
        SCOPED_TRACE(c.name);
        TearDown();
        save = {};
        SetUp();
        Strings lines;
        auto previous = Utility::Logs::PlatformLog::SetSink([&](Utility::Logs::LogType, std::string_view line)
                                                            { lines.emplace_back(line); });
        if (c.record)
        {
            save.tutorialState = std::make_shared<State::TutorialState>();
            save.tutorialState->phase = static_cast<TutorialPhase>(c.phase);
        }
        // One stage is enough, since the question is only whether some stage has been won.
        content.stages = {Content::ContentStages::ParsedStage{}};
        content.stages[0].id = "1";
        Start();
        if (c.stageDone)
        {
            // The stage entry exists only after Start, and it must be marked before the tutorial's
            // Load, which reads it to judge an old save.
            save.stageState->stages.at(0).done = true;
        }
        TutorialManager& tutorial = *TutorialManager::Instance();
        tutorial.Load(save);
        Utility::Logs::PlatformLog::SetSink(previous);
        EXPECT_EQ(tutorial.Phase(), c.expected);
        ASSERT_NE(save.tutorialState, nullptr);
        EXPECT_EQ(save.tutorialState.get(), tutorial.state);
        // One line for a phase out of range and none for the other cases; an old save is converted
        // silently.
        EXPECT_EQ(lines.size(), c.reported ? 1u : 0u);
        // A finished tutorial opens nothing of its own and puts no variant in place.
        tutorial.Start();
        tutorial.OpenFirstScreen();
        EXPECT_EQ(recorded->opened.empty(), c.expected == TutorialPhase::End);
        EXPECT_EQ(recorded->replaced.empty(), c.expected == TutorialPhase::End);
    }
}

TEST_F(TutorialManagerTest, AForcedFinishGivesEveryScreenBackSavesAndOpensTheMap)
{
    save.tutorialState = std::make_shared<State::TutorialState>();
    save.tutorialState->phase = TutorialPhase::UpgradeWeapon;
    TutorialManager& tutorial = Begin();
    tutorial.SetStep(2);
    // Drops the injections made by the resume, leaving only the withdrawals of the forced finish
    // for the check below.
    TakeSwaps();
    const int before = announced;
    tutorial.DebugForceFinish();
    EXPECT_EQ(tutorial.Phase(), TutorialPhase::End);
    // A forced finish changes the phase but leaves the step where it was, and it makes no
    // announcement.
    EXPECT_EQ(tutorial.Step(), 2);
    EXPECT_EQ(announced, before);
    // One write, already holding End (8).
    EXPECT_EQ(storage->writes, std::vector<int>{8});
    EXPECT_EQ(TakeSwaps(), (Strings{Withdrawn(WindowType::StageList), Withdrawn(WindowType::WeaponList),
                                    Withdrawn(WindowType::WeaponDetails), Withdrawn(WindowType::Battle)}));
    EXPECT_EQ(recorded->opened, std::vector<WindowType>{WindowType::StageList});
    EXPECT_EQ(recorded->closedAll, std::vector<WindowType>{WindowType::Tutorial});

    // With the map open already it is not opened again.
    TearDown();
    save = {};
    SetUp();
    save.tutorialState = std::make_shared<State::TutorialState>();
    save.tutorialState->phase = TutorialPhase::Battle1;
    TutorialManager& again = Begin();
    // Tells the hooks that the map is open, which Begin does not do by itself.
    recorded->open.insert(WindowType::StageList);
    again.DebugForceFinish();
    EXPECT_TRUE(recorded->opened.empty());
}

} // namespace
