#include "game/presentation/screens/battle/TutorialBattleWindow.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleFixture.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/CellGrid.h"
#include "game/presentation/screens/battle/CellSlot.h"
#include "game/presentation/screens/battle/TutorialCellGrid.h"
#include "game/presentation/screens/battle/WeaponSlot.h"
#include "game/presentation/screens/tutorial/TutorialWindow.h"
#include "game/state/core/SaveState.h"
#include "game/state/tutorial/TutorialHooks.h"
#include "game/state/tutorial/TutorialManager.h"
#include "support/GameRuntime.h"

#include <cmath>

using namespace Presentation;
using namespace Presentation::Battle;
using State::TutorialPhase;
using Tutorial::TutorialWindow;

namespace
{

using Content::BlockColor;

// Leaves no singleton, start-up or queue state behind.
void ResetProcessState()
{
    Utility::Singletons::ResetForTests();
    State::InitManager::ResetForTests();
    QOV::MainThreadRunner::ResetForTests();
    State::TimeManager::SetClock(nullptr);
}

// The tutorial's calls into the screens, served by the test's window manager and arena.
class Hooks final : public State::TutorialHooks
{
public:
    explicit Hooks(State::ArenaManager& arena) : arena(arena) {}
    void CloseAllWindows(WindowType type) override { WindowManager::Instance()->CloseAll(type); }
    std::array<State::Weapon*, 4> LoadoutWeapons() override { return arena.weapons; }
    void FillMana(State::Weapon& weapon) override { arena.DebugFullMana(weapon); }

private:
    State::ArenaManager& arena;
};

// A small battle (5 x 5, every block Red) on the tutorial's battle screen, opened through a window
// manager that also holds the tutorial overlay.
class TutorialBattleWindowTest : public Testing::BattleFixture
{
protected:
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::UI::UiSystem> ui;
    Engine::UI::Widget* root = nullptr;
    WindowManager* manager = nullptr;
    TutorialBattleWindow* window = nullptr;
    TutorialWindow* overlay = nullptr;
    State::SaveState save;

    void SetUp() override
    {
        ResetProcessState();
        Window::skipAnimation = true;
        runtime = std::make_unique<Engine::Runtime>();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        ui->SetScreenSizeSource([] { return Engine::Render::Vec2{1080, 1920}; });
        root = &Engine::UI::UiSystem::CreateRoot(runtime->CreateScene("Main"), "Main");
        root->MakeCanvas(0);
        manager = WindowManager::Instance();
        manager->Init();
        manager->Link();
        overlay = &TutorialWindow::Build(*root);
        manager->Register(*overlay);
        auto& rect = root->Add<Engine::UI::Widget>("TutorialBattle");
        rect.Stretch();
        window = &rect.GetNode().AddComponent<TutorialBattleWindow>();
        window->Build();
        window->SetArena(arena.get());
        manager->Register(*window);
        State::TutorialHooks::Set(std::make_unique<Hooks>(*arena));
        State::TutorialManager::Instance()->Load(save);
    }

    void TearDown() override
    {
        State::TutorialHooks::Set(nullptr);
        Window::skipAnimation = false;
        ui.reset();
        runtime.reset();
        ResetProcessState();
    }

    void Frames(int count = 1) { runtime->StepFrames(count, 1.0 / 60.0); }

    State::TutorialManager& Tutorial() { return *State::TutorialManager::Instance(); }

    // Starts the battle at a tutorial step and opens the screen; the opening replay runs to its end
    // unless asked not to.
    void Open(TutorialPhase phase, int step, bool finishReplay = true)
    {
        constants.gridColumns = 5;
        save.tutorialState->phase = phase;
        Tutorial().SetStep(step);
        stageRow.formation = {1, 1};
        Start({{"brute", BlockColor::Green}});
        Paint({"RRRRR", "RRRRR", "RRRRR", "RRRRR", "RRRRR"});
        arena->PrepareTurn();
        manager->Open(WindowType::Battle);
        for (int i = 0; i < 120 && (i < 2 || manager->IsBusy()); ++i)
        {
            Frames();
        }
        if (finishReplay)
        {
            RunReplay();
        }
    }

    void RunReplay()
    {
        for (int i = 0;
             i < 1200 && (window->animationOngoing || window->Player().Running() || manager->IsBusy()); ++i)
        {
            Frames();
        }
    }

