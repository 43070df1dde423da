/*
 * Drives the window manager with open and close requests on stub windows and checks the stacks,
 * sorting orders, active states and logged callbacks that result. Requests are queued and carried
 * out by the manager's loop, so a test issues them, runs frames until the manager is idle and only
 * then looks at the outcome. TakeLog empties the shared log between stages, which keeps the
 * callbacks of the setup out of the sequence being checked. Most windows are made with Plain, so
 * animation time matters just where a test turns it on.
 */
#include "WindowFixture.h"

#include "game/presentation/core/WindowManager.h"

#include <gtest/gtest.h>

using Presentation::WindowExclusivityFlag;
using Presentation::WindowLayer;
using Presentation::WindowOverlayBehaviour;
using Presentation::WindowSettings;
using Presentation::WindowType;
using Testing::Plain;
using Testing::StubWindow;
using Strings = std::vector<std::string>;

namespace
{
class WindowManagerTest : public Testing::WindowManagerFixture
{
};

// Tests tell records apart by comparing the shared pointers; the number is only a label.
struct Record : Presentation::Window::IData
{
    explicit Record(int value) : value(value) {}
    int value;
};

// Dereferences the canvas widget and its canvas unchecked, so the window must already have both.
int OrderOf(StubWindow& window)
{
    return window.CanvasWidget()->Canvas()->sortingOrder;
}
} // namespace

// Each place on a stack adds 4 to the order and each of these layers starts 1000 above the one
// before. The third Middle window gets 1010 + 2 * 4 = 1018, still well below the first Top window
// at 2010.
TEST_F(WindowManagerTest, EachLayerSortsItsWindowsInItsOwnBand)
{
    StubWindow& a = AddWindow("A", Plain(WindowType::StageList, WindowLayer::Middle));
    StubWindow& b = AddWindow("B", Plain(WindowType::StageDetails, WindowLayer::Middle));
    StubWindow& c = AddWindow("C", Plain(WindowType::EnemyDetails, WindowLayer::Middle));
    StubWindow& top = AddWindow("Top", Plain(WindowType::Settings, WindowLayer::Top));
    StubWindow& tutorial = AddWindow("Tutorial", Plain(WindowType::Tutorial, WindowLayer::Tutorial));
    for (WindowType type : {WindowType::StageList, WindowType::StageDetails, WindowType::EnemyDetails,
                            WindowType::Settings, WindowType::Tutorial})
    {
        manager->Open(type);
    }
    RunUntilIdle();
    EXPECT_EQ(OrderOf(a), 1010);
    EXPECT_EQ(OrderOf(b), 1014);
    EXPECT_EQ(OrderOf(c), 1018);
    EXPECT_EQ(OrderOf(top), 2010);
    EXPECT_EQ(OrderOf(tutorial), 3010);
    EXPECT_TRUE(manager->IsOpen(WindowType::StageDetails));
}

TEST_F(WindowManagerTest, RegisteringKeepsTheFirstWindowOfATypeAndStartsItInactive)
{
    StubWindow& first = AddWindow("First", Plain(WindowType::Shop));
    StubWindow& second = AddWindow("Second", Plain(WindowType::Shop));
    EXPECT_EQ(&manager->GetWindow(WindowType::Shop), &first);
    // AddWindow registers the window, and registering alone switches its node off; nothing has
    // been opened or closed yet.
    EXPECT_FALSE(first.GetNode().ActiveSelf());
    manager->Deregister(second); // not the registered one: nothing changes
    EXPECT_EQ(&manager->GetWindow(WindowType::Shop), &first);
    EXPECT_THROW(manager->GetWindow(WindowType::Battle), std::out_of_range);
    EXPECT_THROW(manager->IsOpen(WindowType::Battle), std::out_of_range);
}

