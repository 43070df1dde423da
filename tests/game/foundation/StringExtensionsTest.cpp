/*
 * Fixes how text from content turns into numbers, enums, flags and lists. Text that cannot be read
 * gives a fallback instead of an error: zero for numbers, no value for an optional, the zero entry
 * for an enum. Lists apply the same conversion to each piece, so a bad piece becomes a fallback
 * and the positions of the others hold.
 */
#include "game/foundation/StringExtensions.h"

#include <array>
#include <clocale>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Utility::Extensions;

namespace
{
// Colours as the content names them; 0 is the fallback of every enum.
enum class BlockColor
{
    Colorless = 0,
    Red = 1,
    Blue = 2,
    Cyan = 3,
    // The values have a gap at 4, so a position in the entry list cannot stand in for the value.
    Purple = 5
};
// The unnamed parameter only selects the overload for this enum; the names in the array are the
// ones that text is matched against.
constexpr auto EnumEntries(BlockColor)
{
    using E = Utility::EnumEntry<BlockColor>;
    return std::array{E{BlockColor::Colorless, "Colorless"}, E{BlockColor::Red, "Red"},
                      E{BlockColor::Blue, "Blue"}, E{BlockColor::Cyan, "Cyan"},
                      E{BlockColor::Purple, "Purple"}};
}
} // namespace

TEST(StringExtensionsTest, IntegerAcceptsBlanksAndOneSignOnly)
{
    // Blanks around the number pass, but not between sign and digits. 2147483648 is one above the
    // largest int and gives 0 rather than wrapping. The smallest int is spelled -2147483647 - 1
    // because 2147483648 alone does not fit an int before the minus applies.
    struct Case
    {
        const char* text;
        int expected;
    } cases[] = {{" 42 ", 42},
                 {"+7", 7},
                 {"-13", -13},
                 {"4.2", 0},
                 {"1,000", 0},
                 {"", 0},
                 {"2147483647", 2147483647},
                 {"2147483648", 0},
                 {"-2147483648", -2147483647 - 1},
                 {"- 5", 0},
                 {"5-", 0},
                 {"0x10", 0},
                 {"1e3", 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ToPrimitive<int>(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(StringExtensionsTest, OptionalIntegerHasNoValueForEmptyOrUnreadableText)
{
    EXPECT_EQ(ToPrimitive<std::optional<int>>(""), std::nullopt);
    EXPECT_EQ(ToPrimitive<std::optional<int>>("x"), std::nullopt);
    EXPECT_EQ(ToPrimitive<std::optional<int>>("2.5"), std::nullopt);
    // A readable zero is a value, which sets it apart from the three cases above.
    EXPECT_EQ(ToPrimitive<std::optional<int>>(" 0"), 0);
}

TEST(StringExtensionsTest, FloatPrimitiveReadsPointDecimalsGroupsAndExponents)
{
    EXPECT_FLOAT_EQ(ToPrimitive<float>("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(ToPrimitive<float>("1e3"), 1000.0f);
    // Commas count as group marks and are skipped, so "1,000.5" reads as 1000.5.
    EXPECT_FLOAT_EQ(ToPrimitive<float>("1,000.5"), 1000.5f);
    EXPECT_FLOAT_EQ(ToPrimitive<float>(" -.25 "), -0.25f);
    EXPECT_FLOAT_EQ(ToPrimitive<float>("(2.5)"), 0.0f); // parentheses only in the permissive style
    EXPECT_FLOAT_EQ(ToPrimitive<float>("2.5-"), 0.0f);
    EXPECT_FLOAT_EQ(ToPrimitive<float>("1e"), 0.0f);
    EXPECT_FLOAT_EQ(ToPrimitive<float>("1e40"), 0.0f); // beyond a float
    EXPECT_FLOAT_EQ(ToPrimitive<float>("."), 0.0f);
    EXPECT_EQ(ToPrimitive<std::string>("a b"), "a b");
}

TEST(StringExtensionsTest, ToFloatTakesEveryStyleThenTheCommaMark)
{
    // Parentheses or a trailing minus make the number negative. A comma is a group mark even in
    // "1,5", which gives 15, but after the decimal point it makes the text unreadable. The
    // currency sign's bytes stand in a literal of their own because the hex escape would otherwise
    // take in the digit 3.
    struct Case
    {
        const char* text;
        float expected;
    } cases[] = {{"(2.5)", -2.5f},
                 {"2.5-", -2.5f},
                 {" 35 ", 35.0f},
                 {"\xC2\xA4"
                  "3.5",
                  3.5f},
                 {"1,5", 15.0f},
                 {"1.5,2", 0.0f},
                 {"abc", 0.0f},
                 {"", 0.0f},
                 {"(2.5", 0.0f},
                 {"1.2.3", 0.0f}};
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(ToFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(StringExtensionsTest, NumbersDoNotFollowTheLocale)
{
    // A locale with a decimal comma, when the machine has one, must not change any result.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since the next setlocale call may overwrite the text behind the pointer.
    std::string saved = previous ? previous : "C";
    // On a machine without this locale the call fails and changes nothing, and the checks still
    // run.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_FLOAT_EQ(ToPrimitive<float>("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(ToFloat("0.35"), 0.35f);
    EXPECT_EQ(ToEnum<BlockColor>("RED"), BlockColor::Red);
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(StringExtensionsTest, EnumMatchesNamesIgnoringCaseButNotBlanks)
{
    EXPECT_EQ(ToEnum<BlockColor>("red"), BlockColor::Red);
    EXPECT_EQ(ToEnum<BlockColor>("PURPLE"), BlockColor::Purple);
    EXPECT_EQ(ToEnum<BlockColor>(" Red"), BlockColor::Colorless);
    EXPECT_EQ(ToEnum<BlockColor>("joker"), BlockColor::Colorless);
    // A number is not taken as an enum value: "1" does not give Red.
    EXPECT_EQ(ToEnum<BlockColor>("1"), BlockColor::Colorless);
    EXPECT_EQ(ToEnumSilent<BlockColor>("cyan"), BlockColor::Cyan);
}

TEST(StringExtensionsTest, ListsKeepEveryPieceInOrder)
{
    EXPECT_EQ(ToList<int>("1;;3", ';'), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(ToList<std::string>("a;;b", ';'), (std::vector<std::string>{"a", "", "b"}));
    // One separator makes two empty pieces, while empty text makes no pieces at all.
    EXPECT_EQ(ToList<std::string>(";", ';'), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(ToList<int>("", ';').empty());
    EXPECT_EQ(ToEnumList<BlockColor>("Red;x;blue", ';'),
              (std::vector<BlockColor>{BlockColor::Red, BlockColor::Colorless, BlockColor::Blue}));
}

TEST(StringExtensionsTest, FlagIsTrueOnlyForOne)
{
    EXPECT_TRUE(ToBool("1"));
    EXPECT_FALSE(ToBool("true"));
    EXPECT_FALSE(ToBool("01"));
    EXPECT_FALSE(ToBool(""));
    EXPECT_TRUE(IsEmptyOrEqual("", "x"));
    EXPECT_FALSE(IsEmptyOrEqual("y", "x"));
}
