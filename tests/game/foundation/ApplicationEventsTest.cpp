/*
 * Follows application notices from the engine's events through the game's own events to
 * subscribers, and checks routines that run once per frame. Both rely on objects that live with
 * the runtime, so the fixture builds a new one for each test. Singletons are cleared before the
 * runtime exists and again after it is gone, which keeps state from leaking between tests.
 */
#include "engine/core/ApplicationEvents.h"

#include "engine/core/Waits.h"
#include "engine/scene/Runtime.h"
#include "game/foundation/ApplicationEvents.h"
#include "game/foundation/RoutineRunner.h"
#include "game/foundation/Singletons.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
class ApplicationEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utility::Singletons::ResetForTests();
        runtime = std::make_unique<Engine::Runtime>();
    }
    void TearDown() override
    {
        // The runtime goes first, so that whatever its teardown still touches is cleared by the
        // reset that follows.
        runtime.reset();
        Utility::Singletons::ResetForTests();
    }

    std::unique_ptr<Engine::Runtime> runtime;
};
} // namespace

TEST_F(ApplicationEventsTest, PlatformNoticesReachTheSubscribersUntilTheBroadcasterGoes)
{
    std::vector<std::string> seen;
    // The handlers write to a local vector by reference, so the returned handles are kept to
    // unsubscribe before it goes out of scope.
    auto paused = QOV::ApplicationEvents::ApplicationPaused().Subscribe(
        [&](bool value) { seen.push_back(value ? "paused" : "resumed"); });
    auto focused = QOV::ApplicationEvents::ApplicationFocused().Subscribe(
        [&](bool value) { seen.push_back(value ? "focus" : "blur"); });
    auto quit = QOV::ApplicationEvents::ApplicationQuit().Subscribe([&] { seen.push_back("quit"); });

    Engine::ApplicationEvents::Paused().Raise(true);
    Engine::ApplicationEvents::Paused().Raise(false);
    Engine::ApplicationEvents::Focused().Raise(false);
    Engine::ApplicationEvents::Quit().Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"paused", "resumed", "blur", "quit"}));

    runtime.reset(); // the broadcaster goes with the runtime and passes nothing on any more
    Engine::ApplicationEvents::Paused().Raise(true);
    EXPECT_EQ(seen.size(), 4u);
    QOV::ApplicationEvents::ApplicationPaused().Unsubscribe(paused);
    QOV::ApplicationEvents::ApplicationFocused().Unsubscribe(focused);
    QOV::ApplicationEvents::ApplicationQuit().Unsubscribe(quit);
}

TEST_F(ApplicationEventsTest, RoutinesRunOncePerFrameUntilStopped)
{
    int ticks = 0;
    auto handle = QOV::RoutineRunner::StartRoutine(
        [&ticks](Engine::CancellationToken token) -> Engine::Task<>
        {
            for (;;)
            {
                // The wait comes before the count, so starting the routine adds nothing and three
                // frames give exactly 3. The loop has no exit of its own: stopping works through
                // the token.
                co_await Engine::NextFrame(token);
                ++ticks;
            }
        });
    ASSERT_NE(handle, 0u);
    runtime->StepFrames(3, 1.0 / 60.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(QOV::RoutineRunner::IsRunning(handle));
    QOV::RoutineRunner::StopRoutine(handle);
    runtime->StepFrames(3, 1.0 / 60.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(QOV::RoutineRunner::IsRunning(handle));
}
