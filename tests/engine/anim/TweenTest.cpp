/*
 * Checks easing curves and the tweens, sequences and shakes that use them. The tweens object holds
 * what is running and moves it on at each Update, which takes a scaled and an unscaled time step;
 * finished or killed tweens drop out of its count. The fixture's Run calls Update in fixed steps,
 * except in one test where the tweens are attached to a runtime's frame loop. Expected values
 * follow from adding up these steps.
 */
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine::Anim;
using Engine::UI::Widget;

namespace
{

TEST(Ease, CurvesStartAtZeroEndAtOneAndHaveTheirShape)
{
    // Goes through the enum by number, so it relies on the values being contiguous and on
    // OutElastic being the last. A curve added after it would not be tested.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e)
    {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f);
    }
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-5f);
    EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f); // overshoots
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    // The first half of this curve is 16x^5, so at 0.25 it is 16 / 1024 = 0.015625.
    EXPECT_NEAR(Evaluate(Ease::InOutQuint, 0.25f), 16 * std::pow(0.25f, 5.0f), 1e-6f);
}

struct TweenFixture : ::testing::Test
{
    Tweens tweens;
    // Steps until `seconds` of scaled time have passed. The small slack keeps rounding in the sum
    // from adding one step too many, so Run(0.3f) makes three steps of 0.1.
    void Run(float seconds, float step = 0.1f, float unscaledStep = 0.1f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += step)
            tweens.Update(step, unscaledStep);
    }
};

TEST_F(TweenFixture, DelayEaseLoopsAndCompletion)
{
    std::vector<float> seen;
    int completed = 0;
    auto t = tweens.To(1, [&](float v) { seen.push_back(v); });
    // The timeline is 0.5 s of delay, up from 0.5 to 1.5 s, then back down from 1.5 to 2.5 s. The
    // setter must not be called during the delay.
    t->SetDelay(0.5f).SetEase(Ease::Linear).SetLoops(2, Tween::LoopType::Yoyo).OnComplete([&] { ++completed; });
    Run(0.4f);
    EXPECT_TRUE(seen.empty());
    Run(0.6f); // 1.0 s in: half way through the first loop
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4f);
    Run(1.0f); // 2.0 s: half way back
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(seen.back(), 0.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, CustomEaseAndUnscaledTime)
{
    float value = -1;
    tweens.To(1, [&](float v) { value = v; })->SetEase([](float x) { return x * x * x; }).SetUnscaled();
    // Ten steps give 0.5 s of game time but 1 s of real time. A tween on game time would stop at
    // 0.5 cubed, which is 0.125.
    Run(0.5f, 0.0f + 0.05f, 0.1f); // game time runs at half speed, real time does not
    EXPECT_NEAR(value, 1.0f, 1e-4f);
}

TEST_F(TweenFixture, KillWithOrWithoutCompleting)
{
    float a = 0, b = 0;
    int completedA = 0, completedB = 0, killedB = 0;
    auto ta = tweens.To(1, [&](float v) { a = v; });
    ta->SetEase(Ease::Linear).OnComplete([&] { ++completedA; });
    auto tb = tweens.To(1, [&](float v) { b = v; });
    tb->SetEase(Ease::Linear).OnComplete([&] { ++completedB; }).OnKill([&] { ++killedB; });
    Run(0.3f);
    // Kill(true) jumps to the end value and reports completion, while Kill(false) leaves the value
    // at 0.3 and reports just the kill.
    ta->Kill(true);
    tb->Kill(false);
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(b, 0.3f, 1e-4f);
    EXPECT_EQ(completedA, 1);
    EXPECT_EQ(completedB, 0);
    EXPECT_EQ(killedB, 1);
    Run(1);
    EXPECT_NEAR(b, 0.3f, 1e-4f);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, TweenEndsWhenItsTargetIsDestroyed)
{
    Engine::Runtime runtime;
    Engine::UI::UiSystem ui{runtime};
    auto& w = ui.Root().Add<Widget>("W");
    int killed = 0, completed = 0;
    auto t = tweens.Move(w, {100, 0}, 1);
    t->OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
    Run(0.2f);
    w.Destroy();
    // The destruction has to go through before the tweens step again, so a UI frame of zero length
    // runs first.
    ui.Frame(0);
    Run(0.2f); // must not write to the freed widget
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(killed, 1);
    // Losing the target counts as a kill, so follow-up work hung on completion does not run.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, SequencesAppendJoinIntervalAndCallbacks)
{
    Engine::Runtime runtime;
    Engine::UI::UiSystem ui{runtime};
    auto& w = ui.Root().Add<Widget>("W");
    std::vector<std::string> events;
    auto seq = std::make_shared<Sequence>();
    // Move fills 0 to 1 s and Scale joins it from 0 to 0.5 s. The interval lasts until 1.5 s,
    // where the callback fires, and the fade takes 1.5 to 2.5 s.
    seq->Append(tweens.Move(w, {100, 0}, 1));
    seq->Join(tweens.Scale(w, {2, 2}, 0.5f));
    seq->AppendInterval(0.5f);
    seq->AppendCallback([&] { events.push_back("half"); });
    // Made directly and not through `tweens`, so the sequence alone drives it.
    auto fade = std::make_shared<Tween>(1, [&](float v) { w.Group().alpha = 1 - v; });
    fade->SetEase(Ease::Linear);
    seq->Append(fade);
    seq->OnComplete([&] { events.push_back("done"); });
    tweens.Add(seq); // its parts were started too: the sequence takes them over
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
    Run(1.0f);
    EXPECT_NEAR(w.anchoredPosition.x, 100, 1e-3f);
    EXPECT_NEAR(w.scale.x, 2, 1e-3f);
    EXPECT_TRUE(events.empty());
    Run(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"half"});
    EXPECT_NEAR(w.Group().alpha, 0.5f, 1e-3f);
    Run(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "done"}));
    EXPECT_NEAR(w.Group().alpha, 0, 1e-3f);
}

TEST_F(TweenFixture, AttachedTweensRunInTheFrameLoopOnScaledOrRealTime)
{
    Engine::Runtime runtime;
    tweens.Attach(runtime.Loop());
    float scaled = 0, real = 0;
    tweens.To(1, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
    tweens.To(1, [&](float v) { real = v; })->SetEase(Ease::Linear).SetUnscaled();
    runtime.Clock().SetTimeScale(0.5);
    runtime.StepFrames(30, 1.0 / 60);
    EXPECT_NEAR(scaled, 0.25f, 0.02f);
    EXPECT_NEAR(real, 0.5f, 0.02f);
    // The runtime is local and is destroyed before the fixture's tweens, so they must leave its
    // loop while it still exists.
    tweens.Detach();
}

TEST_F(TweenFixture, ShakeEndsAtRest)
{
    Engine::Runtime runtime;
    Engine::UI::UiSystem ui{runtime};
    auto& w = ui.Root().Add<Widget>("W");
    // A rest position away from zero shows that the shake returns to where the widget was and not
    // to the origin.
    w.anchoredPosition = {10, 20};
    tweens.Shake(w, 0.5f, 30);
    Run(0.2f);
    EXPECT_NE(w.anchoredPosition, (Engine::Render::Vec2{10, 20}));
    Run(0.4f);
    EXPECT_EQ(w.anchoredPosition, (Engine::Render::Vec2{10, 20}));
}

} // namespace
