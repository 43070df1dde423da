/*
 * Exercises the dim behind windows and the two inputs that can close a window without its own
 * buttons: a tap on the dim and the back key. Windows are opened through the manager's queue,
 * frames run until the manager is idle and, where the dim matters, until it has settled as well.
 * Results are read from the dim's order and alpha, the layer stacks and the log that the stub
 * windows write.
 */
#include "WindowFixture.h"

#include "game/presentation/core/BackKey.h"
#include "game/presentation/core/PopupData.h"
#include "game/presentation/core/WindowBackground.h"

#include <gtest/gtest.h>

using Presentation::WindowBackBehaviour;
using Presentation::WindowBackground;
using Presentation::WindowBackgroundBehaviour;
using Presentation::WindowLayer;
using Presentation::WindowSettings;
using Presentation::WindowType;
using Testing::Plain;
using Testing::StubWindow;
using Strings = std::vector<std::string>;

namespace
{
class WindowBackgroundTest : public Testing::WindowManagerFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the dim is added under the root widget it creates.
        WindowManagerFixture::SetUp();
        dim = &AddBackground();
    }

    // Presses the back key as the platform does and runs the frame that answers it.
    void Back()
    {
        Presentation::BackKey::Pressed().Raise();
        Frames();
    }

    // Runs frames until the dim has stopped moving (at most `limit`).
    void SettleDim(int limit = 600)
    {
        // The dim counts as moving while it is enabled. The manager can be idle before that ends,
        // so tests call this after RunUntilIdle.
        for (int i = 0; i < limit && dim->Enabled(); ++i)
        {
            Frames();
        }
    }

    WindowBackground* dim = nullptr;
};
} // namespace

TEST_F(WindowBackgroundTest, TheDimFadesAtItsOldPlaceThenMovesBelowTheWindowAndRises)
{
    // The popup is the first window on the Top layer and sorts at 2010, so the dim's target is
    // 2009, directly beneath it. The alpha goes in two steps: up to 0.4 at the old order while the
    // popup animates, then to 0.7 once the dim has moved.
    WindowSettings popup = Plain(WindowType::Settings);
    popup.isAnimated = true;
    popup.animDuration = 0.5f;
    AddWindow("Popup", popup);
    manager->Open(WindowType::Settings);
    Frames();
    EXPECT_EQ(dim->TargetOrder(), 2009);
    EXPECT_FLOAT_EQ(dim->TargetAlpha(), 0.4f);
    // Ten frames have now run, about a third of the 0.5 s opening, so the first fade is still
    // under way.
    Frames(9);
    EXPECT_EQ(dim->CurrentOrder(), 0); // still fading in at its old place
    EXPECT_GT(dim->CurrentAlpha(), 0.0f);
    EXPECT_LE(dim->CurrentAlpha(), 0.4f);
    RunUntilIdle();
    SettleDim();
    EXPECT_EQ(dim->CurrentOrder(), 2009);
    EXPECT_FLOAT_EQ(dim->CurrentAlpha(), 0.7f);
    EXPECT_EQ(dim->GetNode().GetComponent<Engine::UI::Widget>()->Canvas()->sortingOrder, 2009);
    EXPECT_TRUE(dim->CatchesTaps());

    manager->CloseTop(WindowType::Settings);
    RunUntilIdle();
    SettleDim();
    // Closing the last dimmed window fades the dim out where it stands; the order is not reset.
    // What matters is that it stops catching taps, or an invisible dim would block the screen.
    EXPECT_EQ(dim->CurrentOrder(), 2009);
    EXPECT_FLOAT_EQ(dim->CurrentAlpha(), 0.0f);
    EXPECT_FALSE(dim->CatchesTaps());
    EXPECT_FALSE(dim->GetNode().GetComponent<Engine::UI::Widget>()->Group().blocksRaycasts);
}

