/*
 * Covers the basic behaviour of widgets: anchors, scaling, rotation, paths, lifetime and
 * activation. The fixture puts a scaled canvas under the root of a 1080 x 1920 screen. Tests that
 * measure call Layout first and then compare world corners, which are in screen pixels with y up.
 * Changes to the tree, such as destroying or deactivating a widget, are checked right after the
 * call and again after a frame where part of the work is put off.
 */
#include "engine/ui/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine::UI;

namespace
{

struct WidgetFixture : ::testing::Test
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    Widget* canvas = nullptr;
    void SetUp() override
    {
        ui.GetScreen().SetSize({1080, 1920});
        canvas = &ui.Root().Add<Widget>("Canvas");
        canvas->MakeCanvas();
    }
    // Takes the bottom-left and top-right corners as the extent, which holds only for widgets that
    // are not rotated.
    void Corners(const Widget& w, Vec2& min, Vec2& max)
    {
        const auto c = w.WorldCorners();
        min = c[0];
        max = c[2];
    }
};

TEST_F(WidgetFixture, AnchoredLayoutFollowsTheScreenWhenResized)
{
    // A bar stretched along the top, a button pinned to the bottom-right, a centred box.
    auto& bar = canvas->Add<Widget>("Bar");
    bar.SetAnchors({0, 1}, {1, 1});
    bar.pivot = {0.5f, 1};
    // Across a stretched axis the size is a difference to the parent: -40 makes the bar 40
    // narrower, 20 on either side because the pivot is in the middle. Along the unstretched axis
    // 200 is the plain height.
    bar.sizeDelta = {-40, 200};
    auto& corner = canvas->Add<Widget>("Corner");
    corner.SetAnchors({1, 0}, {1, 0});
    corner.pivot = {1, 0};
    corner.sizeDelta = {100, 50};
    // Pivot and anchor are both the bottom-right corner, so the offset moves the button 10 inwards
    // from each edge.
    corner.anchoredPosition = {-10, 10};
    auto& box = canvas->Add<Widget>("Box");
    box.sizeDelta = {300, 300};

    struct Case
    {
        Vec2 screen;
        float match;
    };
    // Against the reference of 1080 x 1920 the scale factors are 1, 0.5, 1 and 1.25. The last two
    // share a screen and differ only in whether the width or the height decides (2400 / 1920 =
    // 1.25).
    for (const Case c : {Case{{1080, 1920}, 0.5f}, Case{{540, 960}, 0.5f}, Case{{1080, 2400}, 0}, Case{{1080, 2400}, 1}})
    {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        ui.GetScreen().SetSize(c.screen);
        canvas->Canvas()->matchWidthOrHeight = c.match;
        ui.Layout();
        // Sizes and offsets in canvas units grow by this factor, while the screen edges and centre
        // do not. That is why only some terms below are multiplied by it.
        const float sf = ui.ScaleFactorOf(*canvas->Canvas());
        Vec2 min, max;
        Corners(bar, min, max);
        EXPECT_NEAR(min.x, 20 * sf, 0.01f);
        EXPECT_NEAR(max.x, c.screen.x - 20 * sf, 0.01f);
        EXPECT_NEAR(max.y, c.screen.y, 0.01f);
        EXPECT_NEAR(max.y - min.y, 200 * sf, 0.01f);
        Corners(corner, min, max);
        EXPECT_NEAR(max.x, c.screen.x - 10 * sf, 0.01f);
        EXPECT_NEAR(min.y, 10 * sf, 0.01f);
        Corners(box, min, max);
        EXPECT_NEAR((min.x + max.x) / 2, c.screen.x / 2, 0.01f);
        EXPECT_NEAR(max.x - min.x, 300 * sf, 0.01f);
    }
}

TEST_F(WidgetFixture, ScalerMatchesWidthOrHeightByWeight)
{
    ui.GetScreen().SetSize({540, 1920});
    CanvasSettings s;
    s.matchWidthOrHeight = 0;
    EXPECT_NEAR(ui.ScaleFactorOf(s), 0.5f, 1e-5f);
    s.matchWidthOrHeight = 1;
    EXPECT_NEAR(ui.ScaleFactorOf(s), 1.0f, 1e-5f);
    s.matchWidthOrHeight = 0.5f;
    // The two ratios are 0.5 for the width and 1 for the height. Halfway between them is the
    // geometric mean, about 0.707, and not the average of 0.75.
    EXPECT_NEAR(ui.ScaleFactorOf(s), std::sqrt(0.5f), 1e-5f);
}

