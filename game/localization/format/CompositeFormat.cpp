/*
 * Expands "{index,width:format}" items in a text with the given arguments. A single parser walks
 * the text and hands plain runs and parsed items to callbacks: Format appends to its output, while
 * RequiredArgumentCount only tracks the highest index. The first malformed item or failing
 * callback ends the walk, and the caller then gets no value rather than a partial text.
 */
#include "game/localization/format/CompositeFormat.h"

#include "game/localization/format/NumberFormat.h"

#include <algorithm>

namespace QOV::Localization
{

namespace
{

// Limits of an item's index and alignment; larger values are malformed rather than allocated.
constexpr int IndexLimit = 1000000;
constexpr int WidthLimit = 1000000;

const char* const MalformedMessage = "Input string was not in a correct format.";
const char* const IndexMessage =
    "Index (zero based) must be greater than or equal to zero and less than the size "
    "of the argument list.";

// One parsed item.
struct Item
{
    int index = 0;
    int width = 0;
    bool leftAlign = false;
    std::string format;
};

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx), so "é", two bytes when
// precomposed, counts as one. Padding measured in bytes would come out too short for such text.
size_t CodePoints(std::string_view text)
{
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Walks the text; calls literal(text) for plain runs and item(Item) for format items.
template <typename Literal, typename ItemFn>
bool Parse(std::string_view text, Literal&& literal, ItemFn&& item, std::string& error)
{
    size_t i = 0;
    size_t n = text.size();
    // Always returns false, so a parse branch can set the error and leave in one statement.
    auto malformed = [&]
    {
        error = MalformedMessage;
        return false;
    };
    while (i < n)
    {
        char c = text[i];
        if (c == '}')
        {
            // A closing brace outside an item must be doubled: "}}" prints "}", while a single one
            // makes the whole text malformed.
            if (i + 1 < n && text[i + 1] == '}')
            {
                literal(std::string_view("}"));
                i += 2;
                continue;
            }
            return malformed();
        }
        if (c != '{')
        {
            // The current character is no brace, so the run holds at least one character and the
            // loop always advances.
            size_t end = text.find_first_of("{}", i);
            if (end == std::string_view::npos)
            {
                end = n;
            }
            literal(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < n && text[i + 1] == '{')
        {
            literal(std::string_view("{"));
            i += 2;
            continue;
        }
        ++i;
        Item parsed;
        // The index must start right after the brace, so "{}", "{ 0}" and "{-1}" are all
        // malformed.
        if (i >= n || text[i] < '0' || text[i] > '9')
        {
            return malformed();
        }
        while (i < n && text[i] >= '0' && text[i] <= '9')
        {
            parsed.index = parsed.index * 10 + (text[i] - '0');
            // Checking after each digit keeps the int from overflowing: the value is below 1000000
            // before the next digit, so it reaches at most 9999999. The width loop relies on the
            // same check.
            if (parsed.index >= IndexLimit)
            {
                return malformed();
            }
            ++i;
        }
        while (i < n && text[i] == ' ')
        {
            ++i;
        }
        if (i < n && text[i] == ',')
        {
            ++i;
            while (i < n && text[i] == ' ')
            {
                ++i;
            }
            // The minus must touch its digits: "{0, -5}" is accepted and "{0,- 5}" is not.
            if (i < n && text[i] == '-')
            {
                parsed.leftAlign = true;
                ++i;
            }
            if (i >= n || text[i] < '0' || text[i] > '9')
            {
                return malformed();
            }
            while (i < n && text[i] >= '0' && text[i] <= '9')
            {
                parsed.width = parsed.width * 10 + (text[i] - '0');
                if (parsed.width >= WidthLimit)
                {
                    return malformed();
                }
                ++i;
            }
            while (i < n && text[i] == ' ')
            {
                ++i;
            }
        }
        if (i < n && text[i] == ':')
        {
            ++i;
            // Takes everything up to a single closing brace as the format, spaces included, and
            // halves doubled braces: "{0:a}}b}" gives the format "a}b". The break leaves the
            // closing brace unread for the check that all item shapes share.
            while (true)
            {
                if (i >= n)
                {
                    return malformed();
                }
                char f = text[i];
                if (f == '{')
                {
                    if (i + 1 < n && text[i + 1] == '{')
                    {
                        parsed.format.push_back('{');
                        i += 2;
                        continue;
                    }
                    return malformed();
                }
                if (f == '}')
                {
                    if (i + 1 < n && text[i + 1] == '}')
                    {
                        parsed.format.push_back('}');
                        i += 2;
                        continue;
                    }
                    break;
                }
                parsed.format.push_back(f);
                ++i;
            }
        }
        if (i >= n || text[i] != '}')
        {
            return malformed();
        }
        ++i;
        // A callback that refuses an item has set its own error, which must not be overwritten
        // here.
        if (!item(parsed))
        {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> CompositeFormat::Format(std::string_view text, std::span<const FormatArg> args,
                                                   std::string& error)
{
    std::string out;
    out.reserve(text.size());
    bool ok = Parse(
        text, [&](std::string_view run) { out.append(run); },
        [&](const Item& item)
        {
            // Only the upper bound needs a test, since the parser accepts digits alone and the
            // index cannot be negative.
            if (item.index >= static_cast<int>(args.size()))
            {
                error = IndexMessage;
                return false;
            }
            auto value = NumberFormat::Format(args[item.index], item.format, error);
            if (!value)
            {
                return false;
            }
            size_t length = CodePoints(*value);
            // The width is a minimum, so longer values are not cut. The test also keeps the
            // unsigned subtraction below from wrapping. For "ab", "{0,5}" puts three spaces in
            // front and "{0,-5}" puts them behind.
            if (length < static_cast<size_t>(item.width))
            {
                std::string padding(item.width - length, ' ');
                *value = item.leftAlign ? *value + padding : padding + *value;
            }
            out += *value;
            return true;
        },
        error);
    if (!ok)
    {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> CompositeFormat::Format(std::string_view text,
                                                   const std::vector<std::string>& args, std::string& error)
{
    // The span does not own its elements, so this vector has to live until the call returns.
    std::vector<FormatArg> converted(args.begin(), args.end());
    return Format(text, std::span<const FormatArg>(converted), error);
}

std::optional<int> CompositeFormat::RequiredArgumentCount(std::string_view text)
{
    int count = 0;
    std::string error;
    bool ok = Parse(
        text, [](std::string_view) {},
        [&](const Item& item)
        {
            // Gaps and repeats do not matter, only the highest index: "{0} {2}" needs 3 arguments,
            // and a text without items needs 0.
            count = std::max(count, item.index + 1);
            return true;
        },
        error);
    if (!ok)
    {
        return std::nullopt;
    }
    return count;
}

} // namespace QOV::Localization
