/*
 * Pins down how coroutine tasks start, finish, fail and are cancelled. Two helper coroutines
 * succeed or throw after a given number of frames, and each Step of a FrameLoop moves the waiting
 * ones on by one frame. Results and faults travel through co_await or GetResult; a fault that
 * nobody observes goes to UnobservedErrors when its last handle is gone, and a Capture collects it
 * for the test. Shared tasks, completion sources and WhenAll are checked against the same rules.
 */
#include "engine/core/Task.h"

#include "engine/core/Frame.h"
#include "engine/core/SharedTask.h"
#include "engine/core/Waits.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
constexpr double kFrame = 1.0 / 60.0;

// With frames at 0 the loop never suspends, so the task is complete when the call returns. The log
// entry is written before the first wait and so shows when the body began.
Task<int> AfterFrames(int frames, int value, std::vector<std::string>* log = nullptr)
{
    if (log)
    {
        log->push_back("start " + std::to_string(value));
    }
    for (int i = 0; i < frames; ++i)
    {
        co_await NextFrame();
    }
    co_return value;
}

// The message is taken by value so that the coroutine owns it; a reference to the caller's
// temporary would dangle after the first wait. With 0 frames the fault is already stored in the
// task when the call returns.
Task<> FailAfterFrames(int frames, std::string message)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await NextFrame();
    }
    throw std::runtime_error(message);
}
} // namespace

TEST(TaskTest, BodyRunsEagerlyUpToItsFirstWaitAndResultsFlowToTheAwaiter)
{
    FrameLoop loop;
    std::vector<std::string> log;
    auto outer = [&]() -> Task<int>
    {
        log.push_back("outer");
        int a = co_await AfterFrames(0, 1, &log); // completes inside the call
        int b = co_await AfterFrames(2, 2, &log);
        log.push_back("sum");
        co_return a + b;
    };
    // By the time this call returns, a is 1 and the second helper has started. That helper needs
    // two steps, after which 1 + 2 gives 3.
    Task<int> task = outer();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "start 1", "start 2"}));
    EXPECT_FALSE(task.IsCompleted());
    loop.Step(kFrame);
    EXPECT_FALSE(task.IsCompleted());
    loop.Step(kFrame);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult(), 3);
    EXPECT_EQ(log.back(), "sum");
}

TEST(TaskTest, FaultsReachAwaitersAndUnawaitedFaultsAreReportedExactlyOnce)
{
    FrameLoop loop;
    UnobservedErrors::Capture errors;

    // Awaited: the awaiter catches it; nothing is reported.
    bool caught = false;
    auto awaiting = [&]() -> Task<>
    {
        try
        {
            co_await FailAfterFrames(1, "awaited");
        }
        catch (const std::runtime_error& e)
        {
            caught = std::string(e.what()) == "awaited";
        }
    };
    awaiting().Forget();

    // Dropped while running, failing later; failing synchronously and then dropped; kept and never read.
    FailAfterFrames(1, "dropped").Forget();
    {
        // The task fails inside the call and is destroyed at the end of the block, before any
        // Step, which is why "immediate" comes ahead of "dropped" in the messages.
        Task<> immediate = FailAfterFrames(0, "immediate");
    }
    Task<> kept = FailAfterFrames(1, "kept");

    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_TRUE(caught);
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"immediate", "dropped"}));
    EXPECT_TRUE(kept.IsFaulted());
    // Replacing the task drops its fault unread, and that is the moment it is reported. Asking
    // IsFaulted above did not count as observing it.
    kept = Task<>();
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"immediate", "dropped", "kept"}));
}

TEST(TaskTest, CancellationIsToldApartFromAFaultAndNeverReported)
{
    FrameLoop loop;
    UnobservedErrors::Capture errors;
    CancellationSource source;
    auto waiting = [](CancellationToken token) -> Task<> { co_await Delay(10.0, token); };
    Task<> task = waiting(source.Token());
    waiting(source.Token()).Forget();
    // At 60 frames a second the 10 s delay would take 600 frames; after the cancel a single Step
    // is enough to end both waits.
    source.Cancel();
    loop.Step(kFrame);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), TaskCanceled);
    task = Task<>();
    EXPECT_TRUE(errors.Messages().empty());
}

TEST(TaskTest, AwaitingATaskTwiceAtOnceIsRefused)
{
    FrameLoop loop;
    Task<int> shared = AfterFrames(1, 5);
    auto first = [&]() -> Task<int> { co_return co_await shared; }();
    // The first coroutine is already waiting on the task, so this await throws a logic_error. The
    // fault lands in second alone, and first still receives 5.
    auto second = [&]() -> Task<int> { co_return co_await shared; }();
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_THROW(second.GetResult(), std::logic_error);
    loop.Step(kFrame);
    EXPECT_EQ(first.GetResult(), 5);
}

