/*
 * Checks the formatter for texts with numbered items such as {0,5:N1}, whose results follow .NET
 * composite formatting in the invariant culture. A table pairs each text and its arguments with
 * the expected result or with failure, and one loop runs it. Two smaller tests check that
 * arguments are never read as formats themselves and how many arguments a text needs. Failure is
 * reported by an empty optional and an error text, not by an exception.
 */
#include "game/localization/format/CompositeFormat.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
using QOV::Localization::CompositeFormat;
using QOV::Localization::FormatArg;

struct Case
{
    const char* text;
    // The argument's type matters as well as its value: -1 in hexadecimal gives FFFFFFFF as an int
    // but FF as an int8_t, and D and X refuse a double such as 1.5.
    std::vector<FormatArg> args;
    const char* expected; // nullptr: the format fails
};

// Quotes the format text for failure messages, so that empty or blank parts of it can be seen.
std::string Describe(const Case& c)
{
    return std::string("\"") + c.text + "\"";
}

TEST(CompositeFormatTest, FormatsTheTableOfCases)
{
    // Halves round away from zero on the decimal digits, so 2.675 gives 2.68 although the stored
    // double lies slightly below it. A result that rounds to zero loses its sign: -0.4 gives "0",
    // and -0.2 takes the third section of "0;(0);zero". A comma at the end of the digits divides
    // by 1000, so 1234567 becomes 1235. Alignment counts characters, not bytes: three letters
    // stored in five bytes get one space in a width of 4.
    const std::vector<Case> cases = {
        // Items, braces and alignment.
        {"plain", {}, "plain"},
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1}{0}{1}", {"x", "y"}, "yxy"},
        {"{{0}} is {0}", {"v"}, "{0} is v"},
        {"}}{{", {}, "}{"},
        {"[{0,5}]", {"ab"}, "[   ab]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0 , 4 :N0}]", {1234}, "[1,234]"},
        {"[{0,3}]", {"abcdef"}, "[abcdef]"},
        {"[{0,4}]", {"\xC3\xA9t\xC3\xA9"}, "[ \xC3\xA9t\xC3\xA9]"},
        {"{0:N1}", {"text"}, "text"},
        {"{0}", {true}, "True"},
        // Standard numeric formats, invariant culture.
        {"{0:N}", {1234.5}, "1,234.50"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N1}", {1.25}, "1.3"},
        {"{0:N1}", {-1.25}, "-1.3"},
        {"{0:N1}", {0.05}, "0.1"},
        {"{0:N2}", {2.675}, "2.68"},
        {"{0:N0}", {-0.4}, "0"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:N0}", {1.5f}, "2"},
        {"{0:n0}", {-1234567890123LL}, "-1,234,567,890,123"},
        {"{0:f1}", {3.14159}, "3.1"},
        {"{0:f2}", {0.125}, "0.13"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F2}", {7}, "7.00"},
        {"{0:f1}", {0.1f}, "0.1"},
        {"{0:D3}", {7}, "007"},
        {"{0:D}", {-42}, "-42"},
        {"{0:X2}", {10}, "0A"},
        {"{0:x}", {255}, "ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {static_cast<int8_t>(-1)}, "FF"},
        {"{0:P1}", {0.256}, "25.6 %"},
        {"{0:P0}", {-0.5}, "-50 %"},
        {"{0:E2}", {12345.0}, "1.23E+004"},
        {"{0:e}", {0.0}, "0.000000e+000"},
        {"{0:C}",
         {-3.5},
         "(\xC2\xA4"
         "3.50)"},
        {"{0:G3}", {12345}, "1.23E+04"},
        {"{0:G}", {0.0001}, "0.0001"},
        // Default texts of numbers.
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1.0}, "1"},
        {"{0}", {-0.0}, "0"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        // Custom numeric patterns.
        {"{0:00}", {5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:0.#}", {1.25}, "1.3"},
        {"{0:0.#}", {1.0}, "1"},
        {"{0:0.#}", {0.04}, "0"},
        {"{0:0.0}", {2}, "2.0"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:#}", {0}, ""},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,##0.00}", {-1234.567}, "-1,234.57"},
        {"{0:0,}", {1234567}, "1235"},
        {"{0:0.0%}", {0.123}, "12.3%"},
        {"{0:00:00}", {930}, "09:30"},
        {"{0:+0;-0;zero}", {5}, "+5"},
        {"{0:+0;-0;zero}", {-5}, "-5"},
        {"{0:+0;-0;zero}", {0}, "zero"},
        {"{0:0;(0);zero}", {-0.2}, "zero"},
        {"{0:'#'0}", {7}, "#7"},
        {"{0:\\#0}", {7}, "#7"},
        {"{0:0.00E+00}", {12345}, "1.23E+04"},
        {"{0:0.0E0}", {0.00125}, "1.3E-3"},
        {"{0:x0}", {3}, "3"},
        {"{0:#' pts'}", {7}, "7 pts"},
        // Malformed texts and failed items.
        {"{", {}, nullptr},
        {"}", {}, nullptr},
        {"{0", {"a"}, nullptr},
        {"{a}", {"a"}, nullptr},
        {"{ 0}", {"a"}, nullptr},
        {"{-1}", {"a"}, nullptr},
        {"{0,}", {"a"}, nullptr},
        {"{0,-}", {"a"}, nullptr},
        {"{0:N0", {1}, nullptr},
        {"{0:{}", {1}, nullptr},
        {"{1}", {"a"}, nullptr},
        {"{0} {1}", {"a"}, nullptr},
        {"{0}", {}, nullptr},
        {"{1000000}", {"a"}, nullptr},
        {"{0,1000000}", {"a"}, nullptr},
        {"{0:D2}", {1.5}, nullptr},
        {"{0:X}", {1.5}, nullptr},
        {"{0:Q}", {1}, nullptr},
    };
    for (const auto& c : cases)
    {
        std::string error;
        // The span only views the row's arguments, which stay alive for the whole loop.
        auto result = CompositeFormat::Format(c.text, std::span<const FormatArg>(c.args), error);
        if (c.expected)
        {
            // An ASSERT, because the next line dereferences the result, which is not allowed when
            // it is empty. It ends the test at that row, while the other checks let the loop go
            // on.
            ASSERT_TRUE(result.has_value()) << Describe(c) << ": " << error;
            EXPECT_EQ(*result, c.expected) << Describe(c);
        }
        else
        {
            EXPECT_FALSE(result.has_value()) << Describe(c) << " gave \"" << result.value_or("") << "\"";
            // A failure must come with a reason, since callers put this text into their warnings.
            EXPECT_FALSE(error.empty()) << Describe(c);
        }
    }
}

// Items are replaced in a single pass, so the {1} brought in by the first argument is not expanded
// again. A numeric format such as N2 has no effect on a text argument.
TEST(CompositeFormatTest, TextArgumentsAreNeverReadAsFormats)
{
    std::string error;
    auto result = CompositeFormat::Format("{0} {1:N2}", std::vector<std::string>{"{1}%s%n", "{0:N0}"}, error);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, "{1}%s%n {0:N0}");
}

// The count is the highest index plus one, not the number of items: {0} and {2:N1} are two items
// but need 3 arguments. Escaped braces count for nothing, and a malformed text gives nullopt,
// which keeps it apart from a valid text that needs 0.
TEST(CompositeFormatTest, CountsTheArgumentsATextNeeds)
{
    EXPECT_EQ(CompositeFormat::RequiredArgumentCount("none {{0}}"), 0);
    EXPECT_EQ(CompositeFormat::RequiredArgumentCount("{0} and {2:N1}"), 3);
    EXPECT_EQ(CompositeFormat::RequiredArgumentCount("{0"), std::nullopt);
}

} // namespace