// Looking up with FindWindow or GetWindow and opening a window run its put-off build; IsOpen,
// RegisteredWindow and the close calls leave it alone.
TEST_F(WindowManagerTest, AWindowBuiltOnFirstUseIsBuiltWhenHandedOutOrOpenedAndNotWhenAskedAboutOrClosed)
{
    int builds = 0;
    StubWindow& shop = AddWindow("Shop", Plain(WindowType::Shop));
    StubWindow& stages = AddWindow("Stages", Plain(WindowType::StageList));
    shop.BuildOnFirstUse([&] { ++builds; });
    stages.BuildOnFirstUse([&] { ++builds; });
    EXPECT_FALSE(manager->IsOpen(WindowType::Shop));
    EXPECT_EQ(manager->RegisteredWindow(WindowType::Shop), &shop);
    // Neither closing a window never shown nor registering a second of its type builds it.
    manager->CloseAll(WindowType::Shop);
    manager->CloseTop(WindowType::Shop);
    manager->CloseSpecific(WindowType::Shop, 0);
    RunUntilIdle();
    AddWindow("SecondShop", Plain(WindowType::Shop));
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(shop.BuildPutOff());

    // This lookup triggers the build. The GetWindow that follows finds the window already built,
    // so the count stays at 1.
    EXPECT_EQ(manager->FindWindow(WindowType::Shop), &shop);
    EXPECT_EQ(&manager->GetWindow(WindowType::Shop), &shop);
    EXPECT_EQ(builds, 1); // once
    manager->Open(WindowType::StageList);
    RunUntilIdle();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(stages.BuildPutOff());
    EXPECT_TRUE(manager->IsOpen(WindowType::StageList));
}

TEST_F(WindowManagerTest, WhatWaitsForAWindowsWidgetsRunsAfterTheirBuildingOrAtOnce)
{
    Strings order;
    StubWindow& shop = AddWindow("Shop", Plain(WindowType::Shop));
    shop.BuildOnFirstUse([&] { order.push_back("build"); });
    shop.WhenBuilt([&] { order.push_back("then"); });
    EXPECT_TRUE(order.empty());
    // Called for its side effect: handing the window out runs the build, and the waiting callback
    // directly after it.
    manager->GetWindow(WindowType::Shop);
    shop.WhenBuilt([&] { order.push_back("at once"); });
    EXPECT_EQ(order, (Strings{"build", "then", "at once"}));
}

// A window already on top gets no second stack entry and no second OnOpen, only SetData and
// Refresh.
TEST_F(WindowManagerTest, ReopeningTheTopWindowOnlyHandsItTheNewRecord)
{
    StubWindow& shop = AddWindow("Shop", Plain(WindowType::Shop));
    manager->Open(WindowType::Shop, std::make_shared<Record>(1));
    RunUntilIdle();
    EXPECT_EQ(TakeLog(), (Strings{"Shop:SetData", "Shop:Refresh", "Shop:OnOpen"}));

    auto second = std::make_shared<Record>(2);
    manager->Open(WindowType::Shop, second);
    RunUntilIdle();
    EXPECT_EQ(TakeLog(), (Strings{"Shop:SetData", "Shop:Refresh"}));
    EXPECT_EQ(shop.lastData, second);
    // The stack entry must take the new record as well as the window, because an entry's record is
    // what the window is given when it becomes the top again.
    EXPECT_EQ(manager->Stack(WindowLayer::Top).Peek()->data, second);
    EXPECT_EQ(manager->Stack(WindowLayer::Top).Count(), 1);
}

TEST_F(WindowManagerTest, ReopeningALowerWindowClosesEveryWindowAboveItFirst)
{
    AddWindow("A", Plain(WindowType::StageList));
    AddWindow("B", Plain(WindowType::StageDetails));
    AddWindow("C", Plain(WindowType::EnemyDetails));
    manager->Open(WindowType::StageList);
    manager->Open(WindowType::StageDetails);
    manager->Open(WindowType::EnemyDetails);
    RunUntilIdle();
    TakeLog();

    // A lies at the bottom of A, B, C, so C and then B are closed from the top down before A
    // receives the record. A was never hidden, hence no OnOpen for it.
    manager->Open(WindowType::StageList, std::make_shared<Record>(7));
    RunUntilIdle();
    // Each close refreshes the uncovered window before the closed one hides.
    EXPECT_EQ(TakeLog(), (Strings{"B:Refresh", "C:OnClose", "A:Refresh", "B:OnClose", "A:SetData", "A:Refresh"}));
    EXPECT_EQ(StackNames(WindowLayer::Top), Strings{"A"});
}

