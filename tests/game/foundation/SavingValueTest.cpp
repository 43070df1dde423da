#include "game/foundation/BufferedEvent.h"
#include "game/foundation/PlatformLog.h"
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

    count.SetValue(0);
    name.SetValue("");
    when.SetValue(DateTime(2026, 12, 18, 9, 4, 28, 750));
    EXPECT_EQ(prefs->saves, 0);
    BufferedEvent::LateUpdateAll();
    EXPECT_EQ(prefs->saves, 1);
    BufferedEvent::LateUpdateAll();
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
    int runs = 0;
    auto notice = BufferedEvent::Create("Counter", [&] { ++runs; });
    notice->ScheduleCall();
    notice->ScheduleCall();
    BufferedEvent::LateUpdateAll();
    EXPECT_EQ(runs, 1);

    std::vector<std::string> lines;
    auto previous = Utility::Logs::PlatformLog::SetSink(
        [&](Utility::Logs::LogType, std::string_view line) { lines.emplace_back(line); });
    int attempts = 0;
    auto failing = BufferedEvent::Create("Failing", [&] {
        ++attempts;
        throw std::runtime_error("boom");
    });
    failing->ScheduleCall();
    BufferedEvent::LateUpdateAll();
    BufferedEvent::LateUpdateAll();
    Utility::Logs::PlatformLog::SetSink(previous);
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(failing->IsScheduled());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[BufferedEvent:Failing]: boom");
}
