#include "game/foundation/StringExtensions.h"

#include <algorithm>

namespace Utility::Extensions
{

namespace
{

// Accepts the space and codes 9 to 13, tab to carriage return. Bytes of multi-byte UTF-8
// characters do not match, so a no-break space counts as content.
bool IsWhite(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The invariant currency sign, U+00A4, in UTF-8.
constexpr std::string_view CurrencySign = "\xC2\xA4";

struct NumberStyle
{
    char decimalSeparator = '.';
    char groupSeparator = ',';
    // The most permissive style: a trailing sign, parentheses and the currency sign as well.
    bool any = false;
};

// Reads a real number the way the invariant number format does and writes it as plain
// "[-]digits.digits e exponent" text for std::from_chars, which is locale independent.
bool ScanReal(std::string_view s, const NumberStyle& style, std::string& normalised)
{
    size_t p = 0;
    const size_t n = s.size();
    bool sign = false;
    bool negative = false;
    bool parens = false;
    bool currency = false;

    // Matches the two-byte sign at most once per text. Callers keep `at` below n, since substr
    // throws past the end.
    auto matchCurrency = [&](size_t at) { return style.any && !currency && s.substr(at, 2) == CurrencySign; };

    // Leading part: white space (not after a sign unless a currency sign follows), sign, "(", currency.
    while (p < n)
    {
        char c = s[p];
        // White space after a bare sign ends this part, so "- 5" then finds no digit and fails.
        if (IsWhite(c) && !(sign && !currency))
        {
            ++p;
            continue;
        }
        if (!sign && (c == '+' || c == '-'))
        {
            sign = true;
            negative = c == '-';
            ++p;
        }
        else if (style.any && !sign && c == '(')
        {
            // The parenthesis takes the place of the sign, so "(-5)" and "(5)-" are both refused.
            sign = true;
            parens = true;
            negative = true;
            ++p;
        }
        else if (matchCurrency(p))
        {
            currency = true;
            p += CurrencySign.size();
        }
        else
        {
            break;
        }
    }

    std::string integerDigits;
    std::string fractionDigits;
    bool digits = false;
    bool decimal = false;
    while (p < n)
    {
        char c = s[p];
        if (IsDigit(c))
        {
            digits = true;
            (decimal ? fractionDigits : integerDigits).push_back(c);
        }
        else if (!decimal && c == style.decimalSeparator)
        {
            // A second decimal mark ends the number, so "1.2.3" fails at the final check, while
            // "5." and ".5" both pass.
            decimal = true;
        }
        else if (digits && !decimal && c == style.groupSeparator)
        {
            // A digit-group separator is skipped wherever it stands in the integer part.
        }
        else
        {
            break;
        }
        ++p;
    }
    if (!digits)
    {
        return false;
    }

    long long exponent = 0;
    if (p < n && (s[p] == 'e' || s[p] == 'E'))
    {
        // Looks ahead with q and moves p only once a digit is found, so "5e" leaves its "e" unread
        // and the text is refused at the end.
        size_t q = p + 1;
        bool exponentNegative = false;
        if (q < n && (s[q] == '+' || s[q] == '-'))
        {
            exponentNegative = s[q] == '-';
            ++q;
        }
        if (q < n && IsDigit(s[q]))
        {
            while (q < n && IsDigit(s[q]))
            {
                // Far beyond any float's range already; keep the value from growing without bound.
                if (exponent < 100000)
                {
                    // The limit is tested before the step, so the value stops at six digits:
                    // 1234567 is held at 123456.
                    exponent = exponent * 10 + (s[q] - '0');
                }
                ++q;
            }
            if (exponentNegative)
            {
                exponent = -exponent;
            }
            p = q;
        }
    }

    // Trailing part: white space, a sign when none came first, ")" closing "(", currency.
    while (p < n)
    {
        char c = s[p];
        if (IsWhite(c))
        {
            ++p;
        }
        else if (style.any && !sign && (c == '+' || c == '-'))
        {
            sign = true;
            negative = c == '-';
            ++p;
        }
        else if (c == ')' && parens)
        {
            parens = false;
            ++p;
        }
        else if (matchCurrency(p))
        {
            currency = true;
            p += CurrencySign.size();
        }
        else
        {
            break;
        }
    }
    if (p != n || parens)
    {
        return false;
    }

    // from_chars takes no leading plus, so only a minus is written. In the permissive style
    // "(1,234.50)" becomes "-1234.50", and ".5e3" becomes "0.5e3".
    normalised.clear();
    if (negative)
    {
        normalised.push_back('-');
    }
    normalised += integerDigits.empty() ? std::string("0") : integerDigits;
    if (!fractionDigits.empty())
    {
        normalised.push_back('.');
        normalised += fractionDigits;
    }
    if (exponent != 0)
    {
        normalised.push_back('e');
        normalised += std::to_string(exponent);
    }
    return true;
}

// Parses into a local and leaves `value` untouched on failure, which lets a caller try several
// styles on one variable.
template <typename T> bool ReadReal(std::string_view text, const NumberStyle& style, T& value)
{
    std::string normalised;
    if (!ScanReal(text, style, normalised))
    {
        return false;
    }
    T result{};
    auto [end, error] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), result);
    if (error != std::errc() || end != normalised.data() + normalised.size())
    {
        // Out of range (too large or too small for T) counts as unreadable.
        return false;
    }
    value = result;
    return true;
}

template <typename T> T ToRealAnyStyle(std::string_view text)
{
    T value{};
    // This style skips commas as group separators, so "1,5" already succeeds here as 15.
    if (ReadReal(text, NumberStyle{'.', ',', true}, value))
    {
        return value;
    }
    // Reached only when the first style fails. The scanner tests the decimal mark before the group
    // separator, so the comma is a decimal mark here: ",5", refused above for having no digit
    // ahead of its comma, gives 0.5.
    if (ReadReal(text, NumberStyle{',', ',', true}, value))
    {
        return value;
    }
    return T{};
}

// Splits an integer text into its sign and digits: white space around, one leading sign.
bool ScanInteger(std::string_view text, bool& negative, std::string_view& digitsOut)
{
    size_t p = 0;
    const size_t n = text.size();
    while (p < n && IsWhite(text[p]))
    {
        ++p;
    }
    negative = false;
    if (p < n && (text[p] == '+' || text[p] == '-'))
    {
        negative = text[p] == '-';
        ++p;
    }
    size_t start = p;
    while (p < n && IsDigit(text[p]))
    {
        ++p;
    }
    if (p == start)
    {
        return false;
    }
    // A view into `text` without the sign but with leading zeros; it is set even when trailing
    // characters then make the scan fail.
    digitsOut = text.substr(start, p - start);
    while (p < n && IsWhite(text[p]))
    {
        ++p;
    }
    return p == n;
}

} // namespace