TEST_F(WindowManagerTest, OpeningOverAStackFollowsTheCoveredWindowsSettings)
{
    WindowSettings closes = Plain(WindowType::StageDetails);
    // The choice belongs to the window being covered, not to the one that opens. Base keeps the
    // default and stays open under the popup.
    closes.whenOverlaid = WindowOverlayBehaviour::Close;
    AddWindow("Base", Plain(WindowType::StageList));
    AddWindow("Closes", closes);
    AddWindow("Popup", Plain(WindowType::GenericPopup));
    manager->Open(WindowType::StageList);
    manager->Open(WindowType::StageDetails);
    RunUntilIdle();
    TakeLog();

    manager->Open(WindowType::GenericPopup);
    RunUntilIdle();
    // Exactly the covered window closes, then the popup opens over the base.
    EXPECT_EQ(TakeLog(), (Strings{"Base:Refresh", "Closes:OnClose", "Popup:SetData", "Popup:Refresh", "Popup:OnOpen"}));
    EXPECT_EQ(StackNames(WindowLayer::Top), (Strings{"Base", "Popup"}));
}

// Unlike Close, Hide keeps the covered window on its stack and only deactivates it, so it can
// return without a new Open.
TEST_F(WindowManagerTest, AHiddenWindowIsShownAgainWhenItBecomesTheTop)
{
    WindowSettings hides = Plain(WindowType::HeroList);
    hides.whenOverlaid = WindowOverlayBehaviour::Hide;
    StubWindow& list = AddWindow("List", hides);
    StubWindow& popup = AddWindow("Popup", Plain(WindowType::HeroDetails));
    manager->Open(WindowType::HeroList);
    RunUntilIdle();
    TakeLog();

    manager->Open(WindowType::HeroDetails);
    RunUntilIdle();
    // The order matters: the popup has opened before the list hides, and on the way back the list
    // is shown before the popup closes.
    EXPECT_EQ(TakeLog(), (Strings{"Popup:SetData", "Popup:Refresh", "Popup:OnOpen", "List:OnClose"}));
    EXPECT_FALSE(list.GetNode().ActiveSelf());
    EXPECT_TRUE(popup.GetNode().ActiveSelf());

    manager->CloseTop(WindowType::HeroDetails);
    RunUntilIdle();
    EXPECT_EQ(TakeLog(), (Strings{"List:Refresh", "List:OnOpen", "Popup:OnClose"}));
    EXPECT_TRUE(list.GetNode().ActiveSelf());
    EXPECT_FALSE(popup.GetNode().ActiveSelf());
}

TEST_F(WindowManagerTest, ASecondExclusiveScreenClosesTheFirst)
{
    WindowSettings screen = Plain(WindowType::Shop, WindowLayer::Bottom);
    screen.isExclusive = true;
    screen.exclusivityFlag = WindowExclusivityFlag::Screen;
    AddWindow("Shop", screen);
    // AddWindow took a copy of the settings, so the same object can be changed and reused for the
    // next window.
    screen.windowType = WindowType::HeroList;
    AddWindow("Heroes", screen);
    AddWindow("Banner", Plain(WindowType::Loadout, WindowLayer::Bottom));
    manager->Open(WindowType::Shop);
    manager->Open(WindowType::Loadout);
    RunUntilIdle();
    EXPECT_TRUE(manager->IsExclusiveHeld(WindowExclusivityFlag::Screen));
    TakeLog();

    manager->Open(WindowType::HeroList);
    RunUntilIdle();
    EXPECT_EQ(StackNames(WindowLayer::Bottom), Strings{"Heroes"});
    // The stack is closed from the top until the flag is free. Banner is not exclusive but lies
    // above Shop, so it goes first; Shop then releases the flag and Heroes can open.
    EXPECT_EQ(TakeLog(), (Strings{"Shop:Refresh", "Banner:OnClose", "Shop:OnClose", "Heroes:SetData", "Heroes:Refresh",
                                  "Heroes:OnOpen"}));
    EXPECT_FALSE(manager->IsOpen(WindowType::Shop));

    manager->CloseTop(WindowType::HeroList);
    RunUntilIdle();
    EXPECT_FALSE(manager->IsExclusiveHeld(WindowExclusivityFlag::Screen));
}

