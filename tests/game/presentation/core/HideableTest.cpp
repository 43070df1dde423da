/*
 * Checks that bars hide while at least one of their blocking signals is raised and return when the
 * last block is gone. Signals are raised by opening windows that carry them, by blocking on the
 * manager directly, or by a chain bar that passes on its own state. The manager counts blocks per
 * signal and tells the registered bars, so a bar has to be configured and then registered before
 * it reacts. Animated bars need frames to finish before their node is switched off, while the
 * others change within the call.
 */
#include "WindowFixture.h"

#include "game/presentation/core/ChainHideable.h"
#include "game/presentation/core/SimpleHideable.h"

#include <gtest/gtest.h>

using Presentation::ChainHideable;
using Presentation::HideableSignal;
using Presentation::SimpleHideable;
using Presentation::TransformAnimationType;
using Presentation::WindowSettings;
using Presentation::WindowType;
using Testing::Plain;

namespace
{
class HideableTest : public Testing::WindowManagerFixture
{
protected:
    // Leaves registration to the test, which can then finish the setup first or raise a signal
    // beforehand.
    template <typename T> T& AddBar(const std::string& name, std::vector<HideableSignal> signals, bool animated = false)
    {
        Engine::UI::Widget& widget = root->Add<Engine::UI::Widget>(name);
        auto& bar = widget.GetNode().AddComponent<T>();
        bar.blockingSignals = std::move(signals);
        bar.isAnimated = animated;
        bar.animationClose = TransformAnimationType::Up;
        return bar;
    }

    // Adds a window that raises the given signals while it is open; adding it alone does not hide
    // a bar.
    void AddRaiser(const std::string& name, WindowType type, std::vector<HideableSignal> signals)
    {
        WindowSettings settings = Plain(type);
        settings.hideableSignals = std::move(signals);
        AddWindow(name, settings);
    }
};
} // namespace

TEST_F(HideableTest, ABarHidesWhileAnyWindowRaisesItsSignal)
{
    SimpleHideable& bar = AddBar<SimpleHideable>("TopBar", {HideableSignal::TopBar}, true);
    manager->Register(bar);
    AddRaiser("First", WindowType::Shop, {HideableSignal::TopBar});
    AddRaiser("Second", WindowType::ChestReward, {HideableSignal::TopBar});
    Frames();
    EXPECT_TRUE(bar.GetNode().ActiveSelf());

    manager->Open(WindowType::Shop);
    RunUntilIdle();
    EXPECT_TRUE(bar.IsAnimating()); // sliding out with its close animation
    EXPECT_TRUE(bar.GetNode().ActiveSelf());
    // Long enough for the close animation to end; the node stays active until then so that the
    // slide can be seen.
    Frames(30);
    EXPECT_FALSE(bar.GetNode().ActiveSelf());
    EXPECT_FALSE(bar.IsAnimating());

    manager->Open(WindowType::ChestReward);
    RunUntilIdle();
    EXPECT_EQ(manager->BlockCount(HideableSignal::TopBar), 2);
    // Two windows hold the signal, so closing one lowers the count from 2 to 1 and the bar has to
    // stay hidden.
    manager->CloseTop(WindowType::ChestReward);
    RunUntilIdle();
    Frames(30);
    EXPECT_FALSE(bar.GetNode().ActiveSelf());

    manager->CloseTop(WindowType::Shop);
    RunUntilIdle();
    Frames(30);
    EXPECT_TRUE(bar.GetNode().ActiveSelf());
    EXPECT_EQ(bar.ActiveBlocks(), 0);
    // The widget must be back at full scale once it is shown again, with nothing left over from
    // the animations.
    EXPECT_EQ(bar.GetNode().GetComponent<Engine::UI::Widget>()->scale.x, 1.0f);
}

