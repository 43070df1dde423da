/*
 * Drives a ScrollView with a simulated mouse and watches where its content ends up. Pointer calls
 * on the UiSystem are followed by a frame, and the view turns the drag into an anchored position
 * and a velocity that later frames carry on, spring back or stop. The fixture's view is 400 tall
 * over content of 1200, so the resting positions run from 0 at the top to 800 at the bottom. The
 * last test nests a second view that forwards vertical drags to the outer one.
 */
#include "engine/ui/ScrollView.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine::UI;

namespace
{

struct ScrollViewFixture : ::testing::Test
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    ScrollView* scroll = nullptr;
    Widget* content = nullptr;
    void SetUp() override
    {
        ui.GetScreen().SetSize({1000, 1000});
        auto& canvas = ui.Root().Add<Widget>("Canvas");
        canvas.MakeCanvas().scaleWithScreen = false;
        scroll = &canvas.Add<ScrollView>("Scroll");
        scroll->sizeDelta = {400, 400}; // centred: 300..700 on both axes
        content = &scroll->Add<Widget>("Content");
        // Anchored to the top edge and stretched across it, with the pivot on that edge, the
        // content sits at 0 when its top meets the view's top. Scrolling down moves it up, so
        // anchoredPosition.y grows from 0 to 1200 - 400 = 800.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        scroll->content = content;
        Frame();
    }
    void Frame() { ui.Frame(1.0f / 60); }
    // Drags from one screen y to another (y down) over a few frames.
    void Drag(float fromY, float toY, int steps = 6)
    {
        // The press gets a frame of its own and so does each step, so the view sees a steady
        // movement it can take a speed from. From 350 to 650 in 6 steps the pointer moves 50 per
        // frame.
        ui.MouseDown({500, fromY});
        Frame();
        for (int i = 1; i <= steps; ++i)
        {
            ui.MouseMove({500, fromY + (toY - fromY) * i / steps});
            Frame();
        }
        ui.MouseUp({500, toY});
        Frame();
    }
};

TEST_F(ScrollViewFixture, DragMovesTheContentAndInertiaCarriesItOn)
{
    // A normalized y of 1 is the top of the content and 0 the bottom.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4f);
    Drag(650, 350); // up by 300 on screen: the content moves up
    const float afterDrag = content->anchoredPosition.y;
    EXPECT_GT(afterDrag, 250);
    EXPECT_GT(scroll->velocity.y, 0);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_GT(content->anchoredPosition.y, afterDrag);
    // Ten seconds of frames. The velocity is then compared with exactly 0, so the slowdown must
    // end in a full stop and not just fade towards it.
    for (int i = 0; i < 600; ++i)
        Frame();
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_LE(content->anchoredPosition.y, 800 + 0.5f); // stops inside the content
}

TEST_F(ScrollViewFixture, ElasticEdgeGivesLessThanTheDragAndSpringsBack)
{
    Drag(350, 650); // pulls down at the top end: beyond the edge
    // The lower bound shows the resistance: the pointer travels 300 past the edge, but the content
    // must follow by less than that.
    EXPECT_LT(content->anchoredPosition.y, 0);
    EXPECT_GT(content->anchoredPosition.y, -300);
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(ScrollViewFixture, ClampedMovementNeverLeavesTheContent)
{
    scroll->movement = ScrollView::Movement::Clamped;
    Drag(350, 650);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    // The position is read back without a frame in between, so setting it must move the content at
    // once. Zero is the bottom end, 800.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f);
}

TEST_F(ScrollViewFixture, DragHandlersCanBeOverriddenToPassDragsOn)
{
    // A horizontal view inside the vertical one hands vertical drags to its parent.
    struct Nested : ScrollView
    {
        ScrollView* parentView = nullptr;
        bool passing = false;
        void OnBeginDrag(PointerEvent& e) override
        {
            // The direction is decided once, when the drag begins, and kept until it ends. The
            // view that got the begin therefore also gets the moves and the end; deciding anew on
            // each move could leave one view with a drag that never finishes.
            passing = std::fabs(e.delta.y) > std::fabs(e.delta.x);
            passing ? parentView->OnBeginDrag(e) : ScrollView::OnBeginDrag(e);
        }
        void OnDrag(PointerEvent& e) override { passing ? parentView->OnDrag(e) : ScrollView::OnDrag(e); }
        void OnEndDrag(PointerEvent& e) override { passing ? parentView->OnEndDrag(e) : ScrollView::OnEndDrag(e); }
    };
    auto& nested = content->Add<Nested>("Row");
    nested.parentView = scroll;
    nested.horizontal = true;
    nested.vertical = false;
    nested.SetAnchors({0, 1}, {1, 1});
    nested.pivot = {0.5f, 1};
    nested.sizeDelta = {0, 400};
    auto& row = nested.Add<Widget>("RowContent");
    row.SetAnchors({0, 0}, {0, 1});
    row.pivot = {0, 0.5f};
    row.sizeDelta = {2000, 0};
    nested.content = &row;
    Frame();
    // The row fills the top 400 of the content, the whole visible area, so the press lands on the
    // nested view. The movement is purely vertical and must reach the outer view while the row
    // stays exactly where it was.
    Drag(600, 400);
    EXPECT_GT(content->anchoredPosition.y, 100);
    EXPECT_EQ(row.anchoredPosition.x, 0);
}

} // namespace