// Console wants a flag that Shop holds in another layer. There is nothing to close in Console's
// own layer, so the manager has to open it anyway rather than wait for the flag.
TEST_F(WindowManagerTest, AFlagHeldInAnotherLayerStopsClosingWhenTheLayerIsEmpty)
{
    WindowSettings screen = Plain(WindowType::Shop, WindowLayer::Bottom);
    screen.isExclusive = true;
    screen.exclusivityFlag = WindowExclusivityFlag::Screen;
    AddWindow("Shop", screen);
    screen.windowType = WindowType::Debug;
    screen.windowLayer = WindowLayer::Debug;
    AddWindow("Console", screen);
    manager->Open(WindowType::Shop);
    manager->Open(WindowType::Debug);
    // RunUntilIdle gives up after 600 frames, so a manager stuck on the flag would return 600 and
    // fail here.
    EXPECT_LT(RunUntilIdle(), 10);
    EXPECT_TRUE(manager->IsOpen(WindowType::Shop));
    EXPECT_TRUE(manager->IsOpen(WindowType::Debug));
}

TEST_F(WindowManagerTest, BusyFromTheCallUntilTheOpeningAnimationHasEnded)
{
    WindowSettings animated = Plain(WindowType::Settings);
    animated.isAnimated = true;
    animated.animDuration = 0.5f;
    StubWindow& settings = AddWindow("Settings", animated);
    EXPECT_FALSE(manager->IsBusy());
    manager->Open(WindowType::Settings);
    // No frame has run yet: the queued request alone makes the manager busy.
    EXPECT_TRUE(manager->IsBusy());
    Frames(10);
    EXPECT_TRUE(manager->IsBusy());
    EXPECT_LT(settings.Rect()->scale.x, 1.0f);
    const int rest = RunUntilIdle();
    // With the 10 frames above this makes 29 to 32 frames for the half-second animation; the
    // margin allows for frames spent on starting and finishing.
    EXPECT_GE(rest, 19);
    EXPECT_LE(rest, 22);
    EXPECT_EQ(settings.Rect()->scale.x, 1.0f);
}

// Opening an unregistered type fails inside the manager's loop, not at the call. The error goes to
// the unobserved errors, and the Shop request queued behind it must still be carried out.
TEST_F(WindowManagerTest, AFailedOperationIsReportedAndTheQueueGoesOn)
{
    Engine::UnobservedErrors::Capture errors;
    AddWindow("Shop", Plain(WindowType::Shop));
    manager->Open(WindowType::Battle); // no window of that type
    manager->Open(WindowType::Shop);
    RunUntilIdle(10);
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_TRUE(manager->IsOpen(WindowType::Shop));
    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_NE(errors.Messages()[0].find("500"), std::string::npos);
}

TEST_F(WindowManagerTest, QuittingDuringAnAnimationIsACancellationNotAFailure)
{
    Engine::UnobservedErrors::Capture errors;
    auto animated = Plain(WindowType::Shop);
    animated.isAnimated = true;
    animated.animDuration = 0.5f;
    AddWindow("Shop", animated);
    manager->Open(WindowType::Shop);
    Frames(3);
    ASSERT_TRUE(manager->IsBusy());
    // The game quits in the middle of the opening animation: the runtime cancels every wait.
    ui.reset();
    // The UI system was built on a reference to the runtime, so it is released first. TearDown
    // resets ui again, which does nothing on an empty pointer.
    runtime.reset();
    // The streamed message is evaluated only when the check fails, so an empty list is never
    // indexed.
    EXPECT_TRUE(errors.Messages().empty()) << errors.Messages()[0];
}