TEST(TaskTest, SharedTaskGivesEveryAwaiterTheOutcomeInTheOrderTheyWaited)
{
    FrameLoop loop;
    // The plain Task converts to a SharedTask, which accepts the several awaiters that a Task
    // refuses.
    SharedTask<int> shared = AfterFrames(1, 7);
    std::vector<std::string> order;
    auto awaiter = [&](std::string name) -> Task<>
    {
        int value = co_await shared;
        order.push_back(name + "=" + std::to_string(value));
    };
    awaiter("a").Forget();
    awaiter("b").Forget();
    awaiter("c").Forget();
    loop.Step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"a=7", "b=7", "c=7"}));
    // After completion, a new awaiter gets the result at once.
    awaiter("late").Forget();
    EXPECT_EQ(order.back(), "late=7");

    // A fault reaches every awaiter and is not reported when observed.
    UnobservedErrors::Capture errors;
    SharedTask<> failing = FailAfterFrames(1, "boom");
    int failures = 0;
    auto catcher = [&]() -> Task<>
    {
        try
        {
            co_await failing;
        }
        catch (const std::runtime_error&)
        {
            ++failures;
        }
    };
    catcher().Forget();
    catcher().Forget();
    loop.Step(kFrame);
    EXPECT_EQ(failures, 2);
    // Letting go of the handle is when an unread fault would be reported. Both catchers have
    // received this one, so no message may appear.
    failing = SharedTask<>();
    EXPECT_TRUE(errors.Messages().empty());

    // Nobody awaits: reported once, when the last copy goes.
    {
        SharedTask<> lonely = FailAfterFrames(1, "lonely");
        SharedTask<> copy = lonely;
        // The fault occurs while two handles are alive and nobody is waiting. Both handles go at
        // the end of the block, yet one message is expected, not one per handle.
        loop.Step(kFrame);
        EXPECT_TRUE(copy.IsFaulted());
    }
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"lonely"}));
}

TEST(TaskTest, CompletionSourceEndsItsTaskAndCancelsItWhenAbandoned)
{
    FrameLoop loop;
    std::vector<std::string> log;
    auto awaiter = [&](SharedTask<std::string> task) -> Task<>
    {
        try
        {
            log.push_back(co_await task);
        }
        catch (const TaskCanceled&)
        {
            log.push_back("canceled");
        }
    };
    {
        TaskCompletionSource<std::string> source;
        awaiter(source.GetTask()).Forget();
        EXPECT_TRUE(source.TrySetResult("done"));
        EXPECT_FALSE(source.TrySetResult("again"));
        // A second outcome is refused in two ways: TrySetResult returns false and SetResult
        // throws. The first result stands.
        EXPECT_THROW(source.SetResult("again"), std::logic_error);
    }
    {
        TaskCompletionSource<std::string> abandoned;
        awaiter(abandoned.GetTask()).Forget();
    }
    // No Step has run, so both awaiters were resumed within the calls above, the second one by the
    // destruction of its source.
    EXPECT_EQ(log, (std::vector<std::string>{"done", "canceled"}));
}

TEST(TaskTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFault)
{
    FrameLoop loop;
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterFrames(2, 1));
    tasks.push_back(AfterFrames(0, 2));
    tasks.push_back(AfterFrames(1, 3));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    loop.Step(kFrame);
    EXPECT_FALSE(all.IsCompleted());
    loop.Step(kFrame);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    // Results follow the order of the input, not of completion: the tasks end as 2, 3, 1, but the
    // vector reads 1, 2, 3.
    EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));

    UnobservedErrors::Capture errors;
    // "second" has failed before the first Step and "first" fails during it, yet "first" is
    // rethrown: the position among the arguments decides, not the time. The fault that is not
    // rethrown counts as observed too, since no message appears once mixed is cleared.
    Task<> mixed = WhenAll(AfterFrames(2, 1), FailAfterFrames(1, "first"), FailAfterFrames(0, "second"));
    loop.Step(kFrame);
    EXPECT_FALSE(mixed.IsCompleted()); // still waits for the slow one
    loop.Step(kFrame);
    ASSERT_TRUE(mixed.IsFaulted());
    try
    {
        mixed.GetResult();
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "first");
    }
    mixed = Task<>();
    EXPECT_TRUE(errors.Messages().empty());

    // An empty list has nothing to wait for, so the result is complete without a Step.
    Task<> none = WhenAll(std::vector<Task<>>{});
    EXPECT_TRUE(none.IsCompletedSuccessfully());
}

TEST(TaskTest, DestroyingTheLoopEndsWaitingTasksAsCancelled)
{
    UnobservedErrors::Capture errors;
    Task<int> task;
    {
        FrameLoop loop;
        // The task is declared outside the block and outlives the loop. With 100 frames still to
        // go, the wait has to end when the loop is destroyed, as no later Step could resume it.
        task = AfterFrames(100, 1);
    }
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(errors.Messages().empty());
}
