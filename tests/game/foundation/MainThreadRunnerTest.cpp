/*
 * Checks the queue that carries actions from any thread to the main thread. Enqueue stores an
 * action, and stepping the engine runtime drains the queue in order through a bridge created in
 * the first frame. A plain action that throws ends that frame's drain, whereas one queued with
 * EnqueueAsync keeps its error in the returned task.
 */
#include "game/foundation/MainThreadRunner.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/core/Waits.h"
#include "engine/scene/Runtime.h"
#include "game/foundation/Singletons.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using QOV::MainThreadRunner;

namespace
{
class MainThreadRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The queue and the singletons are static, so they are reset on both sides of a test. On
        // the way out the runtime goes first, while the objects it may still use exist.
        Utility::Singletons::ResetForTests();
        MainThreadRunner::ResetForTests();
        runtime = std::make_unique<Engine::Runtime>();
    }
    void TearDown() override
    {
        runtime.reset();
        MainThreadRunner::ResetForTests();
        Utility::Singletons::ResetForTests();
    }
    void Frames(int count = 1) { runtime->StepFrames(count, 1.0 / 60.0); }

    std::unique_ptr<Engine::Runtime> runtime;
};
} // namespace

TEST_F(MainThreadRunnerTest, FourProducerThreadsReachTheMainThreadInTheirOrder)
{
    constexpr int producers = 4;
    constexpr int perProducer = 2000;
    std::vector<std::pair<int, int>> received; // touched by the main thread only
    std::thread::id mainThread = std::this_thread::get_id();
    // A plain bool is enough, because it is written just inside drained actions; the producer
    // threads only queue them.
    bool allOnMainThread = true;

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
    {
        threads.emplace_back(
            [&, p]
            {
                for (int i = 0; i < perProducer; ++i)
                {
                    MainThreadRunner::Enqueue(
                        [&, p, i]
                        {
                            allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                            received.emplace_back(p, i);
                        });
                }
            });
    }
    // Frames run (and drain) while the producers are still filling the queue.
    for (int frame = 0; frame < 5; ++frame)
    {
        Frames();
    }
    // After the joins nothing more can be queued, so the single frame below must empty whatever is
    // left.
    for (auto& thread : threads)
    {
        thread.join();
    }
    Frames();
    ASSERT_EQ(received.size(), static_cast<size_t>(producers * perProducer));
    EXPECT_TRUE(allOnMainThread);
    // Holds the next number expected from each producer. Producers may interleave freely, but the
    // numbers of any one of them must rise by 1 without gaps.
    std::array<int, producers> next{};
    for (auto [p, i] : received)
    {
        ASSERT_EQ(i, next[static_cast<size_t>(p)]) << "producer " << p << " out of order";
        next[static_cast<size_t>(p)]++;
    }
    EXPECT_EQ(MainThreadRunner::PendingCount(), 0u);
}

TEST_F(MainThreadRunnerTest, WorkQueuedByADrainedActionRunsInTheSameDrain)
{
    std::vector<int> order;
    MainThreadRunner::Enqueue(
        [&]
        {
            order.push_back(1);
            // The nested action joins the end of the queue, behind the one that adds 2, which
            // gives 1, 2, 3.
            MainThreadRunner::Enqueue([&] { order.push_back(3); });
        });
    MainThreadRunner::Enqueue([&] { order.push_back(2); });
    MainThreadRunner::Enqueue(std::function<void()>()); // a null action does nothing
    Frames(2);                                          // the bridge is created in the first frame
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadRunnerTest, AThrowingActionEndsTheDrainAndTheRestRunsNextFrame)
{
    Engine::UnobservedErrors::Capture errors;
    std::vector<int> order;
    // With the bridge already there, the single frames below each perform one drain, so the split
    // between frames can be observed.
    Frames(2); // bridge in place
    MainThreadRunner::Enqueue([&] { order.push_back(1); });
    MainThreadRunner::Enqueue([] { throw std::runtime_error("action failed"); });
    MainThreadRunner::Enqueue([&] { order.push_back(2); });
    Frames();
    EXPECT_EQ(order, std::vector<int>{1});
    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_EQ(errors.Messages()[0], "action failed");
    // The failed action was taken off the queue before it ran, so just the action adding 2 remains
    // and the error doesn't repeat next frame.
    EXPECT_EQ(MainThreadRunner::PendingCount(), 1u);
    Frames();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadRunnerTest, EnqueueAsyncCompletesAfterTheActionOrWithItsError)
{
    Engine::UnobservedErrors::Capture errors;
    std::vector<int> order;
    auto ok = MainThreadRunner::EnqueueAsync([&] { order.push_back(1); });
    auto failed = MainThreadRunner::EnqueueAsync([] { throw std::runtime_error("async failed"); });
    MainThreadRunner::Enqueue([&] { order.push_back(2); });
    // The action waits for a frame even though it was queued from the main thread, so blocking on
    // the task here would never end.
    EXPECT_FALSE(ok.IsCompleted());
    Frames(2);
    ASSERT_TRUE(ok.IsCompletedSuccessfully());
    EXPECT_TRUE(ok.GetResult());
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.GetResult(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{1, 2})); // the drain went on after the failed action
    // The error belongs to the returned task, so it isn't reported a second time as unobserved.
    EXPECT_TRUE(errors.Messages().empty());
}
