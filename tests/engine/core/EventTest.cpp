#include "engine/core/Event.h"

#include "engine/core/ApplicationEvents.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

TEST(EventTest, HandlersRunInOrderAndChangesDuringARaiseApplyToTheNextOne)
{
    Event<int> event;
    std::vector<int> log;
    SubscriptionId second = 0;
    event.Subscribe(
        [&](int v)
        {
            log.push_back(v);
            event.Unsubscribe(second);
            event.Subscribe([&](int w) { log.push_back(100 + w); });
        });
    second = event.Subscribe([&](int v) { log.push_back(10 + v); });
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
    ApplicationEvents::Paused().Unsubscribe(id);
    ApplicationEvents::Paused().Raise(true);
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}
