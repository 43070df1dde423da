/*
 * Checks that RunAside runs work on another thread, hands its result or exception back through a
 * future, and lets the new thread use the same processors as its maker. The work reads its own
 * affinity mask, which is compared with the maker's.
 */
#include "engine/core/ThreadAside.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <stdexcept>
#include <thread>

namespace Engine
{
namespace
{

cpu_set_t Allowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(pthread_self(), sizeof set, &set);
    return set;
}

TEST(ThreadAside, RunsOnAThreadOfItsOwnThatMayGoWhereverItsMakerMay)
{
    const cpu_set_t maker = Allowed();
    auto seen = RunAside([] { return std::make_pair(std::this_thread::get_id(), Allowed()); }).get();
    EXPECT_NE(seen.first, std::this_thread::get_id());
    EXPECT_TRUE(CPU_EQUAL(&seen.second, &maker));
}

TEST(ThreadAside, WhatTheWorkThrowsReachesTheWaiter)
{
    auto failed = RunAside([]() -> int { throw std::runtime_error("unreadable"); });
    EXPECT_THROW(failed.get(), std::runtime_error);
}

TEST(ThreadAside, AMakerHeldToOneProcessorStillStartsIt)
{
    // Nowhere else to start: the thread starts beside its maker, on the same one processor.
    const cpu_set_t before = Allowed();
    cpu_set_t one;
    CPU_ZERO(&one);
    // The processor in use at this moment is one the thread may run on, so narrowing the mask to
    // it is possible.
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    auto seen = RunAside([] { return Allowed(); }).get();
    // The mask belongs to the thread that runs the tests and would bind later ones too.
    pthread_setaffinity_np(pthread_self(), sizeof before, &before);
    EXPECT_TRUE(CPU_EQUAL(&seen, &one));
}

} // namespace
} // namespace Engine