// Covers a window that is registered but not open, a layer with no windows and a channel that was
// never used. Each request is still queued, so a frame or two may pass, but no callback reaches
// the window.
TEST_F(WindowManagerTest, ClosingWhatIsNotOpenDoesNothing)
{
    AddWindow("Shop", Plain(WindowType::Shop));
    manager->CloseTop(WindowType::Shop);
    manager->CloseAll(WindowType::Shop);
    manager->CloseLayer(WindowLayer::Middle);
    manager->CloseSpecific(WindowType::Shop, 3);
    EXPECT_LE(RunUntilIdle(), 2);
    EXPECT_TRUE(TakeLog().empty());
}

// The last argument of Open is the channel. Two channels put the same window on the stack twice,
// and the single window follows the upper entry: its order goes from 2010 to 2014. It is already
// shown, so the second opening logs no OnOpen.
TEST_F(WindowManagerTest, ChannelsStackOneWindowTwiceAndCloseByChannel)
{
    StubWindow& popup = AddWindow("Popup", Plain(WindowType::GenericPopup));
    auto first = std::make_shared<Record>(1);
    auto second = std::make_shared<Record>(2);
    manager->Open(WindowType::GenericPopup, first, 0);
    manager->Open(WindowType::GenericPopup, second, 1);
    RunUntilIdle();
    EXPECT_EQ(OrderOf(popup), 2014);
    EXPECT_EQ(TakeLog(), (Strings{"Popup:SetData", "Popup:Refresh", "Popup:OnOpen", "Popup:SetData", "Popup:Refresh"}));

    manager->CloseSpecific(WindowType::GenericPopup, 1);
    RunUntilIdle();
    // The lower opening takes the window back: its order and its record, and the window stays shown.
    EXPECT_EQ(OrderOf(popup), 2010);
    EXPECT_EQ(popup.lastData, first);
    EXPECT_TRUE(popup.GetNode().ActiveSelf());
    // The first Refresh comes from uncovering the lower entry, the SetData and second Refresh from
    // giving it back its own record. OnClose is absent because the window is still in use.
    EXPECT_EQ(TakeLog(), (Strings{"Popup:Refresh", "Popup:SetData", "Popup:Refresh"}));
}

TEST_F(WindowManagerTest, ADeregisteredOrDestroyedWindowLeavesNoEntryOnAnyStack)
{
    StubWindow& base = AddWindow("Base", Plain(WindowType::StageList));
    StubWindow& middle = AddWindow("Middle", Plain(WindowType::StageDetails));
    StubWindow& top = AddWindow("Top", Plain(WindowType::EnemyDetails));
    manager->Open(WindowType::StageList);
    manager->Open(WindowType::StageDetails);
    manager->Open(WindowType::EnemyDetails);
    RunUntilIdle();

    manager->Deregister(middle);
    // Checked without running a frame, since Deregister takes the entry off the stack at once.
    EXPECT_EQ(StackNames(WindowLayer::Top), (Strings{"Base", "Top"}));
    // Top moved down from third to second place and was renumbered from 2018 to 2014.
    EXPECT_EQ(OrderOf(top), 2014);
    EXPECT_EQ(manager->FindWindow(WindowType::StageDetails), nullptr);

    // Destroying the node without deregistering must also clear the entry, here by the end of one
    // frame.
    top.GetNode().Destroy();
    Frames();
    EXPECT_EQ(StackNames(WindowLayer::Top), Strings{"Base"});
    manager->CloseTop(WindowType::StageList);
    RunUntilIdle();
    EXPECT_FALSE(base.GetNode().ActiveSelf());
    EXPECT_EQ(manager->Stack(WindowLayer::Top).Count(), 0);
}