TEST_F(WindowBackgroundTest, OnlyBlendedWindowsWithACanvasAreDimmedAndTapped)
{
    // Both undimmed windows sit on layers above the popup, so a dim that merely followed the
    // topmost window would leave 2009.
    WindowSettings noCanvas = Plain(WindowType::Tutorial, WindowLayer::Tutorial);
    noCanvas.useCanvas = false;
    AddWindow("Overlay", noCanvas);
    WindowSettings noBlend = Plain(WindowType::Debug, WindowLayer::Debug);
    noBlend.useBackgroundBlend = false;
    AddWindow("Console", noBlend);
    AddWindow("Popup", Plain(WindowType::Settings));
    manager->Open(WindowType::Settings);
    manager->Open(WindowType::Tutorial);
    manager->Open(WindowType::Debug);
    RunUntilIdle();
    SettleDim();
    EXPECT_EQ(dim->CurrentOrder(), 2009);

    // The tap skips the two windows above and closes the popup, the highest window that is dimmed.
    dim->ActionPressed();
    RunUntilIdle();
    EXPECT_FALSE(manager->IsOpen(WindowType::Settings));
    EXPECT_TRUE(manager->IsOpen(WindowType::Tutorial));
    EXPECT_TRUE(manager->IsOpen(WindowType::Debug));
}

TEST_F(WindowBackgroundTest, TapsGoByTheWindowsBackgroundBehaviourAndNothingHappensWhileBusy)
{
    int actions = 0;
    WindowSettings settings = Plain(WindowType::Settings);
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Action;
    // AddWindow takes the settings by value, so one object can be changed and reused for the next
    // window. The Custom and Ignore windows therefore carry this event too, and the count shows
    // that their behaviour keeps it from firing.
    settings.backgroundEvent = [&] { ++actions; };
    AddWindow("Action", settings);
    settings.windowType = WindowType::Revive;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Custom;
    AddWindow("Custom", settings);
    settings.windowType = WindowType::Summary;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Ignore;
    AddWindow("Ignore", settings);
    settings.windowType = WindowType::GenericPopup;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Action;
    settings.backgroundEvent = nullptr;
    AddWindow("Absent", settings);

    manager->Open(WindowType::Settings);
    dim->ActionPressed(); // queued: ignored
    RunUntilIdle();
    EXPECT_EQ(actions, 0);
    dim->ActionPressed();
    // An Action tap runs the event inside the call, so no frame is needed before the check.
    EXPECT_EQ(actions, 1);

    // Each window opens on top of the last and gets one tap: Custom logs a call, Ignore does
    // nothing, and Action with an empty event must not call it. The count stays at 1 and all four
    // windows stay open.
    for (WindowType type : {WindowType::Revive, WindowType::Summary, WindowType::GenericPopup})
    {
        manager->Open(type);
        RunUntilIdle();
        dim->ActionPressed();
    }
    EXPECT_EQ(actions, 1);
    const Strings logged = TakeLog();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Custom:BackgroundCustom"), 1);
    EXPECT_EQ(StackNames(WindowLayer::Top), (Strings{"Action", "Custom", "Ignore", "Absent"}));
}

TEST_F(WindowBackgroundTest, TheBackKeyGoesToTheTopWindowOfTheHighestLayer)
{
    AddWindow("Popup", Plain(WindowType::Settings));
    WindowSettings tutorial = Plain(WindowType::Tutorial, WindowLayer::Tutorial);
    tutorial.backBehaviour = WindowBackBehaviour::Custom;
    AddWindow("Tutorial", tutorial);
    manager->Open(WindowType::Settings);
    manager->Open(WindowType::Tutorial);
    RunUntilIdle();
    // Drops the entries written while opening, so that the next check sees the back key's effect
    // alone.
    TakeLog();

    Back();
    EXPECT_EQ(TakeLog(), Strings{"Tutorial:BackCustom"});
    // The custom answer runs directly and queues no operation, unlike the close that the popup's
    // back key starts below.
    EXPECT_FALSE(manager->IsBusy());

    manager->CloseTop(WindowType::Tutorial);
    RunUntilIdle();
    Back();
    RunUntilIdle();
    EXPECT_FALSE(manager->IsOpen(WindowType::Settings));

    Back(); // every layer empty
    EXPECT_FALSE(manager->IsBusy());
}

