/*
 * Turns tagged text into a flat list of styled spans, sprites and line breaks in one left-to-right
 * scan. Plain characters gather in a pending buffer while open tags live on stacks and counters;
 * whatever changes the style first flushes the buffer, so each span carries the style in force
 * when its characters were read. Tags that are not understood fall back to plain text. Stripping
 * runs the same parser, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace Engine::UI
{

namespace
{

// Spaces around the number are allowed, but everything between them must be used up: " 12 " gives
// 12, while "12px" and an empty string give nothing, which makes the caller treat the tag as
// unknown.
std::optional<float> Number(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    float v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

// Removes one matching pair of quotes; a lone or mismatched quote stays. The length check keeps a
// single quote character from counting as both ends.
std::string_view Unquote(std::string_view s)
{
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// The styles open at the current point, innermost last. The sizes and absolute stacks are pushed
// and popped together, so they must stay equally deep.
struct State
{
    std::vector<float> sizes;
    std::vector<std::optional<float>> absolute;
    std::vector<float> offsets;
    std::vector<Render::Color> colors;
    int strike = 0;
    int bold = 0;
};

} // namespace

std::vector<RichSpan> ParseRichText(std::string_view text)
{
    std::vector<RichSpan> out;
    State st;
    std::string pending;
    const auto current = [&] {
        RichSpan s;
        s.sizeScale = st.sizes.empty() ? 1 : st.sizes.back();
        s.absoluteSize = st.absolute.empty() ? std::nullopt : st.absolute.back();
        s.verticalOffset = st.offsets.empty() ? 0 : st.offsets.back();
        if (!st.colors.empty())
            s.color = st.colors.back();
        s.strikethrough = st.strike > 0;
        s.bold = st.bold > 0;
        return s;
    };
    // Has to run before the state changes, or the gathered text would take on the new style. The
    // explicit clear is needed because a moved-from string has no guaranteed content.
    const auto flush = [&] {
        if (pending.empty())
            return;
        RichSpan s = current();
        s.text = std::move(pending);
        pending.clear();
        out.push_back(std::move(s));
    };
    const auto lineBreak = [&] {
        flush();
        RichSpan s = current();
        s.kind = RichSpan::Kind::LineBreak;
        out.push_back(std::move(s));
    };

    size_t i = 0;
    while (i < text.size())
    {
        const char ch = text[i];
        if (ch == '\n')
        {
            lineBreak();
            ++i;
            continue;
        }
        if (ch == '\r')
        {
            ++i;
            continue;
        }
        if (ch != '<')
        {
            pending += ch;
            ++i;
            continue;
        }
        const size_t close = text.find('>', i);
        if (close == std::string_view::npos)
        {
            // With no '>' left no further tag can close, so the rest is taken literally and the
            // scan ends.
            pending += text.substr(i);
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.starts_with("sprite"))
        {
            const size_t at = tag.find("name=");
            if (at == std::string_view::npos)
                known = false;
            else
            {
                std::string_view name = tag.substr(at + 5);
                const size_t space = name.find(' ');
                // The name runs to the next space or, when there is none, to the end of the tag.
                name = Unquote(name.substr(0, space));
                flush();
                RichSpan s = current();
                s.kind = RichSpan::Kind::Sprite;
                s.text = std::string(name);
                out.push_back(std::move(s));
            }
        }
        else if (tag.starts_with("size="))
        {
            std::string_view v = tag.substr(5);
            const bool percent = !v.empty() && v.back() == '%';
            if (percent)
                v.remove_suffix(1);
            if (const auto n = Number(v))
            {
                flush();
                // A percentage sets the scale and leaves the absolute size empty; a plain number
                // does the reverse with a scale of 1. Nested sizes replace each other: 50% inside
                // 50% is still 0.5.
                st.sizes.push_back(percent ? *n / 100 : 1);
                st.absolute.push_back(percent ? std::nullopt : std::optional<float>(*n));
            }
            else
                known = false;
        }
        else if (tag == "/size")
        {
            flush();
            // A closing tag with nothing open is still recognised, so it is dropped from the text
            // without effect.
            if (!st.sizes.empty())
            {
                st.sizes.pop_back();
                st.absolute.pop_back();
            }
        }
        else if (tag.starts_with("voffset="))
        {
            if (const auto n = Number(tag.substr(8)))
            {
                flush();
                // Offsets add up when nested, and the stack holds the sums: 5 inside 10 stores 15,
                // and closing it returns to 10.
                st.offsets.push_back(*n + (st.offsets.empty() ? 0 : st.offsets.back()));
            }
            else
                known = false;
        }
        else if (tag == "/voffset")
        {
            flush();
            if (!st.offsets.empty())
                st.offsets.pop_back();
        }
        else if (tag.starts_with('#') || tag.starts_with("color="))
        {
            const std::string_view v = Unquote(tag.starts_with('#') ? tag : tag.substr(6));
            if (const auto c = Render::Color::FromHex(v))
            {
                flush();
                st.colors.push_back(*c);
            }
            else
                known = false;
        }
        else if (tag == "/color")
        {
            flush();
            if (!st.colors.empty())
                st.colors.pop_back();
        }
        else if (tag == "s" || tag == "/s")
        {
            flush();
            // The counter lets strikes nest and stops at zero, so a stray closing tag does not
            // cancel a later opening one.
            st.strike += tag == "s" ? 1 : (st.strike > 0 ? -1 : 0);
        }
        else if (tag == "b" || tag == "/b")
        {
            flush();
            st.bold += tag == "b" ? 1 : (st.bold > 0 ? -1 : 0);
        }
        else if (tag == "br" || tag == "br/" || tag == "br /")
            lineBreak();
        else
            known = false;
        if (known)
            i = close + 1;
        else
        {
            // Only the '<' becomes text and the scan resumes right behind it, so a real tag inside
            // the rejected stretch is still found: "<x<b>" yields the text "<x" and then turns
            // bold on.
            pending += '<';
            ++i;
        }
    }
    flush();
    return out;
}

std::string StripRichText(std::string_view text)
{
    std::string out;
    for (const RichSpan& s : ParseRichText(text))
    {
        if (s.kind == RichSpan::Kind::Text)
            out += s.text;
        else if (s.kind == RichSpan::Kind::LineBreak)
            out += '\n';
    }
    return out;
}

} // namespace Engine::UI
