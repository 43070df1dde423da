/*
 * Supplies the non-template parts of RecordJson: parsing text into a document, and appending
 * strings and numbers to JSON output. The append functions add to the end of the caller's string
 * and write no separators. Whatever they are given, they emit a valid JSON token.
 */
#include "game/foundation/RecordJson.h"

#include <charconv>
#include <cmath>

namespace Utility::Serialization
{

nlohmann::json RecordJson::ParseDocument(std::string_view text)
{
    // nlohmann's number parsing compensates for the C locale's decimal point, so what it reads does
    // not depend on the machine's locale.
    auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    // Exceptions are turned off in the parse call, so bad input shows up as a discarded value and
    // is turned into a RecordError here.
    if (document.is_discarded())
    {
        throw RecordError("not valid JSON");
    }
    return document;
}

namespace
{
// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view s)
{
    // Plain char may be signed, so bytes are made unsigned before the mask and range tests. The
    // caller must pass at least one byte.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80)
    {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codePoint = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codePoint = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codePoint = lead & 0x07;
    }
    else
    {
        return 0;
    }
    if (s.size() < length)
    {
        return 0;
    }
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(i) & 0xC0) != 0x80)
        {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: C0 80 decodes to 0 in two bytes, below 0x80, and is refused.
    if (codePoint < minimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        return 0;
    }
    return length;
}
} // namespace

void RecordJson::AppendString(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size())
    {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
        {
            size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0)
            {
                // Writes U+FFFD and skips just one byte, so valid text right after a bad byte is
                // kept.
                out += "\xEF\xBF\xBD";
                ++i;
            }
            else
            {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20)
            {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            }
            else
            {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

void RecordJson::AppendFloat(std::string& out, double value, bool singlePrecision)
{
    // JSON has no NaN or infinity, so these are written as 0 and the original value is lost.
    if (!std::isfinite(value))
    {
        out += '0';
        return;
    }
    char buffer[64];
    // to_chars gives the shortest text that reads back to the same value, regardless of locale.
    // Narrowing first keeps a float 0.1 as 0.1 rather than 0.10000000149011612.
    auto result = singlePrecision ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                                  : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void RecordJson::AppendInteger(std::string& out, int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters. to_chars adds no terminator,
    // so the end pointer sets the length.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void RecordJson::AppendUnsigned(std::string& out, uint64_t value)
{
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace Utility::Serialization
