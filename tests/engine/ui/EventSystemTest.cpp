/*
 * Feeds mouse input to the UI system and checks which widgets hear which pointer events, and in
 * what order. Test widgets are full-height columns at known x positions that write their events to
 * one shared log, and a bit mask says which events a column handles. The input helpers add one
 * mouse event and then run a frame, since events are handled during the frame. Tests run a frame
 * after creating widgets, before the first input.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine::UI;

namespace
{

// A widget that records every pointer event it gets as "Name:Event".
struct Recorder : Image
{
    std::vector<std::string>* log = nullptr;
    // All bits set, so a recorder handles every event unless a test narrows the mask.
    uint32_t handles = ~0u;
    uint32_t HandledEvents() const override { return handles; }
    void Say(const char* what) { log->push_back(Name() + ":" + what); }
    void OnPointerEnter(PointerEvent&) override { Say("enter"); }
    void OnPointerExit(PointerEvent&) override { Say("exit"); }
    void OnPointerDown(PointerEvent&) override { Say("down"); }
    void OnPointerUp(PointerEvent&) override { Say("up"); }
    void OnPointerClick(PointerEvent&) override { Say("click"); }
    void OnInitializePotentialDrag(PointerEvent&) override { Say("potential"); }
    void OnBeginDrag(PointerEvent&) override { Say("begin"); }
    void OnDrag(PointerEvent&) override { Say("drag"); }
    void OnEndDrag(PointerEvent&) override { Say("end"); }
    void OnDrop(PointerEvent&) override { Say("drop"); }
};

struct EventSystemFixture : ::testing::Test
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    std::vector<std::string> log;
    Widget* canvas = nullptr;
    void SetUp() override
    {
        ui.GetScreen().SetSize({1000, 1000});
        canvas = &ui.Root().Add<Widget>("Canvas");
        // Without scaling, canvas units equal screen pixels, so the x values of columns and mouse
        // can be compared directly.
        canvas->MakeCanvas().scaleWithScreen = false;
    }
    // A recorder covering x in [x0, x0 + 100) of the screen, full height.
    Recorder& Column(const std::string& name, float x0, uint32_t handles = ~0u)
    {
        auto& r = canvas->Add<Recorder>(name);
        r.log = &log;
        r.handles = handles;
        // Anchors and pivot at the origin make x0 the column's left edge.
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = {x0, 0};
        r.sizeDelta = {100, 1000};
        return r;
    }
    void Step()
    {
        ui.Frame(1.0f / 60);
    }
    void Move(float x) { ui.MouseMove({x, 500}); Step(); }
    void Down(float x) { ui.MouseDown({x, 500}); Step(); }
    void Up(float x) { ui.MouseUp({x, 500}); Step(); }
};

TEST_F(EventSystemFixture, ClickIsPressAndReleaseOnTheSameWidget)
{
    Column("A", 0);
    Column("B", 200);
    Step();
    Move(50);
    Down(50);
    Up(50);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:potential", "A:down", "A:up", "A:click"}));
    log.clear();
    // Pressed on A, released on B: A hears of the release, nobody clicks, and the hover moves.
    Down(50);
    // Move and release arrive in the same frame and must still be handled one after the other.
    ui.MouseMove({250, 500});
    ui.MouseUp({250, 500});
    Step();
    // The move of 200 pixels also starts a drag on A, which is why begin, drag and end appear and
    // B receives a drop.
    EXPECT_EQ(log, (std::vector<std::string>{"A:potential", "A:down", "A:exit", "B:enter", "A:begin", "A:drag",
                                             "A:up", "B:drop", "A:end"}));
}

TEST_F(EventSystemFixture, HoverFollowsThePointerWhilePressedAndReleaseSendsNoExit)
{
    // Cells that only care about enter and exit, under a grid that takes the press.
    auto& grid = Column("Grid", 0, Bit(PointerEventType::Down) | Bit(PointerEventType::Up));
    grid.sizeDelta = {1000, 1000};
    auto& c1 = Column("C1", 0, Bit(PointerEventType::Enter) | Bit(PointerEventType::Exit));
    auto& c2 = Column("C2", 100, Bit(PointerEventType::Enter) | Bit(PointerEventType::Exit));
    // The grid starts at the origin, so the cells keep their place on the screen after the change
    // of parent.
    c1.SetParent(grid);
    c2.SetParent(grid);
    Step();
    Move(50);
    Down(50);
    Move(150);
    Move(50);
    Up(50);
    // Enter reaches the grid although its mask leaves it out: hover covers the ancestors too.
    // Moving between cells gives the grid no exit, since it stays under the pointer. The press on
    // C1 goes up to the grid, which handles it.
    EXPECT_EQ(log, (std::vector<std::string>{"Grid:enter", "C1:enter", "Grid:down", "C1:exit", "C2:enter", "C2:exit",
                                             "C1:enter", "Grid:up"}));
}

TEST_F(EventSystemFixture, DragBeginsPastTheThresholdAndDropComesBeforeTheEnd)
{
    auto& source = Column("Source", 0);
    Column("Target", 300);
    Column("Plain", 600, Bit(PointerEventType::Enter) | Bit(PointerEventType::Exit));
    Step();
    Down(50);
    Move(55); // under the threshold: no drag yet
    // Now 30 pixels from the press at 50, where the move to 55 was only 5, so the drag begins here
    // and sends its first drag event.
    Move(80);
    Move(350);
    Up(350);
    EXPECT_EQ(log, (std::vector<std::string>{"Source:enter", "Source:potential", "Source:down", "Source:begin",
                                             "Source:drag", "Source:exit", "Target:enter", "Source:drag",
                                             "Source:up", "Target:drop", "Source:end"}));
    // Released over a widget that takes no drop: the drag ends without one.
    log.clear();
    // Brings the pointer back from 350, where the first drag ended, before the second press.
    Move(50);
    Down(50);
    Move(650);
    Up(650);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Target:drop"), 0);
    EXPECT_EQ(log.back(), "Source:end");
    (void)source;
}

TEST_F(EventSystemFixture, EventsBubbleToTheFirstHandlerAndSkipInactiveOnes)
{
    auto& parent = Column("Parent", 0, Bit(PointerEventType::Click) | Bit(PointerEventType::Down));
    auto& child = Column("Child", 0, Bit(PointerEventType::Enter));
    child.SetParent(parent);
    Step();
    Down(50);
    Up(50);
    // The child handles neither press nor click, so both go up to the parent. No "Parent:up"
    // appears because the parent's mask leaves it out.
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:enter", "Child:enter", "Parent:down", "Parent:click"}));
}

TEST_F(EventSystemFixture, ButtonClicksOnlyWhileInteractable)
{
    auto& button = canvas->Add<Button>("Button");
    button.raycastTarget = true;
    // The anchors keep their defaults. The presses below land in the middle of the screen, at 500,
    // 500, and must hit this button.
    button.sizeDelta = {200, 200};
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Step();
    Down(500);
    Up(500);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Down(500);
    Up(500);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The button's own flag is on again, so this shows that a group on an ancestor is enough to
    // block clicks.
    canvas->Group().interactable = false;
    Down(500);
    Up(500);
    EXPECT_EQ(clicks, 1);
    canvas->Group().interactable = true;
    // A handler that destroys the button during its own click is safe.
    button.onClick.Add([&] { button.Destroy(); });
    Down(500);
    Up(500);
    // The counting handler still runs in the click that destroys the button, so the count goes
    // from 1 to 2.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

TEST_F(EventSystemFixture, PressedWidgetDestroyedMidPressIsForgotten)
{
    auto& a = Column("A", 0);
    Step();
    Down(50);
    a.Destroy();
    // Runs a frame between the destruction and the release, while the mouse button is still held.
    Step();
    Up(50); // must not reach the freed widget
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:potential", "A:down"}));
}

} // namespace
