/*
 * Checks the animation state machine and the particle effect by stepping time by hand and looking
 * at the state that results. Clips give a length, a looping flag and an optional sampler; states
 * play clips, and triggers move between states when the next update runs. One test puts the
 * animator on a scene node, so that the runtime's scaled clock drives it.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/scene/Runtime.h"
#include "engine/anim/ParticleEffect.h"

#include <gtest/gtest.h>

using namespace Engine::Anim;

namespace
{

// Builds a figure whose attack falls back to idle when its clip ends and whose death has no
// follow-up state. The Attack trigger works from Base.Idle alone, while Death lists no source
// state. The exit handler keeps a reference to `exits`, so that vector must outlive the animator.
Animator Character(std::vector<std::string>& exits)
{
    Animator a;
    a.AddClip({"Idle", 2, true, nullptr});
    a.AddClip({"Attack", 0.8f, false, nullptr});
    a.AddClip({"AttackDistance", 1.2f, false, nullptr});
    a.AddClip({"Death", 1.5f, false, nullptr});
    a.AddState("Base.Idle", "Idle");
    a.AddState("Attack", "Attack", "Base.Idle");
    a.AddState("Death", "Death");
    a.AddTrigger("Attack", "Attack", {"Base.Idle"});
    a.AddTrigger("Death", "Death");
    a.onStateExit.Add([&](const std::string& s) { exits.push_back(s); });
    return a;
}

TEST(Animator, TriggersStatesClipLengthsAndExitNotices)
{
    std::vector<std::string> exits;
    Animator a = Character(exits);
    EXPECT_EQ(a.CurrentState(), "Base.Idle");
    EXPECT_FLOAT_EQ(a.ClipLength("Attack"), 0.8f);
    // No clip is called "Distance": the name is matched as a part of "AttackDistance". "Attack"
    // above still finds its exact clip of 0.8 s, and a name that matches nothing gives 0.
    EXPECT_FLOAT_EQ(a.ClipLength("Distance"), 1.2f);
    EXPECT_EQ(a.ClipLength("Damage"), 0);
    a.SetTrigger("Attack");
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentState(), "Attack");
    a.Update(0.5f);
    a.Update(0.5f); // the attack ends and goes back to idle
    EXPECT_EQ(a.CurrentState(), "Base.Idle");
    a.SetTrigger("Death");
    a.Update(0.1f);
    a.SetTrigger("Attack"); // not from Death
    a.Update(2);
    EXPECT_EQ(a.CurrentState(), "Death");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 1);
    // Death is missing from the list because the figure has not left it yet.
    EXPECT_EQ(exits, (std::vector<std::string>{"Base.Idle", "Attack", "Base.Idle"}));
    EXPECT_TRUE(a.Play("Base.Idle", 0.25f));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.25f);
    EXPECT_FALSE(a.Play("Nope"));
}

TEST(Animator, LoopingClipWrapsAndSamples)
{
    Animator a;
    float sampled = -1;
    a.AddClip({"Idle", 2, true, [&](float t) { sampled = t; }});
    a.AddState("Base.Idle", "Idle");
    a.Update(2.5f);
    // 2.5 s into a 2 s loop is 0.5 s into the second round, and the sampler gets that as a share
    // of the clip: 0.5 / 2 = 0.25.
    EXPECT_NEAR(sampled, 0.25f, 1e-5f);
}

TEST(Animator, RunsOnANodeInScaledTime)
{
    Engine::Runtime runtime;
    auto& figure = runtime.CreateScene("S").AddRoot("Hero").AddComponent<AnimatorComponent>();
    figure.animator.AddClip({"Idle", 2, true, nullptr});
    figure.animator.AddState("Base.Idle", "Idle");
    runtime.Clock().SetTimeScale(0.5);
    runtime.StepFrames(60, 1.0 / 60);
    // Sixty frames make 1 s of real time and 0.5 s at half speed, a quarter of the 2 s clip.
    EXPECT_NEAR(figure.animator.NormalizedTime(), 0.25f, 0.02f);
}

TEST(ParticleEffect, PlaysAndStops)
{
    ParticleEffect fx;
    fx.burst = 5;
    fx.rate = 10;
    fx.duration = 0;
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_EQ(fx.LiveCount(), 5u);
    fx.OnUpdate(0.5f, 0.5f);
    // The burst gives 5 and half a second at 10 per second gives 5 more.
    EXPECT_EQ(fx.LiveCount(), 10u);
    fx.Stop();
    // After a plain Stop the effect gets 3 s of updates to run out, whereas Stop(true) below must
    // end it without one.
    for (int i = 0; i < 30; ++i)
        fx.OnUpdate(0.1f, 0.1f);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    fx.Stop(true);
    EXPECT_FALSE(fx.IsPlaying());
}

} // namespace
