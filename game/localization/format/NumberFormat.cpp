/*
 * Turns one FormatArg into text under a numeric format string. NumberFormat::Format returns texts,
 * truth values, NaN and infinities directly and converts other numbers to a Decimal, so that
 * rounding works on decimal digits and not on binary values. A letter with up to two digits goes
 * to FormatStandard; other strings go to FormatCustom, which picks a section, lets CustomPattern
 * scan it and then writes the number through it. Rounding has to come before writing, because
 * Fixed, Scientific and Emit cut off or pad digits without rounding them.
 */
#include "game/localization/format/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace QOV::Localization
{

namespace
{

// The largest precision a standard format may ask for; more is refused rather than allocated.
constexpr int MaxPrecision = 99;

// A decimal number as 0.d1d2d3... x 10^point, digits without leading or trailing zeros (none for
// zero). Every rounding below works on these digits, so 1.25 rounds to 1.3 and 2.675 to 2.68.
struct Decimal
{
    // Stays set when rounding leaves zero, so code that writes a sign also tests IsZero: -0.001
    // under "F2" gives "0.00".
    bool negative = false;
    std::string digits;
    // 12.5 is "125" with point 2, and 0.05 is "5" with point -1.
    int point = 0;

    bool IsZero() const { return digits.empty(); }

    void Normalise()
    {
        size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos)
        {
            // Zero has a single form, no digits and point 0. A leftover point of 2 would make
            // IntegerDigits return "00".
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, lead);
        // Each leading zero dropped lowers the point by one, which keeps the value: "0012" with
        // point 4 becomes "12" with point 2.
        point -= static_cast<int>(lead);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps `keep` leading digits, rounding the midpoint away from zero.
    void RoundToDigits(int keep)
    {
        // Having fewer digits than asked for is normal, since trailing zeros are not stored; the
        // writers pad with '0' themselves.
        if (keep >= static_cast<int>(digits.size()))
        {
            return;
        }
        // The first digit lies below the first dropped place, so the value cannot reach the
        // midpoint: 0.04 without decimals has keep -1 and becomes zero.
        if (keep < 0)
        {
            digits.clear();
            point = 0;
            return;
        }
        // The first dropped digit alone decides. keep may be 0 here: 0.5 without decimals reads
        // '5', and the carry below inserts the '1' that makes it 1.
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up)
        {
            // Carries through nines. 9.99 to one decimal keeps "99", turns it into "00", gets a
            // '1' in front and point 2, and Normalise trims that to "1", which is 10.
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9')
            {
                digits[i] = '0';
                --i;
            }
            if (i < 0)
            {
                digits.insert(digits.begin(), '1');
                ++point;
            }
            else
            {
                ++digits[i];
            }
        }
        Normalise();
    }

    // Rounds to `decimals` digits after the decimal point.
    void RoundToDecimals(int decimals) { RoundToDigits(point + decimals); }

    // The digit at a position counted from the decimal point: 1 is the units, 0 the first
    // decimal, -1 the second decimal.
    char DigitAt(int position) const
    {
        // digits[0] stands at position `point`. For 12.5, position 1 gives index 1, the '2'.
        // Positions outside the stored digits read as '0'.
        int index = point - position;
        if (index < 0 || index >= static_cast<int>(digits.size()))
        {
            return '0';
        }
        return digits[index];
    }

    // The integer part's digits, "" for a value below one.
    std::string IntegerDigits() const
    {
        std::string out;
        // 1200 is stored as "12" with point 4, so DigitAt supplies the last two zeros.
        for (int position = point; position >= 1; --position)
        {
            out.push_back(DigitAt(position));
        }
        return out;
    }
};

// Takes the magnitude in `value` and the sign apart, so the most negative 64-bit integer fits too.
Decimal FromUnsigned(uint64_t value, bool negative)
{
    Decimal number;
    number.negative = negative;
    number.digits = std::to_string(value);
    number.point = static_cast<int>(number.digits.size());
    number.Normalise();
    return number;
}

template <typename T> Decimal FromFloating(T value)
{
    // The shortest representation that reads back as the same value: the decimal the author meant.
    char buffer[64];
    // Converted in its own type T: 0.1f gives "1e-01", while widening it to double first would
    // bring out extra digits. The value must be finite, as NaN and infinity have no 'e' to split
    // at.
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), std::abs(value), std::chars_format::scientific);
    std::string_view text(buffer, result.ptr - buffer);
    size_t e = text.find('e');
    Decimal number;
    number.negative = std::signbit(value);
    for (char c : text.substr(0, e))
    {
        if (c != '.')
        {
            number.digits.push_back(c);
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars takes a leading '-' but not the '+' that std::to_chars writes.
    if (!exponentText.empty() && exponentText[0] == '+')
    {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific form has one digit before the point and Decimal has none: "1.25e+00" becomes
    // "125" with point 1.
    number.point = exponent + 1;
    number.Normalise();
    return number;
}

// Expects bare digits without a sign. A comma follows a digit when a nonzero multiple of three
// digits is still to come: "1234567" becomes "1,234,567".
std::string Group(const std::string& integerDigits)
{
    std::string out;
    int count = static_cast<int>(integerDigits.size());
    for (int i = 0; i < count; ++i)
    {
        out.push_back(integerDigits[i]);
        int remaining = count - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
        {
            out.push_back(',');
        }
    }
    return out;
}

// "ddd.ff" with exactly `decimals` decimals, grouped when asked; the sign is the caller's.
std::string Fixed(const Decimal& number, int decimals, bool grouped)
{
    std::string integer = number.IntegerDigits();
    if (integer.empty())
    {
        // Values below one have no integer digits; this gives "0.5" and not ".5".
        integer.push_back('0');
    }
    std::string out = grouped ? Group(integer) : integer;
    if (decimals > 0)
    {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i)
        {
            out.push_back(number.DigitAt(-i));
        }
    }
    return out;
}

// minDigits does not count the sign: 4 with two digits and alwaysSign gives "+04".
std::string ExponentText(int exponent, int minDigits, bool alwaysSign)
{
    std::string out;
    if (exponent < 0)
    {
        out.push_back('-');
    }
    else if (alwaysSign)
    {
        out.push_back('+');
    }
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
    {
        out.append(minDigits - digits.size(), '0');
    }
    return out + digits;
}

// d.ddd with `decimals` decimals (-1: as many as the digits hold) and the exponent.
std::string Scientific(const Decimal& number, int decimals, char e, int minExponentDigits)
{
    // One digit goes before the point, so the exponent is one less than `point`: 1234 has point 4
    // and exponent 3. Zero has no digits[0] to read and is handled apart.
    int exponent = number.IsZero() ? 0 : number.point - 1;
    std::string out(1, number.IsZero() ? '0' : number.digits[0]);
    int shown = decimals >= 0 ? decimals : std::max(0, static_cast<int>(number.digits.size()) - 1);
    if (shown > 0)
    {
        out.push_back('.');
        for (int i = 1; i <= shown; ++i)
        {
            out.push_back(i < static_cast<int>(number.digits.size()) ? number.digits[i] : '0');
        }
    }
    out.push_back(e);
    return out + ExponentText(exponent, minExponentDigits, true);
}

// General form: fixed unless the exponent is beyond the precision or below -4.
std::string General(const Decimal& number, int precision, char e)
{
    if (number.IsZero())
    {
        return "0";
    }
    // 0.0001 has point -3 and stays fixed; 0.00001 has point -4 and becomes "1E-05".
    if (number.point > precision || number.point < -3)
    {
        return Scientific(number, -1, e, 2);
    }
    // Just the decimals the digits need: "125" with point 1 gives 2, while 1200, "12" with point
    // 4, gives -2 and is clamped to 0.
    int decimals = std::max(0, static_cast<int>(number.digits.size()) - number.point);
    return Fixed(number, decimals, false);
}

// Callers pass the number after rounding, so that a value rounded to zero loses its minus.
std::string Signed(const Decimal& number, const std::string& body)
{
    if (!number.negative || number.IsZero())
    {
        return body;
    }
    // Appended rather than concatenated: GCC 12 misreports "-" + body at -O2 (-Wrestrict).
    std::string out(1, '-');
    out += body;
    return out;
}

// A precision of -1 means that no digits were given, which differs from 0: "N" shows two decimals,
// "N0" none.
struct Standard
{
    char letter = 0;
    int precision = -1;
};

// A standard format is one letter and at most two digits; anything else is a custom pattern.
std::optional<Standard> ParseStandard(std::string_view format)
{
    // The cast matters because std::isalpha is undefined for negative char values, which UTF-8
    // bytes can be.
    if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0])))
    {
        return std::nullopt;
    }
    Standard standard{format[0], -1};
    if (format.size() > 1)
    {
        int value = 0;
        for (char c : format.substr(1))
        {
            if (c < '0' || c > '9')
            {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        standard.precision = value;
    }
    return standard;
}

bool IsInteger(const FormatArg& value)
{
    return value.kind == FormatArg::Kind::Signed || value.kind == FormatArg::Kind::Unsigned;
}

std::string Hex(const FormatArg& value, int precision, bool upper)
{
    uint64_t bits = value.kind == FormatArg::Kind::Signed ? static_cast<uint64_t>(value.signedValue)
                                                          : value.unsignedValue;
    // Cuts the sign extension back to the width of the source type: an 8-bit -1 gives "FF" and not
    // sixteen digits. 64 bits skip the mask, as shifting by 64 is undefined.
    if (value.bits < 64)
    {
        bits &= (uint64_t{1} << value.bits) - 1;
    }
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // Runs at least once, so zero gives "0". Digits come out lowest first, which is why the
    // padding is appended and lands in front after the reversal.
    do
    {
        out.push_back(alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(out.size()) < precision)
    {
        out.append(precision - out.size(), '0');
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// `number` is a copy that the cases may scale and round. `value` is still needed for its kind and,
// in 'X', for its raw bits.
std::optional<std::string> FormatStandard(const FormatArg& value, Decimal number, Standard standard,
                                          std::string& error)
{
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(standard.letter)));
    bool integer = IsInteger(value);
    int precision = standard.precision;
    switch (upper)
    {
    case 'N':
    case 'F':
    {
        int decimals = precision < 0 ? 2 : precision;
        number.RoundToDecimals(decimals);
        return Signed(number, Fixed(number, decimals, upper == 'N'));
    }
    case 'P':
    {
        int decimals = precision < 0 ? 2 : precision;
        // 0.125 moves from point 0 to 2 and gives "12.50 %". Zero has to keep point 0, or its
        // integer part would be written as "00".
        if (!number.IsZero())
        {
            number.point += 2;
        }
        number.RoundToDecimals(decimals);
        return Signed(number, Fixed(number, decimals, true) + " %");
    }
    case 'C':
    {
        int decimals = precision < 0 ? 2 : precision;
        number.RoundToDecimals(decimals);
        std::string body("\xC2\xA4");
        body += Fixed(number, decimals, true);
        // Negative amounts get parentheses instead of a minus, again judged after rounding.
        if (!number.negative || number.IsZero())
        {
            return body;
        }
        std::string out(1, '(');
        out += body;
        out.push_back(')');
        return out;
    }
    case 'D':
    {
        if (!integer)
        {
            error = "Format specifier was invalid.";
            return std::nullopt;
        }
        std::string digits = number.IntegerDigits();
        if (digits.empty())
        {
            digits.push_back('0');
        }
        // The precision counts digits without the minus: -5 under "D3" gives "-005".
        if (static_cast<int>(digits.size()) < precision)
        {
            digits.insert(0, precision - digits.size(), '0');
        }
        return Signed(number, digits);
    }
    case 'X':
    {
        if (!integer)
        {
            error = "Format specifier was invalid.";
            return std::nullopt;
        }
        return Hex(value, precision, standard.letter == 'X');
    }
    case 'E':
    {
        int decimals = precision < 0 ? 6 : precision;
        // One more digit than decimals, for the one before the point: 1234.5 under "E2" keeps
        // "123" and gives "1.23E+003".
        number.RoundToDigits(decimals + 1);
        return Signed(number, Scientific(number, decimals, standard.letter, 3));
    }
    case 'G':
    case 'R':
    {
        int limit = 0;
        // Only this branch rounds. "G0", and "R" with any precision, keep all digits; `limit` then
        // just sets where General switches to scientific form.
        if (upper == 'G' && precision > 0)
        {
            number.RoundToDigits(precision);
            limit = precision;
        }
        else if (integer)
        {
            // A nonzero integer has as many integer digits as its `point`, so General never finds
            // it beyond the limit and writes it in full.
            limit = std::max(1, static_cast<int>(number.IntegerDigits().size()));
        }
        else
        {
            // A double of 1e15 has point 16 and becomes "1E+15"; 1e14 has point 15 and stays
            // fixed.
            limit = value.kind == FormatArg::Kind::Float ? 7 : 15;
        }
        char e = standard.letter == 'g' ? 'e' : 'E';
        return Signed(number, General(number, limit, e));
    }
    default:
        error = "Format specifier was invalid.";
        return std::nullopt;
    }
}

// A custom numeric pattern ("00", "0.#", "#,##0.00", "0.0%", "0.00E+00", sections split by ';').
class CustomPattern
{
public:
    // Holds a view, so the format text must outlive this object.
    explicit CustomPattern(std::string_view section) : pattern(section) { Scan(); }

    std::string Apply(Decimal number, bool withSign) const
    {
        // Scaling comes before rounding, so the placeholders count digits of the scaled value:
        // 0.1256 under "0.0%" becomes 12.56 and then "12.6%".
        if (!number.IsZero())
        {
            number.point += scale;
        }
        int exponent = 0;
        if (scientific)
        {
            // The pattern's integer placeholders set how many digits stand before the point. 12345
            // under "0.00E+00" rounds to "123" with point 5, so the exponent is 5 - 1 = 4 and the
            // result "1.23E+04".
            number.RoundToDigits(digitCount);
            if (!number.IsZero())
            {
                exponent = number.point - decimalPos;
                number.point = decimalPos;
            }
        }
        else
        {
            number.RoundToDecimals(digitCount - decimalPos);
        }
        return Emit(number, exponent, withSign);
    }

    // Whether this section shows the value as zero once rounded.
    bool RoundsToZero(Decimal number) const
    {
        // Must scale and round just as Apply does, or FormatCustom would pick the zero section for
        // values that Apply shows as nonzero.
        if (!number.IsZero())
        {
            number.point += scale;
        }
        if (scientific)
        {
            number.RoundToDigits(digitCount);
        }
        else
        {
            number.RoundToDecimals(digitCount - decimalPos);
        }
        return number.IsZero();
    }

private:
    std::string_view pattern;
    // Counts '#' and '0', leaving out quoted, escaped and exponent characters.
    int digitCount = 0;
    // Placeholders before the first '.', or all of them without one; -1 only while Scan runs.
    int decimalPos = -1;
    // Index of the first '0' among the placeholders, -1 when there is none.
    int firstZero = -1;
    // One past the index of the last '0', 0 when there is none.
    int lastZero = 0;
    bool grouped = false;
    // Power of ten applied before rounding: 2 more for each '%', 3 less for each comma directly
    // before the decimal point.
    int scale = 0;
    bool scientific = false;

    void Scan()
    {
        int groupPos = -1;
        int groupCount = 0;
        for (size_t i = 0; i < pattern.size(); ++i)
        {
            char c = pattern[i];
            switch (c)
            {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstZero < 0)
                {
                    firstZero = digitCount;
                }
                ++digitCount;
                lastZero = digitCount;
                break;
            case '.':
                if (decimalPos < 0)
                {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                // Commas before the first placeholder or after the '.' have no effect.
                if (digitCount > 0 && decimalPos < 0)
                {
                    if (groupPos >= 0)
                    {
                        // No placeholder since the last comma, so this one belongs to the same
                        // run. Otherwise the earlier run stood between digits and means grouping.
                        if (groupPos == digitCount)
                        {
                            ++groupCount;
                            break;
                        }
                        grouped = true;
                    }
                    groupPos = digitCount;
                    groupCount = 1;
                }
                break;
            case '%':
                scale += 2;
                break;
            case '\'':
            case '"':
                i = SkipQuoted(i);
                break;
            case '\\':
                ++i;
                break;
            case 'E':
            case 'e':
            {
                size_t j = ExponentZeros(i);
                if (j != i)
                {
                    scientific = true;
                    // Leaves i on the last exponent zero, so these zeros are not counted as
                    // placeholders.
                    i = j - 1;
                }
                break;
            }
            default:
                break;
            }
        }
        if (decimalPos < 0)
        {
            decimalPos = digitCount;
        }
        if (groupPos >= 0)
        {
            // The last run of commas scales when it touches the decimal point and groups
            // otherwise. "0,," gives scale -6, "#,##0" groups, and "#,##0," does both, with scale
            // -3.
            if (groupPos == decimalPos)
            {
                scale -= groupCount * 3;
            }
            else
            {
                grouped = true;
            }
        }
    }

    // Returns the index of the closing quote, or the pattern's size when it is missing; the rest
    // is then literal text.
    size_t SkipQuoted(size_t i) const
    {
        char quote = pattern[i];
        size_t j = i + 1;
        while (j < pattern.size() && pattern[j] != quote)
        {
            ++j;
        }
        return j;
    }

    // The end of an exponent part starting at i ("E0", "E+00", "e-0"), or i when there is none.
    size_t ExponentZeros(size_t i) const
    {
        size_t j = i + 1;
        if (j < pattern.size() && (pattern[j] == '+' || pattern[j] == '-'))
        {
            ++j;
        }
        // Without a zero the letter is plain text, like the 'e' in "0 pieces".
        if (j >= pattern.size() || pattern[j] != '0')
        {
            return i;
        }
        while (j < pattern.size() && pattern[j] == '0')
        {
            ++j;
        }
        return j;
    }

    // Expects the number already scaled and rounded by Apply, and walks the pattern with the same
    // quote, escape and exponent rules as Scan, so both count the same placeholders.
    std::string Emit(const Decimal& number, int exponent, bool withSign) const
    {
        // Integer digits to show, at least as many as the pattern's leading zeros ask for.
        std::string integer = number.IntegerDigits();
        // "#00" has its first zero at index 1 of 3, so two digits are the least: 5 becomes "05".
        int minInteger = (firstZero >= 0 && firstZero < decimalPos) ? decimalPos - firstZero : 0;
        if (static_cast<int>(integer.size()) < minInteger)
        {
            integer.insert(0, minInteger - integer.size(), '0');
        }
        // Decimals to show: the value's own, at least as many as the pattern's trailing zeros.
        int maxFraction = digitCount - decimalPos;
        // Under "0.0##" at least one and at most three decimals show: 2 gives "2.0" and 1.25 gives
        // "1.25".
        int minFraction = lastZero > decimalPos ? lastZero - decimalPos : 0;
        int fraction = std::clamp(static_cast<int>(number.digits.size()) - number.point, 0, maxFraction);
        fraction = std::max(fraction, minFraction);

        std::string out;
        if (withSign && number.negative && !number.IsZero())
        {
            out.push_back('-');
        }
        int integerCount = static_cast<int>(integer.size());
        int placeholder = 0;
        bool pointWritten = false;
        auto emitInteger = [&](int position)
        {
            // position counts integer placeholders from the right, 1 being the units.
            auto emitDigit = [&](int p)
            {
                out.push_back(integer[integerCount - p]);
                // Digit p has p - 1 digits after it, so 1234567 gets commas after p = 7 and p = 4.
                if (grouped && p > 1 && (p - 1) % 3 == 0)
                {
                    out.push_back(',');
                }
            };
            // The first integer placeholder also writes the digits that exceed the pattern, so
            // 12345 under "0" is not cut to "5".
            if (position == decimalPos)
            {
                for (int p = integerCount; p > position; --p)
                {
                    emitDigit(p);
                }
            }
            // Placeholders beyond the number's digits write nothing; zeros asked for by '0' are
            // already padded into `integer`.
            if (position <= integerCount)
            {
                emitDigit(position);
            }
        };
        for (size_t i = 0; i < pattern.size(); ++i)
        {
            char c = pattern[i];
            switch (c)
            {
            case '#':
            case '0':
                if (placeholder < decimalPos)
                {
                    emitInteger(decimalPos - placeholder);
                }
                else
                {
                    int index = placeholder - decimalPos;
                    if (index < fraction)
                    {
                        // The point is written with the first decimal and not at the '.', so 2
                        // under "0.#" gives "2" and not "2.".
                        if (!pointWritten)
                        {
                            out.push_back('.');
                            pointWritten = true;
                        }
                        out.push_back(number.DigitAt(-index));
                    }
                }
                ++placeholder;
                break;
            case '.':
                if (decimalPos == 0 && placeholder == 0 && integerCount > 0)
                {
                    // No integer placeholders: the integer digits still show before the point.
                    for (int p = integerCount; p >= 1; --p)
                    {
                        out.push_back(integer[integerCount - p]);
                    }
                }
                break;
            // Commas took effect in Scan, through `grouped` and `scale`.
            case ',':
                break;
            case '\'':
            case '"':
            {
                size_t end = SkipQuoted(i);
                out.append(pattern.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                // A backslash at the very end has nothing to escape and is dropped.
                if (i + 1 < pattern.size())
                {
                    out.push_back(pattern[++i]);
                }
                break;
            case 'E':
            case 'e':
            {
                size_t end = ExponentZeros(i);
                if (end == i)
                {
                    out.push_back(c);
                    break;
                }
                // With '-' or no sign in the pattern, only negative exponents show a sign. Reading
                // i + 1 is in range because ExponentZeros found a zero after the letter.
                bool alwaysSign = pattern[i + 1] == '+';
                size_t zerosStart = (pattern[i + 1] == '+' || pattern[i + 1] == '-') ? i + 2 : i + 1;
                out.push_back(c);
                out += ExponentText(exponent, static_cast<int>(end - zerosStart), alwaysSign);
                i = end - 1;
                break;
            }
            default:
                // '%' is written here as itself; Scan has already counted its scaling.
                out.push_back(c);
                break;
            }
        }
        return out;
    }
};

// Splits a custom pattern at the ';' that are not quoted or escaped.
std::vector<std::string_view> Sections(std::string_view format)
{
    // Quotes and escapes must be skipped as in CustomPattern. The result holds views into `format`
    // and has at least one element, which FormatCustom relies on.
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c == '\\')
        {
            ++i;
        }
        else if (c == '\'' || c == '"')
        {
            size_t j = i + 1;
            while (j < format.size() && format[j] != c)
            {
                ++j;
            }
            i = j;
        }
        else if (c == ';')
        {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

std::string FormatCustom(const Decimal& number, std::string_view format)
{
    auto sections = Sections(format);
    // Sections after the third are ignored.
    if (sections.size() > 3)
    {
        sections.resize(3);
    }
    std::string_view chosen = sections[0];
    bool withSign = true;
    // The order is positive, negative, zero. An empty second or third section falls back to the
    // first.
    if (number.IsZero() && sections.size() >= 3 && !sections[2].empty())
    {
        chosen = sections[2];
    }
    else if (number.negative && sections.size() >= 2 && !sections[1].empty())
    {
        chosen = sections[1];
        // The negative section brings its own marking: -5 under "0;(0)" gives "(5)" and not
        // "-(5)".
        withSign = false;
    }
    CustomPattern pattern(chosen);
    // 0.3 under "0;-0;none" rounds to zero in the first section and therefore shows "none".
    if (!number.IsZero() && sections.size() >= 3 && pattern.RoundsToZero(number))
    {
        // A value that this section shows as zero is shown by the zero section.
        std::string_view zero = sections[2].empty() ? sections[0] : sections[2];
        Decimal zeroValue;
        return CustomPattern(zero).Apply(zeroValue, true);
    }
    return pattern.Apply(number, withSign);
}

} // namespace

std::optional<std::string> NumberFormat::Format(const FormatArg& value, std::string_view format,
                                                std::string& error)
{
    Decimal number;
    switch (value.kind)
    {
    case FormatArg::Kind::Text:
        return value.text;
    case FormatArg::Kind::Bool:
        return std::string(value.boolValue ? "True" : "False");
    case FormatArg::Kind::Signed:
    {
        // Negated as unsigned, since negating the smallest int64_t would overflow.
        uint64_t magnitude = value.signedValue < 0 ? uint64_t{0} - static_cast<uint64_t>(value.signedValue)
                                                   : static_cast<uint64_t>(value.signedValue);
        number = FromUnsigned(magnitude, value.signedValue < 0);
        break;
    }
    case FormatArg::Kind::Unsigned:
        number = FromUnsigned(value.unsignedValue, false);
        break;
    case FormatArg::Kind::Double:
    case FormatArg::Kind::Float:
    {
        double d = value.kind == FormatArg::Kind::Double ? value.doubleValue : value.floatValue;
        // Answered before FromFloating, which needs a finite value; the format string plays no
        // part.
        if (std::isnan(d))
        {
            return std::string("NaN");
        }
        if (std::isinf(d))
        {
            return std::string(d < 0 ? "-Infinity" : "Infinity");
        }
        // Each type goes in unwidened, so a float keeps its own shortest digits; `d` serves just
        // the tests above.
        number = value.kind == FormatArg::Kind::Double ? FromFloating(value.doubleValue)
                                                       : FromFloating(value.floatValue);
        break;
    }
    }
    if (format.empty())
    {
        return FormatStandard(value, number, Standard{'G', -1}, error);
    }
    if (auto standard = ParseStandard(format))
    {
        if (standard->precision > MaxPrecision)
        {
            error = "Precision specifier is too large.";
            return std::nullopt;
        }
        return FormatStandard(value, number, *standard, error);
    }
    return FormatCustom(number, format);
}

} // namespace QOV::Localization
