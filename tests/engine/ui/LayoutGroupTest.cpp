/*
 * Checks the rectangles that vertical and grid layout groups give their children. The fixture
 * switches canvas scaling off on a 1000 x 1000 screen, so one canvas unit is one pixel, and Box
 * turns world corners into top-left, y-down rectangles. The tests set up a group, call Layout on
 * the system and compare boxes. They also ask the group for its preferred size.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine::UI;

namespace
{

struct LayoutGroupFixture : ::testing::Test
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    Widget* canvas = nullptr;
    void SetUp() override
    {
        ui.GetScreen().SetSize({1000, 1000});
        canvas = &ui.Root().Add<Widget>("Canvas");
        canvas->MakeCanvas().scaleWithScreen = false;
    }
    // The rectangle of a widget relative to the canvas's top-left, y down.
    Rect Box(const Widget& w)
    {
        // World corners run bottom-left, top-left, top-right with y up. Subtracting the top edge
        // from the screen height of 1000 flips it: a top at y 980 gives a box y of 20.
        const auto c = w.WorldCorners();
        return {c[1].x, 1000 - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
    }
};

TEST_F(LayoutGroupFixture, VerticalLayoutStacksWithPaddingSpacingAndExpansion)
{
    auto& col = canvas->Add<Widget>("Col");
    col.pivot = {0, 1};
    col.anchorMin = col.anchorMax = {0, 1};
    col.sizeDelta = {300, 500};
    auto& layout = col.SetLayout<VerticalLayout>();
    // The order is left, right, top, bottom: 300 - 10 - 10 leaves 280 for the children, and the
    // first one starts at y 20.
    layout.padding = {10, 10, 20, 0};
    layout.spacing = 5;
    layout.controlWidth = true;
    layout.forceExpandWidth = true;
    auto& a = col.Add<Widget>("A");
    a.sizeDelta = {50, 100};
    auto& hidden = col.Add<Widget>("Hidden");
    hidden.SetActive(false);
    auto& b = col.Add<Widget>("B");
    b.sizeDelta = {50, 40};
    auto& ignored = col.Add<Widget>("Ignored");
    ignored.Element().ignoreLayout = true;
    ui.Layout();
    EXPECT_EQ(Box(a), (Rect{10, 20, 280, 100}));
    // The inactive child and the one that ignores layout take neither room nor spacing, so B
    // follows A directly: 20 + 100 + 5 = 125.
    EXPECT_EQ(Box(b), (Rect{10, 125, 280, 40}));
    // The preferred width counts the 280 the children were just given, not the 50 they started
    // with, so this check depends on the layout above having run.
    EXPECT_EQ(layout.Preferred(col), (Vec2{20 + 280, 20 + 100 + 5 + 40}));

    layout.controlHeight = true;
    layout.forceExpandHeight = true;
    a.Element().preferredHeight = 100;
    b.Element().preferredHeight = 40;
    ui.Layout();
    // 480 inside, 145 used: the 335 left go half to each.
    EXPECT_NEAR(Box(a).h, 100 + 167.5f, 0.01f);
    // A ends at 20 + 267.5, and one spacing of 5 puts B at 292.5.
    EXPECT_NEAR(Box(b).y, 20 + 267.5f + 5, 0.01f);
}

TEST_F(LayoutGroupFixture, GridFillsRowsAndCentresByAlignment)
{
    auto& grid = canvas->Add<Widget>("Grid");
    grid.pivot = {0, 1};
    grid.anchorMin = grid.anchorMax = {0, 1};
    grid.sizeDelta = {350, 400};
    auto& layout = grid.SetLayout<GridLayout>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 10};
    layout.childAlignment = {0.5f, 0};
    for (int i = 0; i < 5; ++i)
        grid.Add<Widget>("Cell" + std::to_string(i));
    ui.Layout();
    // Three columns fit (3 x 100 + 2 x 10 = 320); the 30 left split either side.
    EXPECT_EQ(Box(*grid.Child(0)), (Rect{15, 0, 100, 50}));
    EXPECT_EQ(Box(*grid.Child(2)), (Rect{235, 0, 100, 50}));
    // Cell 3 opens the second row at 50 + 10 = 60. The short row of two is not centred by itself;
    // it keeps the column positions of the full one.
    EXPECT_EQ(Box(*grid.Child(3)), (Rect{15, 60, 100, 50}));
    layout.constraint = GridLayout::Constraint::FixedColumnCount;
    layout.constraintCount = 2;
    // Five cells in two fixed columns need three rows: 2 x 100 + 10 = 210 wide and 3 x 50 + 2 x 10
    // = 170 tall. The size of the grid itself plays no part.
    EXPECT_EQ(layout.Preferred(grid), (Vec2{210, 50 * 3 + 20}));
}

} // namespace
