/*
 * Exercises two pointer-driven widgets without real input. One set of checks feeds drag steps
 * straight into a scroll view nested in another and asks which of them took the drag; the other
 * calls a button's press and release hooks and reads its scale. The fixture rebuilds the UI
 * system, root and both views for each test.
 */
#include "game/presentation/core/AnimatedButton.h"
#include "game/presentation/core/NestedScrollRect.h"

#include "engine/ui/UiSystem.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>

using Presentation::Generic::NestedScrollRect;

namespace
{
class NestedScrollRectTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        // The UI system is built on the runtime, so it comes after the base setup, and TearDown
        // releases it before the base teardown.
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        root = &Engine::UI::UiSystem::CreateRoot(runtime->CreateScene("Main"), "Root");
        outer = &root->Add<Engine::UI::ScrollView>("Outer");
        inner = &outer->Add<NestedScrollRect>("Inner");
        inner->SetParentScrollRect(outer);
    }
    void TearDown() override
    {
        ui.reset();
        GameRuntimeTest::TearDown();
    }
    static Engine::UI::PointerEvent Step(float dx, float dy)
    {
        Engine::UI::PointerEvent e;
        e.delta = {dx, dy};
        return e;
    }

    std::unique_ptr<Engine::UI::UiSystem> ui;
    Engine::UI::Widget* root = nullptr;
    Engine::UI::ScrollView* outer = nullptr;
    NestedScrollRect* inner = nullptr;
};
} // namespace

TEST_F(NestedScrollRectTest, TheDragsAngleChoosesWhichViewScrolls)
{
    struct Case
    {
        float dx, dy;
        bool self, parent;
    };
    // Direction is judged by angle, ignoring sign: (10, 1) lies about 6 degrees off horizontal and
    // stays with the inner view, (1, 10) about 84 degrees and goes to the parent. An exact
    // diagonal such as (-7, 7) is given to neither.
    for (Case c : {Case{10, 1, true, false}, Case{-10, -2, true, false}, Case{10, 10, false, false},
                   Case{-7, 7, false, false}, Case{1, 10, false, true}, Case{0, -5, false, true}})
    {
        auto begin = Step(c.dx, c.dy);
        inner->OnBeginDrag(begin);
        EXPECT_EQ(inner->IsDraggingSelf(), c.self) << c.dx << "," << c.dy;
        EXPECT_EQ(inner->IsDraggingParent(), c.parent) << c.dx << "," << c.dy;
        auto still = Step(0, 0); // a step without length changes nothing
        inner->OnDrag(still);
        EXPECT_EQ(inner->IsDraggingSelf(), c.self);
        inner->OnEndDrag(still);
        EXPECT_FALSE(inner->IsDraggingSelf());
        EXPECT_FALSE(inner->IsDraggingParent());
    }
    // With no parent to pass it to, even a vertical drag, which went to the outer view above, is
    // kept by the inner one.
    inner->SetParentScrollRect(inner); // the view itself clears the parent
    auto steep = Step(0, 10);
    inner->OnBeginDrag(steep);
    EXPECT_TRUE(inner->IsDraggingSelf());
    EXPECT_FALSE(inner->IsDraggingParent());
}

TEST_F(NestedScrollRectTest, APressedButtonShrinksAndSpringsBackInRealTime)
{
    auto& button = root->Add<Engine::UI::Widget>("Button");
    auto& animated = button.GetNode().AddComponent<Presentation::Generic::AnimatedButton>();
    // Game time stands still from here, so the scale can only change if the button animates on
    // unscaled time.
    runtime->Clock().SetTimeScale(0);
    Engine::UI::PointerEvent e;
    button.Hooks().onDown(e);
    Frames(10);
    EXPECT_NEAR(button.scale.x, 0.9f, 1e-4f);
    button.Hooks().onUp(e);
    Frames(20);
    EXPECT_NEAR(button.scale.x, 1.0f, 1e-4f);
    EXPECT_FALSE(animated.IsAnimating());
}
