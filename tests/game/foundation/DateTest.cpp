/*
 * Checks that a QOV::Date carrying a time of day is saved as one tick count, reads back equal with
 * its hour, minute and day intact, orders by time, and collapses with its equal copy in a hash
 * set.
 */
#include "game/foundation/Date.h"
#include "game/foundation/RecordJson.h"

#include <gtest/gtest.h>

#include <unordered_set>

TEST(DateTest, PersistsAsItsTickCountAndComparesByIt)
{
    QOV::Date date(2026, 12, 24);
    date = date + Utility::TimeSpan(18, 30, 5);
    std::string json = Utility::Serialization::RecordJson::Write(date);
    EXPECT_EQ(json, "{\"ticks\":" + std::to_string(date.Ticks()) + "}");

    auto back = Utility::Serialization::RecordJson::Read<QOV::Date>(json);
    EXPECT_EQ(back, date);
    EXPECT_EQ(back.Hour(), 18);
    EXPECT_EQ(back.Minute(), 30);
    EXPECT_EQ(back.Day(), 24);
    EXPECT_LT(QOV::Date(2026, 1, 1), back);
    EXPECT_EQ(std::unordered_set<QOV::Date>({back, date}).size(), 1u);
}
