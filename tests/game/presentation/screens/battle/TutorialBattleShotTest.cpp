// Starts the whole game headless on a new player's save and draws the tutorial's battle screen with
// the real renderer into PNGs in the build folder at a small and a tall phone size: the hand in the
// middle of its path in the hole around the grid, the colour chart in its hole, and the long path
// over the third battle's grid of special blocks, so that they can be looked at; checks that the
// grid, the hand and the chart stay on the screen and that the hand lies on its path's cells.

#include "game/battle/ArenaManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/CellGrid.h"
#include "game/presentation/screens/battle/CellSlot.h"
#include "game/presentation/screens/battle/TutorialBattleWindow.h"
#include "game/presentation/screens/tutorial/TutorialWindow.h"
#include "game/state/stages/StageManager.h"
#include "game/state/tutorial/TutorialManager.h"
#include "support/ScreenShotGame.h"

#include <algorithm>
#include <gtest/gtest.h>

using Presentation::WindowType;
using Presentation::Battle::TutorialBattleWindow;
using Presentation::Tutorial::TutorialWindow;
using State::TutorialPhase;

namespace
{

class TutorialBattleShot : public Testing::ScreenShotGame
{
protected:
    TutorialBattleShot() : ScreenShotGame(TutorialAtStart::Running) {}

    // Runs frames until no window moves and no replay runs.
    void Settle() override
    {
        for (int i = 0; i < 1200 && (Windows().IsBusy() || (battle != nullptr && battle->animationOngoing));
             ++i)
        {
            Step();
        }
        Step();
    }

    Presentation::WindowManager& Windows() { return *Presentation::WindowManager::Instance(); }
    TutorialWindow& Overlay()
    {
        return dynamic_cast<TutorialWindow&>(Windows().GetWindow(WindowType::Tutorial));
    }

    // Starts a stage's battle at a step of a tutorial phase, as the map does, and lets it open.
    void Fight(TutorialPhase phase, int step, const std::string& stageId)
    {
        auto& tutorial = *State::TutorialManager::Instance();
        auto& stages = *State::StageManager::Instance();
        for (auto& stage : stages.stages)
        {
            if (stage.Id() == stageId)
            {
                break;
            }
            stage.Saved().done = true;
        }
        Windows().CloseAll(WindowType::Tutorial);
        Settle();
        tutorial.state->phase = phase;
        tutorial.SetStep(step);
        tutorial.Start();
        ASSERT_TRUE(stages.AttemptStage(*stages.Find(stageId)));
        Settle();
        battle = dynamic_cast<TutorialBattleWindow*>(&Windows().GetWindow(WindowType::Battle));
        ASSERT_NE(battle, nullptr);
        Settle();
    }

    void Continue()
    {
        auto* button = dynamic_cast<Engine::UI::Button*>(Overlay().advisorButton.Get());
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy());
        button->Press();
        Settle();
    }

    // The hand's fingertip lies on the straight line between two cells of the shown path.
    void ExpectHandOnPath()
    {
        ASSERT_GE(battle->currentSwipe, 0);
        const auto& path = battle->swipes[static_cast<size_t>(battle->currentSwipe)];
        const auto at = battle->swipeHand->WorldPosition();
        auto cell = [&](size_t i)
        {
            State::Cell* c = State::ArenaManager::Instance()->Grid().GetCell(path[i].row, path[i].col);
            return battle->grid->GetSlot(c)->WorldPosition();
        };
        const size_t i = static_cast<size_t>(battle->swipeIndex);
        const auto a = cell(i);
        const auto b = cell(i + 1);
        const float t = battle->swipeLerp;
        EXPECT_NEAR(at.x, a.x + (b.x - a.x) * t, 2.0f);
        EXPECT_NEAR(at.y, a.y + (b.y - a.y) * t, 2.0f);
    }

    // Writes the frame to tutorial_battle_NAME_WxH.png in the build folder.
    void Shot(const std::string& name)
    {
        ASSERT_TRUE(Windows().IsOpen(WindowType::Tutorial)) << name;
        EXPECT_TRUE(OnScreen(battle->grid)) << name;
        ScreenShotGame::Shot("tutorial_battle_" + name);
    }

    TutorialBattleWindow* battle = nullptr;
};

TEST_P(TutorialBattleShot, TheHandTheChartAndTheLongPath)
{
    Fight(TutorialPhase::Battle1, 1, "1");
    Continue();
    ASSERT_EQ(State::TutorialManager::Instance()->Step(), 2);
    // Halfway along the path's second segment.
    for (int i = 0; i < 72; ++i)
    {
        Step();
    }
    ASSERT_TRUE(OnScreen(battle->swipeHand));
    ExpectHandOnPath();
    EXPECT_EQ(Overlay().data->overlay->target.Get(), battle->grid);
    Shot("hand");

    ASSERT_TRUE(battle->grid->DrawChain(battle->swipes[0]));
    Settle();
    ASSERT_EQ(State::TutorialManager::Instance()->Step(), 3);
    EXPECT_TRUE(OnScreen(battle->weaknessGraph));
    EXPECT_EQ(Overlay().data->overlay->target.Get(), battle->weaknessGraph);
    Shot("chart");

    // The third battle's path runs through its boosted and multiplied blocks.
    Fight(TutorialPhase::Battle3, 7, "3");
    ASSERT_EQ(battle->currentSwipe, 2);
    for (int i = 0; i < 150; ++i)
    {
        Step();
    }
    ExpectHandOnPath();
    Shot("long_path");
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialBattleShot,
                         ::testing::Values(std::pair<int, int>{540, 960}, std::pair<int, int>{1080, 2400}));

} // namespace
