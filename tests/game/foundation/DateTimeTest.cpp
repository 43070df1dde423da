/*
 * Exercises calendar arithmetic, the month/day/year text form and the JSON shapes built on both.
 * Text goes through DateTime::Parse and back through ToString, while saved values go through
 * RecordJson and the SerializableDateTime wrapper. The wrapper stores text to the second and
 * Duration stores ticks, so a saved date loses its milliseconds.
 */
#include "game/foundation/DateTime.h"

#include "game/foundation/Duration.h"
#include "game/foundation/RecordJson.h"
#include "game/foundation/SerializableDateTime.h"

#include <gtest/gtest.h>

using Utility::DateTime;
using Utility::TimeSpan;
using Utility::Serialization::RecordJson;
using Utility::Serialization::DateTime::SerializableDateTime;

TEST(DateTimeTest, CalendarFieldsAndArithmetic)
{
    DateTime t(2024, 2, 29, 23, 59, 58, 500);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Millisecond(), 500);
    // Adding 2 s to 23:59:58.500 gives 00:00:00.500 on 1 March; the text form drops the half
    // second.
    EXPECT_EQ(t.AddSeconds(2).ToString(), "03/01/2024 00:00:00");
    // 29 February has no match in 2025, so the day is clamped to 28 instead of spilling into
    // March.
    EXPECT_EQ(t.AddYears(1).ToString(), "02/28/2025 23:59:58");
    EXPECT_EQ(DateTime(2026, 1, 31).AddMonths(1).ToString(), "02/28/2026 00:00:00");
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);
    EXPECT_EQ(DateTime(2026, 12, 26).DayOfWeek(), 6);
    // Day arithmetic past either end of the range saturates at MaxValue or MinValue, whereas an
    // impossible date given to the constructor throws.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddDays(5), DateTime::MaxValue());
    EXPECT_EQ(DateTime().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTimeTest, TextShapeAndParsing)
{
    // Month, day and hour may have one digit, but a five-digit year, a sign, a trailing space,
    // hour 24 or absent seconds make Parse return an empty result.
    struct Case
    {
        const char* text;
        const char* readsAs; // null: rejected
    };
    const Case cases[] = {
        {"12/18/2026 09:04:28", "12/18/2026 09:04:28"},
        {"1/2/0999 3:04:05", "01/02/0999 03:04:05"},
        {"01/01/0001 00:00:00", "01/01/0001 00:00:00"},
        {"12/31/9999 23:59:59", "12/31/9999 23:59:59"},
        {"02/29/2024 00:00:00", "02/29/2024 00:00:00"},
        {"02/29/2023 00:00:00", nullptr},
        {"13/01/2026 00:00:00", nullptr},
        {"12/18/2026 24:00:00", nullptr},
        {"12/18/2026 09:04", nullptr},
        {"12/18/2026 09:04:28 ", nullptr},
        {"12-18-2026 09:04:28", nullptr},
        {"12/18/0000 09:04:28", nullptr},
        {"12/18/12026 09:04:28", nullptr},
        {"+1/18/2026 09:04:28", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        auto parsed = DateTime::Parse(c.text);
        if (c.readsAs)
        {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(parsed->ToString(), c.readsAs);
        }
        else
        {
            EXPECT_FALSE(parsed) << c.text;
        }
    }
}

TEST(DateTimeTest, SavedShapeTruncatesToTheSecond)
{
    SerializableDateTime wrapper(DateTime(2026, 12, 18, 9, 4, 28, 750));
    std::string text = RecordJson::Write(wrapper);
    EXPECT_EQ(text, R"({"sv":"12/18/2026 09:04:28"})");
    auto back = RecordJson::Read<SerializableDateTime>(text);
    EXPECT_EQ(back.Value(), DateTime(2026, 12, 18, 9, 4, 28));
    EXPECT_EQ(RecordJson::Write(*std::make_unique<SerializableDateTime>(DateTime(999, 3, 4))),
              R"({"sv":"03/04/0999 00:00:00"})");
}

TEST(DateTimeTest, WrapperEqualityAndAbsentWrappers)
{
    std::optional<SerializableDateTime> none;
    // An empty optional compares equal to MinValue, so an absent date and the earliest date count
    // as the same.
    EXPECT_TRUE(none == DateTime::MinValue());
    EXPECT_FALSE(none == DateTime(2000, 1, 1));
    SerializableDateTime a(DateTime(2000, 1, 1)), b(DateTime(2000, 1, 1));
    EXPECT_EQ(a, b);
    EXPECT_FALSE(std::optional<SerializableDateTime>(a) == std::nullopt);
    EXPECT_EQ(SerializableDateTime::ToOptional(SerializableDateTime::From(std::nullopt)), std::nullopt);
}

TEST(DateTimeTest, DurationSavesTicks)
{
    // 1 h 30 min is 5,400 s, and at 10,000,000 ticks a second that is 54,000,000,000.
    QOV::Duration d(1, 30, 0);
    EXPECT_EQ(d.TotalMinutes(), 90);
    EXPECT_EQ(RecordJson::Write(d), R"({"ticks":54000000000})");
    EXPECT_EQ(RecordJson::Read<QOV::Duration>(R"({"ticks":600000000})").GetTimeSpan(), TimeSpan(0, 1, 0));
    EXPECT_EQ(TimeSpan(-1, -2, 0, 0).ToString(), "-1.02:00:00");
}
