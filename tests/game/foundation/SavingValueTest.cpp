#include "engine/core/Frame.h"
#include "engine/core/UnobservedErrors.h"
#include "game/foundation/BufferedEvent.h"
#include "game/foundation/SavingValue.h"
#include "support/MemoryPrefs.h"

#include <gtest/gtest.h>

using Utility::BufferedEvent;
using Utility::DateTime;
using Utility::PrefsManager;
using Utility::SavingValue;

TEST(SavingValueTest, BoolReadsTrueOnlyForTheTextOne)
{
    TestSupport::ScopedMemoryPrefs prefs;
    SavingValue::Bool value("flag", true);
    EXPECT_TRUE(value.Value());
    for (const char* stored : {"0", "true", "", "1 "})
    {
        PrefsManager::SetString("flag", stored);
        EXPECT_FALSE(value.Value()) << '"' << stored << '"';
    }
    PrefsManager::SetInt("flag", 1); // another type reads as absent
    EXPECT_TRUE(value.Value());
}

TEST(SavingValueTest, WritesInOneFrameFlushOnceInTheLateUpdate)
{
    TestSupport::ScopedMemoryPrefs prefs;
    SavingValue::Int count("count", 3);
    SavingValue::String name("name", "x");
    SavingValue::Timestamp when("when", DateTime(2000, 1, 1));
    EXPECT_EQ(count.Value(), 3);
    EXPECT_EQ(when.Value(), DateTime(2000, 1, 1));

    Engine::FrameLoop loop;
    count.SetValue(0);
    name.SetValue("");
    when.SetValue(DateTime(2026, 12, 18, 9, 4, 28, 750));
    EXPECT_EQ(prefs->saves, 0);
    loop.Step(1.0 / 60);
    EXPECT_EQ(prefs->saves, 1);
    loop.Step(1.0 / 60);
    EXPECT_EQ(prefs->saves, 1);

    EXPECT_FALSE(count.IsPositive());
    EXPECT_FALSE(name.IsSet());
    EXPECT_EQ(when.Value(), DateTime(2026, 12, 18, 9, 4, 28));
    PrefsManager::SetString("when", "garbage");
    EXPECT_EQ(when.Value(), DateTime(2000, 1, 1));
}

TEST(BufferedEventTest, RunsOncePerFrameAndAThrowingActionIsReportedNotRetried)
{
    TestSupport::ScopedMemoryPrefs prefs;
    Engine::FrameLoop loop;
    int runs = 0;
    auto notice = BufferedEvent::Create("Counter", [&] { ++runs; });
    notice->ScheduleCall();
    notice->ScheduleCall();
    loop.Step(1.0 / 60);
    EXPECT_EQ(runs, 1);

    Engine::UnobservedErrors::Capture errors;
    int attempts = 0;
    auto failing = BufferedEvent::Create("Failing", [&] {
        ++attempts;
        throw std::runtime_error("boom");
    });
    failing->ScheduleCall();
    loop.Step(1.0 / 60);
    loop.Step(1.0 / 60);
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(failing->IsScheduled());
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"[BufferedEvent:Failing]: boom"}));
}
