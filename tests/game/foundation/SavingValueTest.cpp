/*
 * Runs saved values and buffered events against in-memory preferences and a runtime that is
 * stepped by hand. Setting a value does not save at once: the save count rises only when the
 * runtime steps, so each test decides when a frame ends. Buffered events follow the same cycle, in
 * which a call is scheduled, the next step runs it and later steps stay idle.
 */
#include "game/foundation/SavingValue.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/scene/Runtime.h"
#include "game/foundation/BufferedEvent.h"
#include "game/foundation/Singletons.h"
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
    // The key exists from here on, so the default of true no longer applies, and even "1 " with
    // its trailing blank counts as false.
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

    Engine::Runtime runtime;
    Utility::Singletons::ResetForTests();
    count.SetValue(0);
    name.SetValue("");
    // The last part, 750, does not survive storing: the value read back below ends at 28 seconds.
    when.SetValue(DateTime(2026, 12, 18, 9, 4, 28, 750));
    EXPECT_EQ(prefs->saves, 0);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(prefs->saves, 1);
    // Nothing was written since the last step, so the count has to stay at 1.
    runtime.Step(1.0 / 60);
    EXPECT_EQ(prefs->saves, 1);
    // A write in a frame's update step is flushed in the same frame.
    runtime.Loop().AddHook(Engine::FrameStage::Update, [&] { count.SetValue(0); });
    runtime.Step(1.0 / 60);
    EXPECT_EQ(prefs->saves, 2);

    EXPECT_FALSE(count.IsPositive());
    EXPECT_FALSE(name.IsSet());
    EXPECT_EQ(when.Value(), DateTime(2026, 12, 18, 9, 4, 28));
    // Text that cannot be read as a time gives the default from the constructor, not an error.
    PrefsManager::SetString("when", "garbage");
    EXPECT_EQ(when.Value(), DateTime(2000, 1, 1));
}

TEST(BufferedEventTest, RunsOncePerFrameAndAThrowingActionIsReportedNotRetried)
{
    TestSupport::ScopedMemoryPrefs prefs;
    Engine::Runtime runtime;
    Engine::Node& parent = runtime.PersistentScene().AddRoot("Notices");
    int runs = 0;
    auto& notice = BufferedEvent::Create(parent, "Counter", [&] { ++runs; });
    EXPECT_EQ(parent.ChildCount(), 1u);
    runtime.Step(1.0 / 60);
    // Creating the event schedules nothing by itself.
    EXPECT_EQ(runs, 0);
    notice.ScheduleCall();
    // Two requests before one step merge into one run, and the second step shows that the request
    // was used up.
    notice.ScheduleCall();
    runtime.Step(1.0 / 60);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(runs, 1);

    // The capture has to be in place before the failing step, or the report would not land in it.
    Engine::UnobservedErrors::Capture errors;
    int attempts = 0;
    auto& failing = BufferedEvent::Create(parent, "Failing",
                                          [&]
                                          {
                                              ++attempts;
                                              throw std::runtime_error("boom");
                                          });
    failing.ScheduleCall();
    runtime.Step(1.0 / 60);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(failing.IsScheduled());
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"[BufferedEvent:Failing]: boom"}));
}
