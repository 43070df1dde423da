/*
 * Tests the ways in which the revive window gives up, by its countdown or by the back key, and how
 * an advert holds the countdown. Each test starts with the window open and a plain Summary
 * registered, so that giving up has somewhere to lead. The tests feed time in by hand through
 * Tick, and they swap the advert functions for their own to decide whether an advert is accepted
 * and how it ends.
 */
#include "game/presentation/screens/battle/ReviveWindow.h"

#include "game/presentation/core/WindowFixture.h"
#include "game/presentation/screens/battle/RewardedAds.h"

using namespace Presentation;
using Presentation::Battle::ReviveWindow;
using Presentation::Battle::RewardedAds;

namespace
{

class ReviveWindowTest : public Testing::WindowManagerFixture
{
protected:
    ReviveWindow* revive = nullptr;

    void SetUp() override
    {
        WindowManagerFixture::SetUp();
        Window::skipAnimation = true;
        AddWindow("Summary", Testing::Plain(WindowType::Summary));
        Engine::UI::Widget& widget = root->Add<Engine::UI::Widget>("Revive");
        widget.Stretch();
        revive = &widget.GetNode().AddComponent<ReviveWindow>();
        revive->Build();
        manager->Register(*revive);
        manager->Open(WindowType::Revive);
        RunUntilIdle();
        // The content's constants are not loaded here: a 10 s countdown.
        revive->timeMax = 10;
        // Both values are set after the window has opened, so the countdown starts full, at 10 of
        // 10.
        revive->timeRemaining = 10;
        TakeLog();
    }
    void TearDown() override
    {
        // These functions are shared by all tests, and one test installs a lambda that captures a
        // local variable by reference. Left in place, a later call would write to a variable that
        // no longer exists.
        RewardedAds::canShow = [] { return false; };
        RewardedAds::tryShow = [](const std::string&, std::function<void()>) { return false; };
        WindowManagerFixture::TearDown();
    }
};

} // namespace

TEST_F(ReviveWindowTest, TheCountdownRunsOutToTheSummaryHalfASecondAfterTheBarEmpties)
{
    ASSERT_TRUE(manager->IsOpen(WindowType::Revive));
    for (int i = 0; i < 100; ++i)
    {
        // 100 ticks of 0.1 s use up the 10 s. The bar is then empty and the button off, but the
        // window still stands for its last half second.
        revive->Tick(0.1f);
    }
    EXPECT_FLOAT_EQ(revive->progressBar->fillAmount, 0.0f);
    EXPECT_FALSE(revive->adButton->IsInteractable());
    RunUntilIdle();
    EXPECT_FALSE(manager->IsOpen(WindowType::Summary));
    for (int i = 0; i < 6; ++i)
    {
        // Six ticks make 0.6 s, past the half second with some room for rounding.
        revive->Tick(0.1f);
    }
    RunUntilIdle();
    EXPECT_FALSE(manager->IsOpen(WindowType::Revive));
    EXPECT_TRUE(manager->IsOpen(WindowType::Summary));
    // Giving up happens once, however long the window lingers.
    revive->Tick(1);
    RunUntilIdle();
    EXPECT_EQ(StackNames(WindowLayer::Top), std::vector<std::string>{"Summary"});
}

TEST_F(ReviveWindowTest, TheCountdownStandsStillWhileAnAdIsShownAndARefusedAdChangesNothing)
{
    // No advert is on offer yet, so the request must not hold the countdown.
    revive->ActionRevive();
    EXPECT_FALSE(revive->isWatchingAd);
    std::function<void()> reward;
    RewardedAds::canShow = [] { return true; };
    RewardedAds::tryShow = [&](const std::string& type, std::function<void()> onReward)
    {
        EXPECT_EQ(type, "revive");
        // Kept but not called, so the advert stays open for the rest of the test.
        reward = std::move(onReward);
        return true;
    };
    revive->ActionRevive();
    EXPECT_TRUE(revive->isWatchingAd);
    // Twice the whole countdown in one tick: only a clock that is held can still read 10 s.
    revive->Tick(20);
    EXPECT_FLOAT_EQ(revive->timeRemaining, 10.0f);
    EXPECT_TRUE(revive->adButton->IsInteractable());
}

// The back key leads to the summary just as an expired countdown does, so it is no way around the
// outcome.
TEST_F(ReviveWindowTest, TheBackKeyGivesUp)
{
    manager->PressBack();
    Frames(1);
    RunUntilIdle();
    EXPECT_FALSE(manager->IsOpen(WindowType::Revive));
    EXPECT_TRUE(manager->IsOpen(WindowType::Summary));
}

TEST_F(ReviveWindowTest, AnAdThatClosesOrFailsWithoutARewardLetsTheCountdownRunOn)
{
    RewardedAds::canShow = [] { return true; };
    // Accepts the advert but drops the reward callback, so no reward can arrive.
    RewardedAds::tryShow = [](const std::string&, std::function<void()>) { return true; };
    // Either ending must release the hold. The second pass also shows that another advert can be
    // requested after the first one stopped.
    for (Engine::Event<>* stopped : {&RewardedAds::ClosedEvent(), &RewardedAds::ShowFailureEvent()})
    {
        revive->ActionRevive();
        ASSERT_TRUE(revive->isWatchingAd);
        stopped->Raise();
        EXPECT_FALSE(revive->isWatchingAd);
    }
    revive->Tick(1);
    // Only the 1 s tick has counted, from 10 to 9; the two adverts cost no time.
    EXPECT_FLOAT_EQ(revive->timeRemaining, 9.0f);
    // A closed window no longer listens.
    revive->ActionGiveUp();
    RunUntilIdle();
    // The events outlive the window, so a handler left behind would still be called for a window
    // that has closed.
    EXPECT_FALSE(RewardedAds::ClosedEvent().HasSubscribers());
    EXPECT_FALSE(RewardedAds::ShowFailureEvent().HasSubscribers());
}