TEST_F(WidgetFixture, RotationScaleAndPivotGiveWorldCorners)
{
    ui.GetScreen().SetSize({1080, 1920});
    auto& w = canvas->Add<Widget>("W");
    w.sizeDelta = {200, 100};
    w.pivot = {0, 0};
    w.rotation = 90;
    // The scale applies along the widget's own axes before the turn: 200 x 2 = 400 becomes the
    // extent upwards, and the height of 100 points to the left.
    w.scale = {2, 1};
    ui.Layout();
    const auto c = w.WorldCorners();
    // Bottom-left stays at the pivot (the centre of the screen); the x axis now points up.
    EXPECT_NEAR(c[0].x, 540, 0.01f);
    EXPECT_NEAR(c[0].y, 960, 0.01f);
    EXPECT_NEAR(c[3].x, 540, 0.01f);
    EXPECT_NEAR(c[3].y, 960 + 400, 0.01f);
    EXPECT_NEAR(c[1].x, 540 - 100, 0.01f);
    // The turned rectangle covers x 440..540 and y 960..1360. The first point is inside; the
    // second lies to the right of the pivot, where the widget would be if it were not rotated.
    EXPECT_TRUE(w.ContainsWorld({500, 1100}));
    EXPECT_FALSE(w.ContainsWorld({600, 1100}));
}

TEST_F(WidgetFixture, PathsNameEveryWidgetFromTheTop)
{
    auto& battle = canvas->Add<Widget>("Battle");
    auto& grid = battle.Add<Widget>("Grid");
    auto& slot = grid.Add<Image>("Slot-3x2");
    // Paths start with the root's own name, "UI", and Find expects the same full form. FindDeep
    // takes a bare name and looks below the widget at any depth.
    EXPECT_EQ(slot.Path(), "UI/Canvas/Battle/Grid/Slot-3x2");
    EXPECT_EQ(ui.Find("UI/Canvas/Battle/Grid/Slot-3x2"), &slot);
    EXPECT_EQ(ui.Find("UI/Canvas/Battle/Nope"), nullptr);
    EXPECT_EQ(canvas->FindDeep("Slot-3x2"), &slot);
}

TEST_F(WidgetFixture, DestroyIsDeferredAndWeakReferencesExpire)
{
    auto& a = canvas->Add<Widget>("A");
    auto& child = a.Add<Widget>("Child");
    WidgetRef ref(&child);
    Ref<Widget> typed(&a);
    a.Destroy();
    EXPECT_TRUE(ref); // still there until the end of the frame
    // Destroying a widget takes it and its subtree out of use at once: the child counts as
    // inactive and the path no longer resolves, although the objects still exist.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(ui.Find("UI/Canvas/A"), nullptr);
    // The frame does the actual removal, even with a time step of 0. The reference to the child
    // expires together with its parent.
    ui.Frame(0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(typed);
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

TEST_F(WidgetFixture, EnableAndDisableReachTheSubtree)
{
    struct Probe : Widget
    {
        int enabled = 0, disabled = 0;
        void OnWidgetEnable() override { ++enabled; }
        void OnWidgetDisable() override { ++disabled; }
    };
    auto& parent = canvas->Add<Widget>("P");
    auto& probe = parent.Add<Probe>("Probe");
    // Adding a widget below an active parent already gives the first enable notice.
    EXPECT_EQ(probe.enabled, 1);
    parent.SetActive(false);
    EXPECT_EQ(probe.disabled, 1);
    probe.SetActive(false); // already inactive in the hierarchy: no second notice
    // The parent is active again, but the probe's own flag is still off, so no notice may come. It
    // follows only when the probe itself is switched on.
    parent.SetActive(true);
    EXPECT_EQ(probe.enabled, 1);
    probe.SetActive(true);
    EXPECT_EQ(probe.enabled, 2);
}

} // namespace
