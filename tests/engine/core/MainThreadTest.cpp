/*
 * Checks that work handed over from other threads runs on the thread that steps the frame loop,
 * and in which order. The tests post closures, or drop a completion source on a worker, then call
 * Step, which drains the queue; the effects are read back on the stepping thread. The queue is
 * static and shared by the tests, so each one clears it before making its loop.
 */
#include "engine/core/MainThread.h"
#include "engine/core/SharedTask.h"

#include "engine/core/Frame.h"
#include "engine/core/UnobservedErrors.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Engine;

TEST(MainThreadTest, ActionsPostedFromFourThreadsRunOnTheMainThreadInEachThreadsOrder)
{
    MainThread::Clear();
    FrameLoop loop;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 1000;
    const auto mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kPerThread; ++i)
                {
                    MainThread::Post(
                        [&, t, i]
                        {
                            // Neither allOnMain nor seen has a lock. They need none as long as the
                            // actions run on the stepping thread, which is also the one that reads
                            // them between steps.
                            allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                            seen[static_cast<std::size_t>(t)].push_back(i);
                        });
                }
            });
    }
    // Frames run while the threads post, so drains interleave with posting.
    while (true)
    {
        loop.Step(0.0);
        bool done = true;
        for (const auto& list : seen)
        {
            done = done && list.size() == static_cast<std::size_t>(kPerThread);
        }
        if (done)
        {
            break;
        }
        std::this_thread::yield();
    }
    // The loop above ends only when each list holds 1000 entries, so every post has been made by
    // now and the joins have little to wait for.
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_TRUE(allOnMain);
    for (const auto& list : seen)
    {
        for (int i = 0; i < kPerThread; ++i)
        {
            ASSERT_EQ(list[static_cast<std::size_t>(i)], i);
        }
    }
}

TEST(MainThreadTest, AThrowingActionEndsTheDrainAndLeavesTheRestForTheNextFrame)
{
    MainThread::Clear();
    FrameLoop loop;
    UnobservedErrors::Capture errors;
    std::vector<int> log;
    MainThread::Post(
        [&]
        {
            log.push_back(1);
            MainThread::Post([&] { log.push_back(2); }); // posted during the drain: runs in the same drain
        });
    loop.Step(0.0);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    MainThread::Post([&] { log.push_back(3); });
    MainThread::Post([] { throw std::runtime_error("action failed"); });
    MainThread::Post([&] { log.push_back(4); });
    MainThread::Post(nullptr);
    // 3 runs, the throw ends the drain, and 4 waits for the next Step. The null action adds
    // nothing to the log and is not pending at the end.
    loop.Step(0.0);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"action failed"}));
    loop.Step(0.0);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST(MainThreadTest, ACompletionSourceAbandonedOnAnotherThreadCancelsOnTheMainThread)
{
    MainThread::Clear();
    FrameLoop loop;
    bool workerIsMain = true;
    auto source = std::make_unique<TaskCompletionSource<int>>();
    SharedTask<int> task = source->GetTask();
    // Moving the source into the lambda leaves the worker as its only owner, so the reset destroys
    // it on that thread. The lambda must be mutable for reset to change the captured pointer.
    std::thread worker([&, moved = std::move(source)]() mutable {
        workerIsMain = MainThread::IsMainThread();
        moved.reset(); // the last copy goes here, off the main thread
    });
    worker.join();
    EXPECT_TRUE(MainThread::IsMainThread());
    EXPECT_FALSE(workerIsMain);
    EXPECT_FALSE(task.IsCompleted()); // nothing resumed on the worker
    // Abandoning the source only queues the cancellation; the task changes state when this Step
    // drains the queue.
    loop.Step(0.0);
    EXPECT_TRUE(task.IsCanceled());
}
