/*
 * Checks when coroutines that wait for frames, delays or conditions are resumed. Each test starts
 * its coroutines, drives a FrameLoop by hand with steps of 1/60 s, and compares the frame numbers
 * or log entries they leave behind. Waits attach to the loop that exists when they begin, so the
 * loop is made first, and the last test shows what happens without one. Errors from predicates or
 * a missing loop end up in the waiting task.
 */
#include "engine/core/Waits.h"

#include "engine/core/Frame.h"
#include "engine/core/Task.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
constexpr double kFrame = 1.0 / 60.0;
}

TEST(WaitsTest, NextFrameResumesInRegistrationOrderAtEachTimingOfTheNextFrame)
{
    FrameLoop loop;
    std::vector<std::string> log;
    auto waiter = [&](std::string name, Timing timing) -> Task<>
    {
        co_await NextFrame(timing);
        log.push_back(name + "@" + std::to_string(loop.Clock().FrameCount()));
        co_await NextFrame(timing);
        log.push_back(name + "@" + std::to_string(loop.Clock().FrameCount()));
    };
    // The hooks mark where each stage runs. Update waiters resume after the Update hook,
    // PreLateUpdate ones before the LateUpdate hook, and LateUpdate ones after it.
    loop.AddHook(FrameStage::Update, [&] { log.push_back("update"); });
    loop.AddHook(FrameStage::LateUpdate, [&] { log.push_back("late"); });
    // The timing decides first, so "late" comes last although it registers first. Registration
    // order matters only within one timing, as for u1 and u2.
    waiter("late", Timing::LateUpdate).Forget();
    waiter("pre", Timing::PreLateUpdate).Forget();
    waiter("u1", Timing::Update).Forget();
    waiter("u2", Timing::Update).Forget();
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "u1@1", "u2@1", "pre@1", "late", "late@1", "update",
                                             "u1@2", "u2@2", "pre@2", "late", "late@2"}));
}

TEST(WaitsTest, WaitsStartedInsideAFrameStillWaitForTheNextOne)
{
    FrameLoop loop;
    std::vector<std::string> log;
    auto nextFrame = [&](Timing timing) -> Task<>
    {
        co_await NextFrame(timing);
        log.push_back("next@" + std::to_string(loop.Clock().FrameCount()));
    };
    auto until = [&]() -> Task<>
    {
        co_await WaitUntil([] { return true; }, Timing::LateUpdate);
        log.push_back("until@" + std::to_string(loop.Clock().FrameCount()));
    };
    bool started = false;
    loop.AddHook(FrameStage::Update,
                 [&]
                 {
                     if (!started)
                     {
                         started = true;
                         nextFrame(Timing::LateUpdate).Forget(); // not this frame's LateUpdate
                         until().Forget(); // first tested in this frame's LateUpdate pass
                     }
                 });
    loop.Step(kFrame);
    loop.Step(kFrame);
    // Both waits begin in the Update stage of frame 1. A condition may be tested later in that
    // same frame, which gives until@1, while NextFrame passes over that frame's LateUpdate and
    // gives next@2.
    EXPECT_EQ(log, (std::vector<std::string>{"until@1", "next@2"}));
}

TEST(WaitsTest, ScaledDelaysSumExactlyAndStopAtTimeScaleZeroWhileRealtimeOnesRun)
{
    FrameLoop loop;
    int repeatedDone = 0;
    auto repeated = [&]() -> Task<>
    {
        for (int i = 0; i < 120; ++i)
        {
            // 1/60 has no exact binary form, so 120 delays in a row could finish a frame late if
            // rounding errors piled up. The checks demand frame 120 and a time of exactly 2.0.
            co_await Delay(kFrame);
        }
        repeatedDone = static_cast<int>(loop.Clock().FrameCount());
    };
    int longDone = 0;
    auto once = [&](double seconds, DelayType type, int* done) -> Task<>
    {
        co_await Delay(seconds, type);
        *done = static_cast<int>(loop.Clock().FrameCount());
    };
    repeated().Forget();
    once(2.0, DelayType::Scaled, &longDone).Forget();
    for (int i = 0; i < 120; ++i)
    {
        loop.Step(kFrame);
    }
    EXPECT_EQ(loop.Clock().TimeSinceStart(), 2.0);
    EXPECT_EQ(repeatedDone, 120);
    EXPECT_EQ(longDone, 120);

    // Time scale 0: scaled time stands still, real time does not.
    int scaledDone = 0;
    int realDone = 0;
    loop.Clock().SetTimeScale(0.0);
    once(0.5, DelayType::Scaled, &scaledDone).Forget();
    once(0.5, DelayType::Realtime, &realDone).Forget();
    for (int i = 0; i < 60; ++i)
    {
        loop.Step(kFrame);
    }
    // These delays begin at frame 120. Half a second of real time is 30 frames, so the realtime
    // one ends at 150, while the scaled one gains nothing in all 60 frames.
    EXPECT_EQ(realDone, 150);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_EQ(loop.Clock().DeltaTime(), 0.0);
    loop.Clock().SetTimeScale(2.0);
    for (int i = 0; i < 15; ++i)
    {
        loop.Step(kFrame);
    }
    // The loop stood at frame 180 when the scale became 2. Each frame now counts as 2/60 s, so 0.5
    // s takes 15 frames, which gives 195.
    EXPECT_EQ(scaledDone, 195);
}

TEST(WaitsTest, ZeroDelayEndsNextFrameAndBadArgumentsAreRefused)
{
    FrameLoop loop;
    bool done = false;
    auto zero = [&]() -> Task<>
    {
        co_await Delay(0.0);
        done = true;
    };
    zero().Forget();
    // Even a zero delay suspends: it ends in the next Step, not inside the call.
    EXPECT_FALSE(done);
    loop.Step(kFrame);
    EXPECT_TRUE(done);
    // The call itself throws, before anything is awaited. NaN compares false with every number, so
    // a plain test for values below zero would let it through.
    EXPECT_THROW(Delay(std::nan("")), std::invalid_argument);
    EXPECT_THROW(loop.Clock().SetTimeScale(-1.0), std::invalid_argument);
    EXPECT_THROW(loop.Step(-kFrame), std::invalid_argument);
}

TEST(WaitsTest, WaitUntilTestsOncePerFrameAndPassesThePredicatesError)
{
    FrameLoop loop;
    int calls = 0;
    bool ready = false;
    auto waiting = [&]() -> Task<>
    {
        co_await WaitUntil(
            [&]
            {
                ++calls;
                return ready;
            });
    };
    Task<> task = waiting();
    EXPECT_EQ(calls, 0); // never tested inside the call
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_EQ(calls, 2);
    ready = true;
    loop.Step(kFrame);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(calls, 3);

    auto throwing = []() -> Task<>
    { co_await WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); }); };
    // The predicate throws while Step runs it. The error has to end in the waiting task and must
    // not escape from Step into the caller.
    Task<> failed = throwing();
    loop.Step(kFrame);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.GetResult(), std::runtime_error);
}

TEST(WaitsTest, WaitingWithoutAFrameLoopFaults)
{
    auto waiting = []() -> Task<> { co_await NextFrame(); };
    // The logic_error is raised at the wait but does not leave this call: the coroutine stores it,
    // and GetResult throws it.
    Task<> task = waiting();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), std::logic_error);
}