TEST_F(HideableTest, ABarRegisteredWhileItsSignalIsRaisedStartsHidden)
{
    AddRaiser("Battle", WindowType::Battle, {HideableSignal::BottomBar});
    manager->Open(WindowType::Battle);
    RunUntilIdle();
    SimpleHideable& bar = AddBar<SimpleHideable>("BottomBar", {HideableSignal::BottomBar}, true);
    // Registering picks up the block that is already there. The bar hides at once, without playing
    // its close animation, although it is animated.
    manager->Register(bar);
    EXPECT_FALSE(bar.GetNode().ActiveSelf());
    EXPECT_FALSE(bar.IsAnimating());

    manager->Deregister(bar);
    manager->CloseTop(WindowType::Battle);
    RunUntilIdle();
    // The window closed after the bar was deregistered, so the bar keeps the count of 1 it had at
    // that moment.
    EXPECT_EQ(bar.ActiveBlocks(), 1); // no longer told
}

TEST_F(HideableTest, AChainBarPassesItsStateOnToOtherBars)
{
    SimpleHideable& follower = AddBar<SimpleHideable>("Follower", {HideableSignal::TopBar});
    SimpleHideable& revealed = AddBar<SimpleHideable>("Revealed", {HideableSignal::Debug2});
    ChainHideable& chain = AddBar<ChainHideable>("Chain", {HideableSignal::Debug1});
    // While the chain bar is hidden it blocks TopBar, which hides the follower; while it is shown
    // it blocks Debug2, which hides the other bar. Both are set before registering so that the
    // first state passed on uses them.
    chain.chainBlock = HideableSignal::TopBar;
    chain.chainUnblock = HideableSignal::Debug2;
    manager->Register(follower);
    manager->Register(revealed);
    manager->Register(chain);
    Frames();
    EXPECT_TRUE(follower.GetNode().ActiveSelf());
    EXPECT_FALSE(revealed.GetNode().ActiveSelf()); // hidden while the chain bar is shown

    chain.DebugBlockThis();
    Frames();
    EXPECT_FALSE(chain.GetNode().ActiveSelf());
    EXPECT_FALSE(follower.GetNode().ActiveSelf());
    EXPECT_TRUE(revealed.GetNode().ActiveSelf());

    chain.DebugUnblockThis();
    Frames();
    EXPECT_TRUE(chain.GetNode().ActiveSelf());
    EXPECT_TRUE(follower.GetNode().ActiveSelf());
    EXPECT_FALSE(revealed.GetNode().ActiveSelf());
    // One full round trip ends with the starting counts, 0 and 1: each change of state releases
    // the signal held for the previous one, so blocks do not pile up.
    EXPECT_EQ(manager->BlockCount(HideableSignal::TopBar), 0);
    EXPECT_EQ(manager->BlockCount(HideableSignal::Debug2), 1);
}

TEST_F(HideableTest, TheLaterOfAShowAndAHideInOneFrameWins)
{
    SimpleHideable& bar = AddBar<SimpleHideable>("Bar", {HideableSignal::TopBar}, true);
    bar.animationOpen = TransformAnimationType::Scaling;
    bar.animationClose = TransformAnimationType::Scaling;
    manager->Register(bar);
    bar.Show();
    bar.Hide(); // cancels the show and starts on the next frame
    Frames(40);
    EXPECT_FALSE(bar.GetNode().ActiveSelf());
    EXPECT_FALSE(bar.IsAnimating());

    // The reverse order, starting from the hidden bar left by the first half: now the show is the
    // later call and decides the result.
    bar.Hide();
    bar.Show();
    Frames(40);
    EXPECT_TRUE(bar.GetNode().ActiveSelf());
    EXPECT_FALSE(bar.IsAnimating());
}

TEST_F(HideableTest, AnUnanimatedBarHidesAndShowsAtOnce)
{
    SimpleHideable& bar = AddBar<SimpleHideable>("Bar", {HideableSignal::TopBar});
    manager->Register(bar);
    // No frame runs between the block and the check, so the bar must change inside the call
    // itself.
    manager->Block(HideableSignal::TopBar);
    EXPECT_FALSE(bar.GetNode().ActiveSelf());
    manager->Unblock(HideableSignal::TopBar);
    EXPECT_TRUE(bar.GetNode().ActiveSelf());
}
