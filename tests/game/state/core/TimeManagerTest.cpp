/*
 * Runs timers and the every-second event through frames of a game runtime, with a wall clock that
 * stands still until a test moves it. The fixture gives the time manager a clock that reads `now`,
 * so `Advance` makes timers due and `Frames` lets the update step fire them. `Timer` notes each
 * ended timer by name in `fired`, so tests can check order as well as count. Timers follow `now`,
 * while the every-second event follows the scaled frame clock.
 */
#include "game/state/core/TimeManager.h"

#include "engine/core/UnobservedErrors.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using State::TimeManager;
using Utility::DateTime;
using Utility::TimeSpan;

namespace
{
class TimeManagerTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        // The lambda reads the field on each call, so later changes to `now` are seen without
        // setting the clock again.
        TimeManager::SetClock([this] { return now; });
        clock = TimeManager::Instance();
    }

    void TearDown() override
    {
        // The event is static and a test's handler captures a local by reference, so no
        // subscription may outlive its test.
        TimeManager::EverySecondEvent.Clear();
        GameRuntimeTest::TearDown();
    }

    // Moves the injected wall clock on.
    void Advance(double seconds) { now = now.AddSeconds(seconds); }

    // A negative `endInSeconds` gives a timer that is due as soon as it is created.
    std::shared_ptr<State::Timer> Timer(const std::string& name, double endInSeconds)
    {
        auto timer = clock->CreateTimer(name, now, now.AddSeconds(endInSeconds));
        timer->OnEndEvent.Subscribe([this, name] { fired.push_back(name); });
        return timer;
    }

    DateTime now{2026, 3, 1, 12, 0, 0};
    TimeManager* clock = nullptr;
    std::vector<std::string> fired;
};
} // namespace

TEST_F(TimeManagerTest, TimersFireInEndOrderAndEqualEndsInCreationOrder)
{
    Timer("late", 5);
    Timer("tie-1", 3);
    Timer("tie-2", 3);
    Timer("early", 1);
    Frames(2);
    EXPECT_TRUE(fired.empty());

    // At 3 seconds the ends at 1, 3 and 3 are reached and the one at 5 is not, so a single frame
    // fires three timers.
    Advance(3);
    Frames();
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "tie-1", "tie-2"}));
    EXPECT_EQ(clock->ActiveTimers().size(), 1u);

    Advance(10);
    Frames();
    EXPECT_EQ(fired.back(), "late");
    EXPECT_EQ(fired.size(), 4u);
    Frames(3);
    EXPECT_EQ(fired.size(), 4u); // each timer fires exactly once
}

TEST_F(TimeManagerTest, TimerSpansAndProgress)
{
    auto past = clock->CreateTimer("past", now.AddSeconds(-10), now.AddSeconds(-5));
    EXPECT_TRUE(past->IsDone());
    EXPECT_EQ(past->GetProgress(), 1.0f);
    EXPECT_EQ(past->GetTimeToEnd(), TimeSpan());

    auto same = clock->CreateTimer("same", now, now);
    // With equal start and end the start moves back one millisecond, so the length is not zero and
    // the end stays at `now`.
    EXPECT_EQ(same->Duration(), TimeSpan::FromMilliseconds(1));
    EXPECT_EQ(same->Start(), now.AddMilliseconds(-1));

    // The third argument is a length here, not an end: 30 of 60 seconds have passed, hence 0.5.
    auto half = clock->CreateTimer("half", now.AddSeconds(-30), TimeSpan::FromSeconds(60));
    EXPECT_FLOAT_EQ(half->GetProgress(), 0.5f);
    EXPECT_EQ(half->GetTimeToEnd(), TimeSpan::FromSeconds(30));

    int firedCount = 0;
    past->OnEndEvent.Subscribe([&] { ++firedCount; });
    same->OnEndEvent.Subscribe([&] { ++firedCount; });
    Frames();
    EXPECT_EQ(firedCount, 2); // already due: both fire in the next update step
}

TEST_F(TimeManagerTest, AThrowingHandlerIsReportedAndTheOtherTimersStillFire)
{
    Engine::UnobservedErrors::Capture errors;
    Timer("first", 1);
    // Shares its end with "first" and "after", so creation order puts the throwing handler between
    // them.
    auto broken = clock->CreateTimer("broken", now, now.AddSeconds(1));
    broken->OnEndEvent.Subscribe([] { throw std::runtime_error("handler failed"); });
    Timer("after", 1);
    Timer("later", 2);
    Advance(2);
    Frames();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "after", "later"}));
    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_EQ(errors.Messages()[0], "handler failed");

    // A handler that arms an already due timer sees it fire in the same pass.
    auto chain = Timer("chain", 1);
    chain->OnEndEvent.Subscribe([this] { Timer("chained", -1); });
    Advance(1);
    Frames();
    EXPECT_EQ(fired.back(), "chained");
}

TEST_F(TimeManagerTest, TimeScaleZeroStopsTheEverySecondEventButNotTheWallClockTimers)
{
    int seconds = 0;
    TimeManager::EverySecondEvent.Subscribe([&] { ++seconds; });
    clock->Init();
    EXPECT_EQ(seconds, 1); // raised at once when the clock starts
    Frames(60);
    EXPECT_EQ(seconds, 2);

    runtime->Clock().SetTimeScale(0.0);
    Timer("wall", 30);
    Advance(60);
    // At scale 1 these frames would raise the event again; at 0 only the wall timer fires, as 60
    // seconds passed its end at 30.
    Frames(300);
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(fired, std::vector<std::string>{"wall"});

    runtime->Clock().SetTimeScale(1.0);
    Frames(61);
    EXPECT_EQ(seconds, 3);
}
