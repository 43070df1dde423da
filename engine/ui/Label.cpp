/*
 * Turns rich text into placed runs and inline sprites, then draws them as textured quads. Relayout
 * parses the text, cuts it into measured pieces, fills lines greedily, joins pieces into runs,
 * orders them by direction and aligns each line. EnsureLayout guards it with a key of its inputs
 * and repeats it at smaller scales until the text fits; the size queries and OnPopulate go through
 * that guard before reading the result. The unwrapped preferred size uses the same Relayout with
 * its own key and output, so asking for it leaves the drawn pieces alone. Measuring happens in
 * pixels, while results are stored in units.
 */
#include "engine/ui/Label.h"

#include "engine/render/LineBreaker.h"
#include "engine/render/Script.h"
#include "engine/render/Utf8.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::UI
{

using Render::Script;

namespace
{

// The smallest unit that line filling moves around: a stretch of text, a sprite or a forced break.
// Widths, heights and ascents are in pixels here and are divided by the pixel scale only when
// placed.
struct Piece
{
    bool sprite = false;
    bool lineBreak = false;
    std::string text;
    Render::TextStyle style;
    Color color;
    float voffset = 0; // pixels, up
    float width = 0;
    float height = 0;
    float ascent = 0;
    bool endsWithSpace = false;
    // Whether a line may begin with this piece, and its bidirectional level.
    bool breakBefore = false;
    uint8_t level = 0;
};

// The stand-in of an inline sprite in the text that is broken and ordered (an object replacement
// character: lines may break around it, and it takes the direction of the text around it).
constexpr std::string_view spriteStandIn = "\xEF\xBF\xBC";

} // namespace

Label::Label(std::string name) : Widget(std::move(name))
{
    raycastTarget = false;
}

Label& Label::SetText(std::string value)
{
    if (value != text)
    {
        text = std::move(value);
        valid = false;
    }
    return *this;
}

namespace
{
Render::TextMeasurer& MeasurerOf(const Widget& w)
{
    // A label outside any UI system still gets a size from this shared approximate measurer.
    static Render::ApproxTextMeasurer fallback;
    UiSystem* sys = w.System();
    return sys ? sys->Measurer() : fallback;
}
} // namespace

Label::Key Label::MakeKey(float width, float height, float pixelScale, bool wrapLines) const
{
    // The scale is rounded to steps of 2^(1/8) so that an animated scale does not re-shape the
    // text every frame.
    const float q = pixelScale > 0 ? std::exp2(std::round(std::log2(pixelScale) * 8) / 8) : 1;
    // The height enters the key only for wrapped text that may shrink, because Fits looks at the
    // height only when wrapping. For example, a pixel scale of 1.04 rounds to 1 and 1.05 to about
    // 1.09, so small changes within a step reuse the layout.
    const bool shrinks = minFontScale < 1;
    return Key{text,
               wrapLines || shrinks ? std::round(width * 100) / 100 : -1,
               shrinks && wrapLines ? std::round(height * 100) / 100 : -1,
               minFontScale,
               q,
               fontSize,
               fontFamily,
               wrapLines,
               bold,
               lineSpacing,
               static_cast<int>(horizontal)};
}

bool Label::Fits(float width, float height) const
{
    // Half a unit of slack absorbs rounding in the measured widths. With a box height of 100,
    // several wrapped lines pass up to 108.5.
    if (textSize.x > width + 0.5f)
        return false;
    // One line may be taller than its box by its font's leading (the glyphs stay inside); wrapped
    // lines must fit the height, with a little of the last line's leading to spare.
    return !wrap || lineCount <= 1 || textSize.y <= height * 1.08f + 0.5f;
}

// Returns whether a new layout was made. Relayout reads `fitScale` as an input, so it is reset to
// full size before the first attempt; otherwise text that had once shrunk could not grow back.
bool Label::EnsureLayout(float width, float pixelScale)
{
    const float height = Size().y;
    const Key key = MakeKey(width, height, pixelScale, wrap);
    if (valid && key == cached)
        return false;
    cached = key;
    UiSystem* sys = System();
    fitScale = 1;
    Relayout(MeasurerOf(*this), sys ? sys->Sprites() : nullptr, width, key.pixelScale, wrap, placed,
             textSize);
    // Too big for its box: smaller steps until it fits or reaches its smallest size.
    while (minFontScale < 1 && fitScale > minFontScale && width > 0 && !Fits(width, height))
    {
        // With a minimum of 0.8 the attempts run at 1, 0.92, 0.8464 and 0.8. The clamp makes the
        // last step land exactly on the minimum, which ends the loop even if the text still does
        // not fit.
        fitScale = std::max(minFontScale, fitScale * 0.92f);
        Relayout(MeasurerOf(*this), sys ? sys->Sprites() : nullptr, width, key.pixelScale, wrap, placed,
                 textSize);
    }
    valid = true;
    return true;
}

bool Label::FitsBox()
{
    EnsureLayout(Size().x, PixelScale());
    return Fits(Size().x, Size().y);
}

float Label::FitScale()
{
    EnsureLayout(Size().x, PixelScale());
    return fitScale;
}

void Label::Relayout(Render::TextMeasurer& measurer, const Render::SpriteCatalogue* sprites, float width,
                     float pixelScale, bool wrapLines, std::vector<Placed>& outPlaced, Vec2& outSize)
{
    ++layoutCount;
    outPlaced.clear();
    const bool wrap = wrapLines;
    // These local names hide the members of the same name, so the body writes to the caller's
    // outputs. `lineCount` and `layoutCount` are still the members, which is why UnwrappedSize has
    // to restore the line count.
    auto& placed = outPlaced;
    auto& textSize = outSize;
    const float px = pixelScale;
    // Without wrapping the limit is infinite, so only explicit breaks start a new line.
    const float maxWidth = wrap ? width * px : std::numeric_limits<float>::infinity();
    const std::vector<RichSpan> spans = ParseRichText(text);
    // The paragraph as the breaker and the bidirectional algorithm see it.
    std::string plain;
    for (const RichSpan& span : spans)
        plain += span.kind == RichSpan::Kind::Sprite      ? std::string(spriteStandIn)
                 : span.kind == RichSpan::Kind::LineBreak ? std::string("\n")
                                                          : span.text;
    // Indexed by byte offset into `plain`; the extra entry holds a break opportunity reported at
    // the very end of the text.
    std::vector<bool> breakAt(plain.size() + 1, false);
    for (size_t offset : Render::LineBreakOffsets(plain))
        breakAt[offset] = true;
    const Render::BidiLevels bidi = Render::ResolveBidi(plain);
    // Offsets past the resolved levels fall back to the paragraph's base direction, 1 for
    // right-to-left and 0 otherwise.
    const auto levelAt = [&](size_t offset) -> uint8_t
    { return offset < bidi.levels.size() ? bidi.levels[offset] : (bidi.rightToLeft ? 1 : 0); };

    std::vector<Piece> pieces;
    size_t offset = 0;
    const float scale = fitScale;
    for (const RichSpan& span : spans)
    {
        const float size = (span.absoluteSize ? *span.absoluteSize : fontSize * span.sizeScale) * px * scale;
        if (span.kind == RichSpan::Kind::LineBreak)
        {
            Piece p;
            p.lineBreak = true;
            Render::TextStyle st;
            st.family = fontFamily;
            st.pixelSize = size;
            // Measuring an empty string gives the font's line height, which a blank line needs.
            const auto m = measurer.Measure(st, "");
            p.height = m.height;
            p.ascent = m.ascent;
            pieces.push_back(std::move(p));
            offset += 1;
            continue;
        }
        if (span.kind == RichSpan::Kind::Sprite)
        {
            Piece p;
            p.sprite = true;
            p.text = span.text;
            p.style.pixelSize = size;
            p.height = size * 1.05f;
            float aspect = 1;
            if (sprites)
                if (auto index = sprites->Find(span.text))
                {
                    const Vec2 s = sprites->At(*index).size;
                    aspect = s.y > 0 ? s.x / s.y : 1;
                }
            // The width includes a gap of 5 percent of the font size after the sprite; it is taken
            // off again when the box is placed. An unknown sprite is given a square's room.
            p.width = p.height * aspect + size * 0.05f;
            p.ascent = p.height * 0.82f;
            p.voffset = span.verticalOffset * px;
            p.color = span.color.value_or(Color::White());
            p.breakBefore = breakAt[offset];
            p.level = levelAt(offset);
            pieces.push_back(std::move(p));
            offset += spriteStandIn.size();
            continue;
        }
        for (const Render::ScriptRun& run : Render::SplitScripts(span.text))
        {
            // A run is cut where a line may break and where the direction changes.
            size_t start = 0;
            const auto emit = [&](size_t end)
            {
                if (end <= start)
                    return;
                Piece p;
                p.style.family = fontFamily;
                p.style.pixelSize = size;
                // Characters common to several scripts, such as digits or punctuation standing
                // alone, are shaped as Latin.
                p.style.script = Render::ScriptTag(run.script == Script::Common ? Script::Latin : run.script);
                p.level = levelAt(offset + start);
                // Odd bidirectional levels are right-to-left, even ones left-to-right.
                p.style.rightToLeft = (p.level & 1) != 0;
                p.style.bold = bold || span.bold;
                p.style.strikethrough = span.strikethrough;
                p.color = span.color.value_or(color);
                p.voffset = span.verticalOffset * px;
                p.breakBefore = breakAt[offset + start];
                p.text = run.text.substr(start, end - start);
                p.endsWithSpace = p.text.back() == ' ';
                const auto m = measurer.Measure(p.style, p.text);
                p.width = m.width;
                p.height = m.height;
                p.ascent = m.ascent;
                pieces.push_back(std::move(p));
                start = end;
            };
            for (size_t at = 1; at < run.text.size(); ++at)
            {
                // UTF-8 continuation bytes have the form 10xxxxxx; skipping them keeps a cut from
                // landing inside a character.
                if ((static_cast<unsigned char>(run.text[at]) & 0xC0) == 0x80)
                    continue;
                if (breakAt[offset + at] || levelAt(offset + at) != levelAt(offset + at - 1))
                    emit(at);
            }
            emit(run.text.size());
            offset += run.text.size();
        }
    }

    // Greedy line filling, a word at a time: a word is the pieces from one break opportunity to
    // the next.
    std::vector<std::vector<Piece>> lines(1);
    float x = 0;
    for (size_t i = 0; i < pieces.size();)
    {
        if (pieces[i].lineBreak)
        {
            if (lines.back().empty())
                lines.back().push_back(pieces[i]); // an empty line keeps its height
            lines.emplace_back();
            x = 0;
            ++i;
            continue;
        }
        // Gathers the pieces that must stay together, which may differ in style: a word with a
        // coloured middle is several pieces but moves to the next line as one. With a limit of
        // 100, a word of 30 at x 80 would reach 110, so it starts a new line.
        size_t end = i + 1;
        float wordWidth = pieces[i].width;
        while (end < pieces.size() && !pieces[end].lineBreak && !pieces[end].breakBefore)
            wordWidth += pieces[end++].width;
        if (!lines.back().empty() && x + wordWidth > maxWidth + 0.5f)
        {
            lines.emplace_back();
            x = 0;
        }
        for (; i < end; ++i)
        {
            // A word wider than the whole line is cut between its pieces.
            if (!lines.back().empty() && wordWidth > maxWidth + 0.5f && x + pieces[i].width > maxWidth + 0.5f)
            {
                lines.emplace_back();
                x = 0;
            }
            x += pieces[i].width;
            lines.back().push_back(std::move(pieces[i]));
        }
    }

    // Runs: neighbouring pieces of one style are shaped together (Arabic joins, kerning).
    float y = 0;
    float widest = 0;
    struct LineOut
    {
        std::vector<Placed> items;
        float width;
    };
    std::vector<LineOut> out;
    // Used for a line with no pieces at all, as in an empty text or after a final break, so that
    // it still takes up height.
    const float baseHeight =
        measurer.Measure({fontFamily, fontSize * px * fitScale, "Latn", false, bold, false}, "").height;
    for (auto& line : lines)
    {
        std::vector<Piece> runs;
        for (auto& p : line)
        {
            if (p.lineBreak)
                continue;
            // Pieces join only when style, colour, vertical offset and level all agree, since a
            // run is drawn as one texture with one tint. Sprites never join.
            if (!runs.empty() && !p.sprite && !runs.back().sprite && runs.back().style == p.style &&
                runs.back().color == p.color && runs.back().voffset == p.voffset &&
                runs.back().level == p.level)
            {
                runs.back().text += p.text;
                runs.back().endsWithSpace = p.endsWithSpace;
                continue;
            }
            runs.push_back(p);
        }
        // Trailing spaces at the end of a line take no room.
        if (!runs.empty() && !runs.back().sprite)
            while (!runs.back().text.empty() && runs.back().text.back() == ' ')
                runs.back().text.pop_back();
        float ascent = 0, descent = 0;
        for (auto& r : runs)
        {
            if (!r.sprite)
            {
                // Measured again because joined text can differ in width from the sum of its
                // pieces, and the trimmed spaces must no longer count.
                const auto m = measurer.Measure(r.style, r.text);
                r.width = m.width;
                r.height = m.height;
                r.ascent = m.ascent;
            }
            // Runs of different sizes share a baseline: the tallest ascent and the deepest descent
            // together make the line's height.
            ascent = std::max(ascent, r.ascent);
            descent = std::max(descent, r.height - r.ascent);
        }
        if (runs.empty())
        {
            const float h = line.empty() ? baseHeight : line.front().height;
            ascent = h * 0.8f;
            descent = h * 0.2f;
        }
        // The runs of a line in visual order, by their bidirectional levels.
        if (bidi.rightToLeft ||
            std::any_of(runs.begin(), runs.end(), [](const Piece& r) { return r.level != 0; }))
        {
            std::vector<uint8_t> levels;
            for (const auto& r : runs)
                levels.push_back(r.level);
            std::vector<Piece> visual;
            // Each index names a run to take next from left to right. The runs are moved out, so
            // this relies on every index appearing once.
            for (int index : Render::VisualOrder(levels))
                visual.push_back(std::move(runs[static_cast<size_t>(index)]));
            runs = std::move(visual);
        }
        LineOut lo{{}, 0};
        float cx = 0;
        for (auto& r : runs)
        {
            Placed pl;
            pl.sprite = r.sprite;
            pl.text = r.text;
            pl.style = r.style;
            pl.color = r.color;
            // Places the run's top so that its baseline meets the line's, then lifts it by its
            // offset; y grows downward here, so raising means subtracting.
            const float top = y + ascent - r.ascent - r.voffset;
            pl.box = {cx / px, top / px, r.width / px, r.height / px};
            // For sprites at least one pixel high this comes to the width without the trailing
            // gap, so the picture keeps its proportions while the next run still starts after the
            // gap.
            if (r.sprite)
                pl.box.w = (r.height * (r.width - r.style.pixelSize * 0.05f) / std::max(1.0f, r.height)) / px;
            cx += r.width;
            lo.items.push_back(std::move(pl));
        }
        lo.width = cx / px;
        widest = std::max(widest, lo.width);
        // Spacing applies to the last line too, so it counts in the total height that Fits and the
        // vertical alignment use.
        y += (ascent + descent) * lineSpacing;
        out.push_back(std::move(lo));
    }
    textSize = {widest, y / px};
    lineCount = out.size();
    // Horizontal alignment per line within the box (within the widest line when the label has no
    // width of its own); the block's vertical place is applied when drawing.
    const float areaW = wrap || width > 0 ? width : widest;
    // Shifting waits until all lines are done because the widest one may define the area. In an
    // area of 200, a centred line of 120 moves right by 40.
    for (auto& lo : out)
    {
        float shift = 0;
        if (horizontal == HAlign::Center)
            shift = (areaW - lo.width) / 2;
        else if (horizontal == HAlign::Right)
            shift = areaW - lo.width;
        for (auto& pl : lo.items)
        {
            pl.box.x += shift;
            placed.push_back(std::move(pl));
        }
    }
}

const std::vector<Label::Placed>& Label::Pieces()
{
    EnsureLayout(Size().x, PixelScale());
    return placed;
}

Vec2 Label::TextSize()
{
    EnsureLayout(Size().x, PixelScale());
    return textSize;
}

Vec2 Label::PreferredSize() const
{
    // An explicit preferred width or height on the layout element takes precedence over the text's
    // own size.
    if (const LayoutElement* e = ElementIfAny(); e && (e->preferredWidth >= 0 || e->preferredHeight >= 0))
        return Widget::PreferredSize();
    // A wrapped label that has a width prefers the height of its wrapped lines.
    if (wrap && LaidOut() && Size().x > 0)
    {
        // The const cast is needed because measuring may fill the layout caches.
        auto* self = const_cast<Label*>(this);
        const Vec2 unwrapped = self->UnwrappedSize();
        return {unwrapped.x, self->TextSize().y};
    }
    return const_cast<Label*>(this)->UnwrappedSize();
}

Vec2 Label::UnwrappedSize()
{
    // The unwrapped size is kept apart from the drawn layout's cache.
    auto* self = this;
    const Key key = MakeKey(0, 0, PixelScale() > 0 ? PixelScale() : 1, false);
    // The key holds the text, so a new text is noticed here although SetText clears only the drawn
    // layout's flag.
    if (!preferredValid || !(key == preferredKey))
    {
        std::vector<Placed> scratch;
        UiSystem* sys = System();
        // The preferred size is the text's at its full size.
        const float drawnScale = fitScale;
        const size_t drawnLines = lineCount;
        // Relayout reads and writes these members, so the drawn layout's values are put back
        // afterwards; otherwise FitScale and Fits would describe the unwrapped pass.
        fitScale = 1;
        self->Relayout(MeasurerOf(*this), sys ? sys->Sprites() : nullptr, 0, key.pixelScale, false, scratch,
                       self->preferredSize);
        fitScale = drawnScale;
        lineCount = drawnLines;
        self->preferredKey = key;
        self->preferredValid = true;
    }
    return preferredSize;
}

void Label::OnPopulate(DrawContext& ctx)
{
    if (text.empty())
        return;
    const Rect& r = LocalRect();
    EnsureLayout(r.w, ctx.transform.ScaleX());
    // The block's top edge in the widget's y-up space. With a height of 100 and text 40 high,
    // middle alignment puts it 30 below the upper edge; text taller than the box spills out
    // equally above and below.
    float top = r.YMax();
    if (vertical == VAlign::Middle)
        top = r.YMax() - (r.h - textSize.y) / 2;
    else if (vertical == VAlign::Bottom)
        top = r.y + textSize.y;
    const float left = r.x;
    const auto draw = [&](Vec2 offset, const Color* override)
    {
        for (const Placed& p : placed)
        {
            // Pieces are stored with y down from the block's top, so the lower edge of a quad is
            // the top minus the piece's offset and its height.
            const Rect box{left + p.box.x + offset.x, top - p.box.y - p.box.h + offset.y, p.box.w, p.box.h};
            if (p.sprite)
            {
                if (!ctx.sprites)
                    continue;
                const auto index = ctx.sprites->Find(p.text);
                if (!index)
                    continue;
                const TextureKey key = DrawContext::SpriteKey(
                    *index, {box.w * ctx.transform.ScaleX(), box.h * ctx.transform.ScaleY()}, 0);
                ctx.Quad(key, box, {0, 0, 1, 1}, override ? *override : p.color);
                continue;
            }
            if (p.text.empty())
                continue;
            const TextureKey key = ctx.list.AddText(p.text, p.style);
            ctx.Quad(key, box, {0, 0, 1, 1}, override ? *override : p.color);
        }
    };
    // The shadow goes first so that the text covers it. It is a second pass over the same pieces
    // with one colour replacing each piece's own, inline sprites included.
    if (shadowColor.a > 0)
        draw(shadowOffset, &shadowColor);
    draw({0, 0}, nullptr);
}

} // namespace Engine::UI
