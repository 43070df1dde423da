/*
 * Checks the frame loop: the order of its stages, what hooks may do while a frame runs, and the
 * clock it keeps. Step runs one frame, calling the hooks of each stage and resuming the tasks that
 * wait for a timing within it. Errors thrown by hooks go to the unobserved errors, which a capture
 * object collects for the test.
 */
#include "engine/core/Frame.h"

#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/UnobservedErrors.h"
#include "engine/core/Waits.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

TEST(FrameTest, StagesRunInTheOneFixedOrderWithTasksAtTheirTimings)
{
    FrameLoop loop;
    std::vector<std::string> log;
    // Has to follow the order of FrameStage and hold kFrameStageCount names, as the loop below
    // indexes it by stage number.
    const char* names[] = {"input", "update",    "updateTasks", "tweens", "preLateTasks",
                           "late",  "lateTasks", "layout",      "render", "destroy"};
    for (std::size_t i = 0; i < kFrameStageCount; ++i)
    {
        loop.AddHook(static_cast<FrameStage>(i), [&log, name = names[i]] { log.push_back(name); });
    }
    // The coroutines use captures stored in this lambda object, so it must stay alive until they
    // have finished; the parameters are kept by the coroutine itself.
    auto waiter = [&](Timing timing, std::string name) -> Task<>
    {
        co_await NextFrame(timing);
        log.push_back(name);
    };
    // Started from the latest timing to the earliest, so the order in the log comes from the
    // timings and not from the starts.
    waiter(Timing::LateUpdate, "task@late").Forget();
    waiter(Timing::PreLateUpdate, "task@pre").Forget();
    waiter(Timing::Update, "task@update").Forget();
    MainThread::Post([&] { log.push_back("posted"); });
    loop.Step(0.0);
    // A waiting task resumes before the hook of its task stage, and posted work runs between input
    // and update.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "posted", "update", "task@update", "updateTasks",
                                             "tweens", "task@pre", "preLateTasks", "late", "task@late",
                                             "lateTasks", "layout", "render", "destroy"}));
}

TEST(FrameTest, HooksAddedOrRemovedMidFrameTakeEffectSafelyAndErrorsAreReported)
{
    FrameLoop loop;
    UnobservedErrors::Capture errors;
    std::vector<std::string> log;
    FrameLoop::HookId self = 0;
    self = loop.AddHook(FrameStage::Update,
                        [&]
                        {
                            log.push_back("once");
                            loop.RemoveHook(self);
                            loop.AddHook(FrameStage::Update, [&] { log.push_back("added"); });
                        });
    loop.AddHook(FrameStage::Update, [] { throw std::runtime_error("hook failed"); });
    loop.AddHook(FrameStage::Update, [&] { log.push_back("after"); });
    loop.Step(0.0);
    loop.Step(0.0);
    // Frame one logs "once" and "after". In frame two the first hook is gone and the new one comes
    // last, and the throwing hook stops neither frame.
    EXPECT_EQ(log, (std::vector<std::string>{"once", "after", "after", "added"}));
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"hook failed", "hook failed"}));
    // A step from within a frame is refused and reported as an error; the outer frame goes on.
    loop.AddHook(FrameStage::Render, [&] { loop.Step(0.0); });
    loop.Step(0.0);
    EXPECT_EQ(errors.Messages().back(), "FrameLoop::Step called inside a frame");
}

TEST(FrameTest, TimeCountsFramesAndScalesDeltas)
{
    FrameLoop loop;
    Time& time = loop.Clock();
    EXPECT_EQ(time.FrameCount(), 0u);
    loop.Step(0.1);
    time.SetTimeScale(0.5);
    loop.Step(0.1);
    EXPECT_EQ(time.FrameCount(), 2u);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 0.1);
    // The first frame counts in full and the second at half scale, 0.1 + 0.05, while real time
    // adds up to 0.2.
    EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.15);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 0.2);
    EXPECT_EQ(&Time::Current(), &time);
}