bool HasValue(std::string_view text)
{
    return !text.empty();
}

bool IsNullOrEmpty(std::string_view text)
{
    return text.empty();
}

bool IsEmptyOrEqual(std::string_view text, std::string_view other)
{
    return text.empty() || text == other;
}

bool ToBool(std::string_view text)
{
    return text == "1";
}

float ToFloat(std::string_view text)
{
    return ToRealAnyStyle<float>(text);
}

double ToDouble(std::string_view text)
{
    return ToRealAnyStyle<double>(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    if (text.empty())
    {
        return pieces;
    }
    size_t start = 0;
    while (true)
    {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
        {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        // May equal the text's size after a final separator; find then reports nothing and substr
        // yields an empty last piece, so "a," gives "a" and "".
        start = at + 1;
    }
    return pieces;
}

std::string_view Trim(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && IsWhite(text[start]))
    {
        ++start;
    }
    size_t end = text.size();
    // Stopping at `start` keeps `end` from running below it when the text is all white space; the
    // result is then empty.
    while (end > start && IsWhite(text[end - 1]))
    {
        --end;
    }
    return text.substr(start, end - start);
}

namespace Detail
{

bool TryParseInt64(std::string_view text, long long& value)
{
    bool negative = false;
    std::string_view digits;
    if (!ScanInteger(text, negative, digits))
    {
        return false;
    }
    std::string signedDigits;
    // The minus goes in before the conversion so that the lowest value, -9223372036854775808,
    // reads; its digits alone would overflow a long long.
    if (negative)
    {
        signedDigits.push_back('-');
    }
    signedDigits.append(digits);
    long long result = 0;
    auto [end, error] =
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), result);
    if (error != std::errc() || end != signedDigits.data() + signedDigits.size())
    {
        return false;
    }
    value = result;
    return true;
}

bool TryParseUInt64(std::string_view text, unsigned long long& value)
{
    bool negative = false;
    std::string_view digits;
    if (!ScanInteger(text, negative, digits))
    {
        return false;
    }
    unsigned long long result = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // The digits are converted without their sign, so "-0" reads as 0 while "-1" is refused.
    if (error != std::errc() || end != digits.data() + digits.size() || (negative && result != 0))
    {
        return false;
    }
    value = result;
    return true;
}

bool TryParseFloat(std::string_view text, float& value)
{
    // Outside the permissive style, "5-", "(5)" and the currency sign are refused.
    return ReadReal(text, NumberStyle{'.', ',', false}, value);
}

bool TryParseDouble(std::string_view text, double& value)
{
    return ReadReal(text, NumberStyle{'.', ',', false}, value);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // ASCII folding only: the locale's case rules must not change how content reads.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The length test comes first because std::equal reads as many characters of `b` as `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace Detail

} // namespace Utility::Extensions