    // The record the overlay shows now, or null when it is not open.
    const TutorialWindow::Data* Guidance() const
    {
        return manager->IsOpen(WindowType::Tutorial) ? overlay->data.get() : nullptr;
    }

    std::vector<State::CellPos> Reversed(std::vector<State::CellPos> cells)
    {
        std::reverse(cells.begin(), cells.end());
        return cells;
    }
};

} // namespace

TEST_F(TutorialBattleWindowTest, OnlyTheTracedPathCompletesAPathStep)
{
    Open(TutorialPhase::Battle1, 2);
    ASSERT_EQ(window->currentSwipe, 0);
    const auto path = window->swipes[0];
    // Only the path's cells take touches: a chain started beside it is not taken.
    EXPECT_FALSE(window->grid->GetSlot(At(0, 0))->raycastTarget);
    EXPECT_TRUE(window->grid->GetSlot(At(2, 4))->raycastTarget);

    struct Case
    {
        const char* what;
        std::vector<State::CellPos> cells;
    };
    const Case refused[] = {
        {"reversed", Reversed(path)},
        {"one short", {path[0], path[1], path[2]}},
        {"started off the path", {{1, 4}, path[0], path[1], path[2], path[3]}},
    };
    for (const Case& c : refused)
    {
        window->grid->DrawChain(c.cells);
        EXPECT_EQ(Tutorial().Step(), 2) << c.what;
        EXPECT_EQ(Grid().CurrentChain().Count(), 0) << c.what;
    }
    // One cell more cannot be drawn through the view (its cell takes no touch); the check itself
    // drops such a chain too.
    for (size_t i = 0; i < path.size(); ++i)
    {
        State::Cell* cell = At(path[i].row, path[i].col);
        ASSERT_TRUE(i == 0 ? Grid().TryStartCell(cell) : Grid().TryChainCell(cell));
    }
    ASSERT_TRUE(Grid().TryChainCell(At(4, 4)));
    window->ConfirmSwipe();
    EXPECT_EQ(Tutorial().Step(), 2);
    EXPECT_EQ(Grid().CurrentChain().Count(), 0);

    ASSERT_TRUE(window->grid->DrawChain(path));
    EXPECT_EQ(Tutorial().Step(), 3);
    EXPECT_EQ(Grid().CurrentChain().Count(), 4);
    // The next step shows no path: every cell takes touches again, and the chart is shown.
    EXPECT_EQ(window->currentSwipe, -1);
    EXPECT_TRUE(window->grid->GetSlot(At(0, 0))->raycastTarget);
    EXPECT_TRUE(window->weaknessGraph->ActiveSelf());
}

TEST_F(TutorialBattleWindowTest, TheFirstTextOffersToContinueOnlyOnceTheOpeningReplayHasEnded)
{
    Open(TutorialPhase::Battle1, 1, false);
    ASSERT_TRUE(window->animationOngoing);
    ASSERT_NE(Guidance(), nullptr);
    ASSERT_TRUE(Guidance()->advisor.has_value());
    EXPECT_EQ(Guidance()->advisor->textId, "tutorial_combat_1");
    EXPECT_FALSE(Guidance()->advisor->action);
    EXPECT_FALSE(window->weaknessGraph->ActiveSelf());

    RunReplay();
    ASSERT_NE(Guidance(), nullptr);
    ASSERT_TRUE(Guidance()->advisor->action);
    // The replay's end gave the fight button back; the script keeps it off.
    EXPECT_FALSE(window->buttonFight->IsInteractable());

    Guidance()->advisor->action();
    EXPECT_EQ(Tutorial().Step(), 2);
    RunReplay();
    ASSERT_NE(Guidance(), nullptr);
    EXPECT_EQ(Guidance()->advisor->textId, "tutorial_combat_2");
    // A hole around the grid, without an arrow.
    ASSERT_TRUE(Guidance()->overlay.has_value());
    EXPECT_EQ(Guidance()->overlay->target.Get(), window->grid);
    EXPECT_FALSE(Guidance()->arrow.has_value());
    EXPECT_EQ(window->currentSwipe, 0);
    EXPECT_TRUE(window->swipeGhosts[0]->ActiveSelf());
    EXPECT_FALSE(window->swipeGhosts[1]->ActiveSelf());
}

