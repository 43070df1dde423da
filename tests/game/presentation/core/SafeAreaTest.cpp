/*
 * Covers layout that depends on the screen's shape, plus a frame rate label. Safe area tests
 * compute a rectangle for a screen size, fit a stretched panel to it and read the resulting
 * anchors; the adjuster test picks a vertical position by ratio. The label test replaces the clock
 * with a function of a frame number, so its results do not depend on real time.
 */
#include "game/presentation/core/FpsCounter.h"
#include "game/presentation/core/RatioPositionAdjuster.h"
#include "game/presentation/core/SafeArea.h"

#include "engine/ui/UiSystem.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>

using Presentation::RatioSafeArea;

namespace
{
class SafeAreaTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        root = &Engine::UI::UiSystem::CreateRoot(runtime->CreateScene("Main"), "Root");
    }
    void TearDown() override
    {
        ui.reset();
        GameRuntimeTest::TearDown();
    }
    Engine::UI::Widget& Panel()
    {
        auto& panel = root->Add<Engine::UI::Widget>("Panel");
        panel.Stretch();
        return panel;
    }

    std::unique_ptr<Engine::UI::UiSystem> ui;
    Engine::UI::Widget* root = nullptr;
};
} // namespace

TEST_F(SafeAreaTest, TallScreensLoseABandSharedBetweenTopAndBottom)
{
    Engine::Render::Rect normal = RatioSafeArea::GetArea({1080, 1920});
    EXPECT_EQ(normal.y, 0);
    EXPECT_EQ(normal.h, 1920);
    // The height loses 2592 - 2322 = 270, split into 135 at the top and 135 at the bottom.
    Engine::Render::Rect tall = RatioSafeArea::GetArea({1080, 2592});
    EXPECT_FLOAT_EQ(tall.y, 135);
    EXPECT_FLOAT_EQ(tall.h, 2322);
}

TEST_F(SafeAreaTest, EdgesAreSoftenedByTheClampedStrength)
{
    struct Case
    {
        float strength;
        float bottom;
    };
    // The inset is the band's share of the height times the strength, clamped to 0 through 1.
    // Strength 0.7 gives 0.7 * 135 / 2592, about 0.0365; 2.0 counts as 1 and gives about 0.0521;
    // -1.0 counts as 0 and leaves the edge alone.
    for (Case c : {Case{0.7f, 0.7f * 135 / 2592}, Case{2.0f, 135.0f / 2592}, Case{-1.0f, 0.0f}})
    {
        Engine::UI::Widget& panel = Panel();
        auto& area = panel.GetNode().AddComponent<RatioSafeArea>();
        area.adjustStrength = c.strength;
        area.Fit(RatioSafeArea::GetArea({1080, 2592}), {1080, 2592});
        EXPECT_NEAR(panel.anchorMin.y, c.bottom, 1e-4f) << c.strength;
        EXPECT_NEAR(panel.anchorMax.y, 1 - c.bottom, 1e-4f) << c.strength;
        EXPECT_EQ(panel.anchorMin.x, 0);
        EXPECT_EQ(panel.anchorMax.x, 1);
    }
    Engine::UI::Widget& kept = Panel();
    auto& area = kept.GetNode().AddComponent<RatioSafeArea>();
    area.Fit(RatioSafeArea::GetArea({1080, 1920}), {1080, 1920});
    EXPECT_EQ(kept.anchorMin.y, 0);
    EXPECT_EQ(kept.anchorMax.y, 1);
}

TEST_F(SafeAreaTest, ThePositionOfTheLastThresholdBelowTheRatioIsUsed)
{
    Engine::UI::Widget& panel = Panel();
    auto& adjuster = panel.GetNode().AddComponent<Presentation::RatioPositionAdjuster>();
    // A threshold must be exceeded, not just reached. Ratio 2.1 passes both and takes the last,
    // 20; exactly 2.0 passes only 1.8 and takes 10; 1.5 passes none, so the position set by hand
    // survives.
    adjuster.positions = {{1.8f, 10}, {2.0f, 20}};
    adjuster.Apply(2.1f);
    EXPECT_EQ(panel.anchoredPosition.y, 20);
    adjuster.Apply(2.0f);
    EXPECT_EQ(panel.anchoredPosition.y, 10);
    panel.anchoredPosition.y = 5;
    adjuster.Apply(1.5f);
    EXPECT_EQ(panel.anchoredPosition.y, 5);
}

TEST_F(SafeAreaTest, TheFrameRateLabelCountsTheStampsItKeeps)
{
    auto& counter = root->GetNode().AddComponent<Presentation::FpsCounter>();
    auto start = Presentation::FpsCounter::Clock::time_point{} + std::chrono::hours(1000);
    int frame = 0;
    // The frame number is captured by reference, so assigning to it is what moves the clock, by 20
    // ms per frame.
    counter.now = [&] { return start + std::chrono::milliseconds(frame * 20); };
    // A single stamp spans no time, so no rate can be computed and the fixed text is returned.
    EXPECT_EQ(counter.Step(), "<0.02");
    for (frame = 1; frame <= 200; ++frame)
    {
        counter.Step();
    }
    frame = 201;
    EXPECT_EQ(counter.Step(), "50.00"); // 90 stamps, 20 ms apart
    // This jumps 61 * 50 * 20 ms = 61 seconds past the previous step, leaving the new stamp alone
    // as on the first call.
    frame = 201 + 61 * 50;
    EXPECT_EQ(counter.Step(), "<0.02"); // everything older than a minute went
}
