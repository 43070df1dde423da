/*
 * Checks the order in which an event calls its handlers, what becomes of changes made during a
 * raise, and how subscriptions end by id, by Clear or through a scoped handle. Handlers append to
 * a local log that is compared as a whole, so a missing, extra or misplaced call fails the test.
 */
#include "engine/core/Event.h"

#include "engine/core/ApplicationEvents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The name and the number, appended (g++ 12 at -O3 takes "a" + ... for an overlapping copy).
std::string Named(const char* name, int v)
{
    std::string text = name;
    text += std::to_string(v);
    return text;
}
} // namespace

using namespace Engine;

TEST(EventTest, HandlersRunInOrderAndChangesDuringARaiseApplyToTheNextOne)
{
    Event<int> event;
    std::vector<int> log;
    // Declared before the first handler, which captures it by reference and reads it only when the
    // event is raised, after the id has been assigned.
    SubscriptionId second = 0;
    event.Subscribe(
        [&](int v)
        {
            log.push_back(v);
            event.Unsubscribe(second);
            event.Subscribe([&](int w) { log.push_back(100 + w); });
        });
    second = event.Subscribe([&](int v) { log.push_back(10 + v); });
    // The raise keeps to the handlers it began with: the removed one still logs 11, and the one
    // just added, which would log 101, is not called yet.
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{1, 11}));
    event.Clear();
    event.Raise(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, ApplicationEventsReachTheirSubscribers)
{
    std::vector<bool> paused;
    SubscriptionId id = ApplicationEvents::Paused().Subscribe([&](bool p) { paused.push_back(p); });
    ApplicationEvents::Paused().Raise(true);
    ApplicationEvents::Paused().Raise(false);
    // The handler refers to a local vector, so it must be gone before the test returns.
    ApplicationEvents::Paused().Unsubscribe(id);
    ApplicationEvents::Paused().Raise(true);
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}

TEST(EventTest, AScopedSubscriptionEndsWhenResetMovedOverOrDestroyed)
{
    Engine::Event<int> event;
    std::vector<std::string> calls;
    {
        Engine::ScopedSubscription first =
            event.SubscribeScoped([&](int v) { calls.push_back(Named("a", v)); });
        Engine::ScopedSubscription moved = std::move(first);
        EXPECT_FALSE(first);
        event.Raise(1);
        // Assigning over a live handle ends its old subscription, so raise 2 reaches only "b".
        moved = event.SubscribeScoped([&](int v) { calls.push_back(Named("b", v)); });
        event.Raise(2);
        moved.Reset();
        EXPECT_FALSE(moved);
        event.Raise(3);
        moved = event.SubscribeScoped([&](int v) { calls.push_back(Named("c", v)); });
        event.Raise(4);
    }
    event.Raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b2", "c4"}));
    EXPECT_FALSE(event.HasSubscribers());
}