TEST_F(TutorialBattleWindowTest, ScriptedFightsAndTheAbilityCompleteTheirStepsAndNoOther)
{
    struct Case
    {
        TutorialPhase phase;
        int step;
        bool ability;
        int after;
    };
    const Case cases[] = {
        // The fight completes its step at once, before the turn's replay.
        {TutorialPhase::Battle2, 3, false, 4},
        {TutorialPhase::Battle4, 3, false, 4},
        // A fight in the free turns is an ordinary fight.
        {TutorialPhase::Battle1, 7, false, 7},
        // The weapon ability completes only its own step.
        {TutorialPhase::Battle4, 5, true, 6},
        {TutorialPhase::Battle4, 7, true, 7},
    };
    for (const Case& c : cases)
    {
        Open(c.phase, c.step);
        if (c.ability)
        {
            arena->DebugFullMana(*arena->weapons[3]);
            window->UseWeaponAbility(3);
        }
        else
        {
            ASSERT_TRUE(window->grid->DrawChain({{0, 0}, {0, 1}}));
            window->buttonFight->Press();
            EXPECT_TRUE(window->animationOngoing);
        }
        EXPECT_EQ(Tutorial().Step(), c.after) << static_cast<int>(c.phase) << ":" << c.step;
        RunReplay();
        manager->CloseAll(WindowType::Battle);
        manager->CloseAll(WindowType::Tutorial);
        RunReplay();
    }
}

TEST_F(TutorialBattleWindowTest, TheYellowWeaponIsFilledAndPointedAtForItsAbility)
{
    Open(TutorialPhase::Battle4, 4);
    // The turn's replay ends: the text offers to continue, which fills the Yellow weapon.
    ASSERT_NE(Guidance(), nullptr);
    Guidance()->advisor->action();
    RunReplay();
    EXPECT_EQ(Tutorial().Step(), 5);
    State::Weapon* yellow = arena->weapons[3];
    ASSERT_EQ(yellow->Color(), BlockColor::Yellow);
    EXPECT_GE(yellow->manaCurrent, yellow->ManaMax());
    ASSERT_NE(Guidance(), nullptr);
    ASSERT_TRUE(Guidance()->arrow.has_value());
    EXPECT_EQ(Guidance()->arrow->target.Get(), window->weaponSlots[3]);
    EXPECT_EQ(Guidance()->overlay->target.Get(), window->weaponSlots[3]);
}

TEST_F(TutorialBattleWindowTest, TheHandTracesThePathSegmentBySegmentAndStartsAgain)
{
    Open(TutorialPhase::Battle1, 4);
    ASSERT_EQ(window->currentSwipe, 1);
    const auto& path = window->swipes[1];
    auto world = [&](int index)
    { return window->grid->GetSlot(At(path[index].row, path[index].col))->WorldPosition(); };
    window->swipeSpeed = 1;
    window->ShowSwipe(1);
    // Half a segment in: halfway between the first two cells.
    Frames(30);
    ASSERT_TRUE(window->swipeHand->ActiveSelf());
    const auto a = world(0);
    const auto b = world(1);
    const auto at = window->swipeHand->WorldPosition();
    EXPECT_NEAR(at.x, (a.x + b.x) / 2, 1.0f);
    EXPECT_NEAR(at.y, (a.y + b.y) / 2, 1.0f);
    // After the path's three segments the hand is back on the first one.
    Frames(180);
    EXPECT_EQ(window->swipeIndex, 0);
    window->ShowSwipe(-1);
    Frames(1);
    EXPECT_FALSE(window->swipeHand->ActiveSelf());
}

TEST_F(TutorialBattleWindowTest, AScreenDestroyedWhileOpenLeavesNoHandlerOnTheTutorialsEvents)
{
    Open(TutorialPhase::Battle1, 2);
    window->GetNode().Destroy();
    Frames(1);
    window = nullptr;
    // The class-wide events outlive every screen: raising them reaches nothing that is gone.
    State::TutorialManager::EventTutorialChanged.Raise();
    TutorialCellGrid::EventChainCompleted.Raise();
    TutorialCellGrid::EventGridChanged.Raise();
    SUCCEED();
}
