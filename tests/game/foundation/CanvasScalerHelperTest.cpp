/*
 * Checks the curve that maps a screen ratio to a canvas match weight, and the component that
 * applies it. The component measures the screen, evaluates its curve and writes the weight to its
 * canvas.
 */
#include "game/foundation/CanvasScalerHelper.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

using Utility::General::CanvasScalerHelper;
using Utility::General::RatioCurve;

TEST(CanvasScalerHelperTest, CurveIsLinearBetweenKeysAndFlatBeyondThem)
{
    RatioCurve curve{{{1.5f, 0.0f}, {2.0f, 1.0f}, {2.5f, 1.0f}}};
    struct Case
    {
        float x, y;
    };
    // 1.75 lies halfway between the first two keys and gives 0.5, while 1.0 and 9.0 take the value
    // of the nearest end key.
    for (auto [x, y] : {Case{1.0f, 0.0f}, Case{1.5f, 0.0f}, Case{1.75f, 0.5f}, Case{2.2f, 1.0f}, Case{9.0f, 1.0f}})
    {
        EXPECT_FLOAT_EQ(curve.Evaluate(x), y) << x;
    }
    EXPECT_EQ(RatioCurve{}.Evaluate(2.0f), 0.0f);
}

TEST(CanvasScalerHelperTest, SetsTheMatchWeightOnlyForACanvasThatScalesWithTheScreen)
{
    Engine::Runtime runtime;
    Engine::UI::UiSystem ui(runtime);
    // Set before the component is added, because it measures the screen on creation.
    ui.GetScreen().SetSize({1080, 2400});
    auto& scene = runtime.CreateScene("test");

    auto& scaled = Engine::UI::UiSystem::CreateRoot(scene, "Scaled");
    scaled.MakeCanvas();
    auto& helper = scaled.GetNode().AddComponent<CanvasScalerHelper>();
    EXPECT_FLOAT_EQ(helper.screenRatio, 2400.0f / 1080.0f); // adjusted once when created
    helper.ratioMatchCurve = RatioCurve{{{1.5f, 0.0f}, {2.5f, 1.0f}}};
    helper.AdjustRatioMatch();
    // This curve rises by 1 over a ratio span of 1, so the weight is the ratio less 1.5, about
    // 0.722.
    EXPECT_NEAR(scaled.Canvas()->matchWidthOrHeight, (2400.0f / 1080.0f - 1.5f), 1e-5f);

    auto& fixed = Engine::UI::UiSystem::CreateRoot(scene, "Fixed");
    fixed.MakeCanvas().scaleWithScreen = false;
    fixed.Canvas()->matchWidthOrHeight = 0.25f;
    auto& untouched = fixed.GetNode().AddComponent<CanvasScalerHelper>();
    untouched.ratioMatchCurve = RatioCurve{{{1.0f, 1.0f}}};
    untouched.AdjustRatioMatch();
    EXPECT_EQ(fixed.Canvas()->matchWidthOrHeight, 0.25f);
    // The ratio still at zero shows that the helper stopped before measuring.
    EXPECT_EQ(untouched.screenRatio, 0.0f);
}
