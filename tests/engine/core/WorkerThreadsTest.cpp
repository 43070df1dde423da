/*
 * Checks that a pool keeps to its number of threads across several batches, returns results and
 * exceptions through futures, and finishes queued work before it is destroyed.
 */
#include "engine/core/WorkerThreads.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <thread>

namespace Engine
{
namespace
{

TEST(WorkerThreads, WorkRunsOnAtMostItsThreadsWhichStayForTheNextWork)
{
    WorkerThreads workers(2);
    std::set<std::thread::id> seen;
    for (int round = 0; round < 3; ++round)
    {
        std::vector<std::future<std::thread::id>> ids;
        for (int i = 0; i < 4; ++i)
            ids.push_back(workers.Run(
                []
                {
                    // The pause keeps a thread busy, giving the other one a chance to take some of
                    // the items.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    return std::this_thread::get_id();
                }));
        for (auto& id : ids)
            seen.insert(id.get());
    }
    EXPECT_LE(seen.size(), 2u);
    EXPECT_FALSE(seen.contains(std::this_thread::get_id()));
    EXPECT_EQ(workers.Run([] { return 6 * 7; }).get(), 42);
    EXPECT_THROW(workers.Run([]() -> int { throw std::runtime_error("no sprite"); }).get(), std::runtime_error);
}

TEST(WorkerThreads, AnEndingPoolFinishesTheWorkHandedToIt)
{
    std::atomic<int> done = 0;
    {
        WorkerThreads workers(3);
        // The futures are dropped, so the loop waits for no item. `done` is declared outside the
        // block because items still write to it while the pool is ending.
        for (int i = 0; i < 12; ++i)
            workers.Run(
                [&done]
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    ++done;
                });
    }
    EXPECT_EQ(done, 12);
}

} // namespace
} // namespace Engine
