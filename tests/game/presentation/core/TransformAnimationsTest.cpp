/*
 * Drives scale and slide animations on a laid-out UI element frame by frame, then reads the
 * element's scale or world position and the state of the returned task. A ratio of 1 means full
 * size or the resting place; 0 means the smallest scale or, for a sideways slide, one element
 * width away. The frame counts fit 60 frames a second.
 */
#include "game/presentation/core/TransformAnimations.h"

#include "engine/ui/UiSystem.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>

using Engine::UI::Vec2;
using Engine::UI::Widget;
using Presentation::TransformAnimations;

namespace
{
// Identity easing, so expected values follow directly from the elapsed share of the duration.
float Linear(float x)
{
    return x;
}

class TransformAnimationsTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        ui->GetScreen().SetSize({1080, 1920});
        Engine::Scene& scene = runtime->CreateScene("Main");
        parent = &Engine::UI::UiSystem::CreateRoot(scene, "Parent");
        element = &parent->Add<Widget>("Element");
        // With both anchors on one point, sizeDelta is the real size, so a slide by one width is
        // exactly 300.
        element->anchorMin = element->anchorMax = element->pivot = {0, 0.5f};
        element->sizeDelta = {300, 200};
        Frames(); // lay out: the element's left edge on the parent's left edge at x = 0
    }
    void TearDown() override
    {
        // The UI system was built on the runtime, so it goes before the base class tears down.
        ui.reset();
        GameRuntimeTest::TearDown();
    }

    std::unique_ptr<Engine::UI::UiSystem> ui;
    Widget* parent = nullptr;
    Widget* element = nullptr;
};
} // namespace

TEST_F(TransformAnimationsTest, AZeroDurationEndsAtOnceAndTouchesNothing)
{
    // 0.5 is neither the start scale 0.01 nor the end scale 1, so a write by either would show.
    element->scale = {0.5f, 0.5f};
    const Vec2 before = element->WorldPosition();
    auto scale = TransformAnimations::AnimationScale(element, 0, 0, 1, Linear, {});
    auto slide = TransformAnimations::AnimationLeft(element, 0, 0, 1, Linear, {});
    EXPECT_TRUE(scale.IsCompletedSuccessfully());
    EXPECT_TRUE(slide.IsCompletedSuccessfully());
    EXPECT_EQ(element->scale.x, 0.5f);
    EXPECT_EQ(element->WorldPosition().x, before.x);
}

TEST_F(TransformAnimationsTest, AScaleStartsAtTheSmallestScaleAndEndsAtOne)
{
    auto task = TransformAnimations::AnimationScale(element, 0.5, 0, 1, Linear, {});
    // Read before a frame runs: the call itself applies the start, and ratio 0 gives 0.01 instead
    // of 0.
    EXPECT_FLOAT_EQ(element->scale.x, 0.01f);
    Frames(15);
    // 15 frames are 0.25 s, half the duration: 0.01 + 0.99 * 0.5 = 0.505.
    EXPECT_NEAR(element->scale.x, 0.505f, 0.01f);
    Frames(16);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(element->scale.x, 1.0f);
}

TEST_F(TransformAnimationsTest, ASlideFromZeroStartsOneElementWidthAway)
{
    const float rest = element->WorldPosition().x;
    auto task = TransformAnimations::AnimationLeft(element, 1, 0, 1, Linear, {});
    EXPECT_FLOAT_EQ(element->WorldPosition().x, rest - 300);
    Frames(30);
    Frames(); // the layout pass keeps the moved place
    // 31 frames have run and each moves 300 / 60 = 5, so a tolerance of 6 allows one frame of
    // difference.
    EXPECT_NEAR(element->WorldPosition().x, rest - 150, 6);
    Frames(40);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(element->WorldPosition().x, rest);
}

TEST_F(TransformAnimationsTest, CancellingPutsTheElementBackAndOnlyTheScaleRaises)
{
    const float rest = element->WorldPosition().x;
    Engine::CancellationSource source;
    auto slide = TransformAnimations::AnimationRight(element, 1, 1, 0, Linear, source.Token());
    auto scale = TransformAnimations::AnimationScale(element, 1, 1, 0, Linear, source.Token());
    Frames(20);
    EXPECT_GT(element->WorldPosition().x, rest);
    EXPECT_LT(element->scale.x, 1.0f);
    source.Cancel();
    Frames();
    // The slide ends normally on cancellation while the scale reports it, so code awaiting a scale
    // must expect a cancelled task. Both still restore the resting state.
    EXPECT_TRUE(slide.IsCompletedSuccessfully());
    EXPECT_TRUE(scale.IsCanceled());
    EXPECT_FLOAT_EQ(element->WorldPosition().x, rest);
    EXPECT_EQ(element->scale.x, 1.0f);
}

TEST_F(TransformAnimationsTest, DestroyingTheElementEndsASlideQuietly)
{
    auto slide = TransformAnimations::AnimationUp(element, 1, 0, 1, Linear, {});
    Frames(5);
    element->Destroy();
    Frames(3);
    EXPECT_TRUE(slide.IsCompletedSuccessfully());
}