TEST_F(WindowBackgroundTest, TheBackKeyDoesNothingWhileBusy)
{
    WindowSettings popup = Plain(WindowType::Settings);
    popup.isAnimated = true;
    AddWindow("Popup", popup);
    manager->Open(WindowType::Settings);
    // Two frames leave the opening animation running, so the manager is busy when the key is
    // pressed.
    Frames(2);
    Back();
    RunUntilIdle();
    EXPECT_TRUE(manager->IsOpen(WindowType::Settings));
    Frames(); // a press is answered only in its own frame
    EXPECT_FALSE(manager->IsBusy());
}

TEST_F(WindowBackgroundTest, BackBehavioursSwitchFireAndAskToQuit)
{
    int events = 0;
    WindowSettings settings = Plain(WindowType::Shop, WindowLayer::Bottom);
    settings.backBehaviour = WindowBackBehaviour::Switch;
    settings.backSwitchWindowType = WindowType::StageList;
    StubWindow& shop = AddWindow("Shop", settings);
    settings.windowType = WindowType::StageList;
    settings.backBehaviour = WindowBackBehaviour::ApplicationQuit;
    AddWindow("Map", settings);
    settings.windowType = WindowType::Battle;
    settings.backBehaviour = WindowBackBehaviour::Event;
    settings.backEvent = [&] { ++events; };
    AddWindow("Battle", settings);
    StubWindow& popup = AddWindow("Popup", Plain(WindowType::GenericPopup));

    // Shop is opened with a record so that the null check after the switch proves the record was
    // not handed on to Map.
    manager->Open(WindowType::Shop, std::make_shared<Presentation::Window::IData>());
    RunUntilIdle();
    Back();
    RunUntilIdle();
    EXPECT_FALSE(shop.GetNode().ActiveSelf());
    EXPECT_EQ(StackNames(WindowLayer::Bottom), Strings{"Map"});
    EXPECT_EQ(manager->Stack(WindowLayer::Bottom).Peek()->data, nullptr); // the switch target has no record

    int quits = 0;
    // The handler is set through a static function and refers to a local counter, so it is cleared
    // again before the counter goes out of scope.
    Presentation::WindowManager::SetQuitHandler([&] { ++quits; });
    Back();
    RunUntilIdle();
    auto question = std::dynamic_pointer_cast<Presentation::PopupData>(popup.lastData);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, "Are you sure you want to quit the game?");
    EXPECT_TRUE(question->closeButtonEnabled);
    ASSERT_EQ(question->buttons.size(), 2u);
    EXPECT_EQ(question->buttons[0].label, "button_yes");
    EXPECT_EQ(question->buttons[0].style, Presentation::PopupButtonStyle::Blue);
    EXPECT_EQ(question->buttons[1].label, "button_no");
    EXPECT_EQ(question->buttons[1].style, Presentation::PopupButtonStyle::Default);
    EXPECT_FALSE(question->buttons[1].action);
    // Calls the stored action directly, as no real popup is there to press its buttons. The popup
    // therefore stays open.
    question->buttons[0].action();
    EXPECT_EQ(quits, 1);
    Presentation::WindowManager::SetQuitHandler(nullptr);

    // The question lies on the Top layer, which receives the back key before Bottom. It has to
    // close before the key can reach Battle.
    manager->CloseTop(WindowType::GenericPopup);
    manager->Open(WindowType::Battle);
    RunUntilIdle();
    Back();
    EXPECT_EQ(events, 1);
}