// With disableAutoClose a requested close starts but stays pending, keeping the manager busy and
// the window shown, until ActionClose lets it finish.
TEST_F(WindowManagerTest, ACloseOfAWindowWithoutAutoCloseWaitsForItsCloseButton)
{
    WindowSettings confirm = Plain(WindowType::ChestReward);
    confirm.disableAutoClose = true;
    StubWindow& chest = AddWindow("Chest", confirm);
    manager->Open(WindowType::ChestReward);
    RunUntilIdle();
    EXPECT_TRUE(chest.IsBlocked());

    manager->CloseTop(WindowType::ChestReward);
    // Far more frames than an unanimated close needs, so a close that did not wait would be
    // finished by now.
    Frames(30);
    EXPECT_TRUE(manager->IsBusy());
    EXPECT_TRUE(chest.GetNode().ActiveSelf());
    EXPECT_TRUE(chest.disableAutoCloseWaiting);

    chest.ActionClose(); // a close is waiting: no second close is queued
    RunUntilIdle();
    EXPECT_FALSE(chest.GetNode().ActiveSelf());
    // Gives a wrongly queued second close time to show up as a busy manager.
    Frames(3);
    EXPECT_FALSE(manager->IsBusy());

    // Without a waiting close the button asks for exactly one.
    manager->Open(WindowType::ChestReward);
    RunUntilIdle();
    // With no close pending, ActionClose queues one itself, and that close completes without a
    // second press.
    chest.ActionClose();
    EXPECT_TRUE(manager->IsBusy());
    RunUntilIdle();
    EXPECT_FALSE(chest.GetNode().ActiveSelf());
}

// Skipping passes a duration of 0 to custom animations but still calls them with their start and
// end ratios, so an override can jump to its final state.
TEST_F(WindowManagerTest, SkippedAnimationsTakeNoFrameAndSendCustomAnimationsToTheirEnd)
{
    WindowSettings scaled = Plain(WindowType::Shop);
    scaled.isAnimated = true;
    StubWindow& shop = AddWindow("Shop", scaled);
    WindowSettings custom = Plain(WindowType::Battle);
    custom.isAnimated = true;
    custom.animationOpen = Presentation::TransformAnimationType::Custom;
    custom.animationClose = Presentation::TransformAnimationType::Custom;
    AddWindow("Battle", custom);

    // This flag is static and shared by all windows; the fixture clears it in SetUp and TearDown
    // so it cannot leak into another test.
    Presentation::Window::skipAnimation = true;
    manager->Open(WindowType::Shop);
    manager->Open(WindowType::Battle);
    manager->CloseTop(WindowType::Battle);
    // A single frame has to finish all three queued operations.
    Frames();
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_EQ(shop.Rect()->scale.x, 1.0f);
    const Strings logged = TakeLog();
    // The arguments are duration, start and end: opening runs from 0 to 1, closing from 1 to 0.
    // The log holds other entries too, so it is searched rather than compared whole.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Battle:Custom(0,0,1)"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Battle:Custom(0,1,0)"), logged.end());

    Presentation::Window::skipAnimation = false;
    manager->Open(WindowType::Battle);
    RunUntilIdle();
    // No duration was set, so 0.3 is the default from WindowSettings. The custom animation is the
    // last thing logged by an opening.
    EXPECT_EQ(TakeLog().back(), "Battle:Custom(0.3,0,1)");
}

TEST_F(WindowManagerTest, ACustomAnimationWithoutAnOverrideFailsOnlyItsOperation)
{
    Engine::UnobservedErrors::Capture errors;
    WindowSettings custom;
    custom.windowType = WindowType::Shop;
    custom.animationOpen = Presentation::TransformAnimationType::Custom;
    Engine::UI::Widget& widget = root->Add<Engine::UI::Widget>("Plain");
    // Adds a Window directly because AddWindow would create a StubWindow, which overrides
    // AnimationCustom and would not fail.
    auto& window = widget.GetNode().AddComponent<Presentation::Window>(custom);
    manager->Register(window);
    manager->Open(WindowType::Shop);
    RunUntilIdle(10);
    // The failed opening must not leave the manager busy, and it is reported exactly once.
    EXPECT_FALSE(manager->IsBusy());
    ASSERT_EQ(errors.Messages().size(), 1u);
}
