/*
 * Pins the exact display texts for quantities, durations, numerals and colours, and the end points
 * of the easing curves. The tables concentrate on thresholds, where rounding or a change of unit
 * alters the text.
 */
#include "game/foundation/FormatHelper.h"

#include "game/foundation/Easings.h"

#include <gtest/gtest.h>
#include <limits>

using Utility::General::Easings;
using Utility::General::FormatHelper;

TEST(FormatHelperTest, LargeQuantity)
{
    struct Case
    {
        int32_t quantity;
        int decimals;
        const char* text;
    };
    // Values below 10,000, negative ones included, are grouped with commas instead of shortened.
    // The decimals are an upper limit, as trailing zeros are dropped. Rounding can move a value up
    // a unit: 999,999 with 0 decimals would be 1000 K and becomes 1 M, while 3 decimals keep
    // 999.999 K.
    const Case cases[] = {
        {9999, 0, "9,999"},
        {-50000, 2, "-50,000"},
        {0, 3, "0"},
        {10000, 0, "10 K"},
        {12345, 1, "12.3 K"},
        {12345, 3, "12.345 K"},
        {1500000, 2, "1.5 M"},
        {999999, 0, "1 M"},
        {999499, 0, "999 K"},
        {999999, 3, "999.999 K"},
        {std::numeric_limits<int32_t>::max(), 2, "2.15 B"},
        {12345, 9, "12.345 K"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FormatHelper::LargeQuantity(c.quantity, c.decimals), c.text)
            << c.quantity << "/" << c.decimals;
    }
}

TEST(FormatHelperTest, TimesNumeralsAndColours)
{
    struct Case
    {
        int32_t seconds;
        const char* minimal;
        const char* full;
    };
    // The minimal form keeps whole units and drops the rest: 90,000 s is 25 hours, shown as 1 D,
    // while the full form lets hours run past 24.
    const Case cases[] = {
        {0, "0:00", "0:00"},        {59, "0:59", "0:59"},        {3599, "59:59", "59:59"},
        {3600, "1 H", "1:00:00"},   {86399, "23 H", "23:59:59"}, {86400, "1 D", "24:00:00"},
        {90000, "1 D", "25:00:00"}, {-5, "0:-05", "0:-05"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FormatHelper::FormatTimeMinimal(c.seconds), c.minimal) << c.seconds;
        EXPECT_EQ(FormatHelper::FormatTimeFull(c.seconds), c.full) << c.seconds;
    }
    EXPECT_EQ(FormatHelper::FormatToRomanNumeral(4), "IV");
    EXPECT_EQ(FormatHelper::FormatToRomanNumeral(9), "IX");
    EXPECT_EQ(FormatHelper::FormatToRomanNumeral(10), "X");
    // Zero and negative numbers give the same text as 10.
    EXPECT_EQ(FormatHelper::FormatToRomanNumeral(0), "X");
    EXPECT_EQ(FormatHelper::FormatToRomanNumeral(-3), "X");
    EXPECT_EQ(FormatHelper::ColorToHex(1, 0, 0), "FF0000");
    // Channels are clamped to 0..1 and then truncated: 0.5 * 255 = 127.5 gives 7F, 1.5 gives FF
    // and -1 gives 00.
    EXPECT_EQ(FormatHelper::ColorToHex(0.5f, 1.5f, -1), "7FFF00");
}

TEST(FormatHelperTest, EasingsMeetTheirEnds)
{
    for (float x : {0.0f, 1.0f})
    {
        EXPECT_NEAR(Easings::EaseOutBack(x), x, 1e-6);
        EXPECT_NEAR(Easings::EaseInOutSine(x), x, 1e-6);
        EXPECT_NEAR(Easings::EaseInOutQuint(x), x, 1e-6);
        EXPECT_NEAR(Easings::EaseOutBack(static_cast<double>(x)), x, 1e-6);
    }
    // This curve overshoots its target before settling, so callers must accept values above 1.
    EXPECT_GT(Easings::EaseOutBack(0.7f), 1.0f);
    EXPECT_FLOAT_EQ(Easings::EaseInOutQuint(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easings::EaseInOutSine(0.5f), 0.5f);
    // Each piece of the bounce meets the next at 1, and the curve ends at 1.
    for (float t : {1.0f, 2.0f, 2.5f})
    {
        EXPECT_NEAR(Easings::EaseOutBounce(t / 2.75f, 1, 1, 0), 1.0f, 1e-5) << t;
    }
    EXPECT_NEAR(Easings::EaseOutBounce(1, 1, 1, 0), 1.0f, 1e-6);
    // 0.5 * 2.75 = 1.375 lies in the second piece, so the value is 1 + 0.015625 - 0.25 = 0.765625.
    EXPECT_NEAR(Easings::EaseOutBounce(0.5f, 1, 1, 0), 1 + ((1.375f - 1.5f) * (1.375f - 1.5f) - 0.25f), 1e-6);
}
