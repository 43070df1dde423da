/*
 * Lays out rich text and draws it as one quad for each run or inline sprite. Relayout parses the
 * text into spans, cuts them into measured pieces, fills lines, merges neighbours of one style and
 * places the results. It works in pixels and divides by the scale at the end, so the stored boxes
 * are in local units with y running down from the top of the text block; OnPopulate turns them
 * over. Layouts are made on demand: EnsureLayout caches the drawn one by Key, and UnwrappedSize
 * has its own cache, so asking for a preferred size does not discard it.
 */
#include "engine/ui/Label.h"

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

// A unit that line filling never splits, and later a merged run. The measures are in pixels. A
// line break carries only a height and an ascent.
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
};

// The first character whose script is not Common decides; text without one counts as left to
// right.
bool FirstStrongIsRtl(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size())
    {
        const Script s = Render::ScriptOf(Render::DecodeUtf8(text, pos));
        if (s != Script::Common)
            return Render::IsRightToLeft(s);
    }
    return false;
}

// Splits a run into the pieces a line may break between: words with their trailing spaces, or
// single characters in scripts without spaces.
void SplitWords(const std::string& run, Script script, std::vector<std::string>& out)
{
    const bool anywhere = Render::BreaksAnywhere(script);
    std::string word;
    size_t pos = 0;
    while (pos < run.size())
    {
        const size_t start = pos;
        const char32_t cp = Render::DecodeUtf8(run, pos);
        const std::string_view bytes(run.data() + start, pos - start);
        const bool space = cp == U' ' || cp == U'\t' || cp == 0x3000;
        // Thai combining marks (above and below) stay with the letter before them.
        const bool combining = (cp >= 0x0E31 && cp <= 0x0E3A && cp != 0x0E32 && cp != 0x0E33) ||
                               (cp >= 0x0E47 && cp <= 0x0E4E);
        if (space)
        {
            // Spaces join the word before them, so a break can only come after them: "ab  cd"
            // gives "ab  " and "cd".
            word += bytes;
            continue;
        }
        // A new character closes the current word if that ends in a space, or at once in a script
        // that breaks anywhere, unless it is a mark belonging to the letter before.
        if (!word.empty() && (word.back() == ' ' || word.back() == '\t' || (anywhere && !combining)))
        {
            out.push_back(std::move(word));
            word.clear();
        }
        word += bytes;
    }
    if (!word.empty())
        out.push_back(std::move(word));
}

} // namespace

Label::Label(std::string name) : Widget(std::move(name)) { raycastTarget = false; }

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
    // Lets a label outside any UI system be measured too. Being static, it outlives the returned
    // reference.
    static Render::ApproxTextMeasurer fallback;
    UiSystem* sys = w.System();
    return sys ? sys->Measurer() : fallback;
}
} // namespace

Label::Key Label::MakeKey(float width, float pixelScale, bool wrapLines) const
{
    // The scale is rounded to steps of 2^(1/8) so that an animated scale does not re-shape the
    // text every frame.
    const float q = pixelScale > 0 ? std::exp2(std::round(std::log2(pixelScale) * 8) / 8) : 1;
    // Width is rounded to hundredths so that tiny float differences do not cause a new layout.
    // Without wrapping it does not affect the layout, so a fixed -1 takes its place.
    return Key{text, wrapLines ? std::round(width * 100) / 100 : -1, q, fontSize, fontFamily, wrapLines, bold,
               lineSpacing, static_cast<int>(horizontal)};
}

// Returns whether the layout was rebuilt.
bool Label::EnsureLayout(float width, float pixelScale)
{
    const Key key = MakeKey(width, pixelScale, wrap);
    if (valid && key == cached)
        return false;
    cached = key;
    UiSystem* sys = System();
    // Gets the rounded scale from the key, not the raw one, so that every scale sharing the key
    // yields the same layout.
    Relayout(MeasurerOf(*this), sys ? sys->Sprites() : nullptr, width, key.pixelScale, wrap, placed, textSize);
    valid = true;
    return true;
}

// Writes its pieces and size to the output parameters only, so that UnwrappedSize can run it
// without touching the drawn layout.
void Label::Relayout(Render::TextMeasurer& measurer, const Render::SpriteCatalogue* sprites, float width,
                     float pixelScale, bool wrapLines, std::vector<Placed>& outPlaced, Vec2& outSize)
{
    ++layoutCount;
    outPlaced.clear();
    // These locals hide the members of the same names; below, `placed` and `textSize` mean the
    // caller's outputs.
    const bool wrap = wrapLines;
    auto& placed = outPlaced;
    auto& textSize = outSize;
    const float px = pixelScale;
    // With an infinite limit the overflow test below never holds, so only explicit breaks start a
    // new line.
    const float maxWidth = wrap ? width * px : std::numeric_limits<float>::infinity();
    const bool rtl = FirstStrongIsRtl(text);

    std::vector<Piece> pieces;
    for (const RichSpan& span : ParseRichText(text))
    {
        const float size = (span.absoluteSize ? *span.absoluteSize : fontSize * span.sizeScale) * px;
        if (span.kind == RichSpan::Kind::LineBreak)
        {
            Piece p;
            p.lineBreak = true;
            Render::TextStyle st;
            st.family = fontFamily;
            st.pixelSize = size;
            // The empty string is measured just for the height and ascent of the style.
            const auto m = measurer.Measure(st, "");
            p.height = m.height;
            p.ascent = m.ascent;
            pieces.push_back(std::move(p));
            continue;
        }
        if (span.kind == RichSpan::Kind::Sprite)
        {
            Piece p;
            p.sprite = true;
            p.text = span.text;
            p.style.pixelSize = size;
            // At size 40 a square sprite is 42 high and takes 44 of width, the last 2 being a gap
            // after it. A sprite the catalogue lacks still takes square room.
            p.height = size * 1.05f;
            float aspect = 1;
            if (sprites)
                if (auto index = sprites->Find(span.text))
                {
                    const Vec2 s = sprites->At(*index).size;
                    aspect = s.y > 0 ? s.x / s.y : 1;
                }
            p.width = p.height * aspect + size * 0.05f;
            p.ascent = p.height * 0.82f;
            p.voffset = span.verticalOffset * px;
            // Inline sprites default to white, not to the label's colour, so that they are not
            // tinted with the text.
            p.color = span.color.value_or(Color::White());
            pieces.push_back(std::move(p));
            continue;
        }
        for (const Render::ScriptRun& run : Render::SplitScripts(span.text))
        {
            std::vector<std::string> words;
            SplitWords(run.text, run.script, words);
            for (auto& w : words)
            {
                Piece p;
                p.style.family = fontFamily;
                p.style.pixelSize = size;
                p.style.script = Render::ScriptTag(run.script == Script::Common ? Script::Latin : run.script);
                p.style.rightToLeft = Render::IsRightToLeft(run.script);
                p.style.bold = bold || span.bold;
                p.style.strikethrough = span.strikethrough;
                p.color = span.color.value_or(color);
                p.voffset = span.verticalOffset * px;
                p.endsWithSpace = !w.empty() && w.back() == ' ';
                const auto m = measurer.Measure(p.style, w);
                p.width = m.width;
                p.height = m.height;
                p.ascent = m.ascent;
                p.text = std::move(w);
                pieces.push_back(std::move(p));
            }
        }
    }

    // Greedy line filling.
    std::vector<std::vector<Piece>> lines(1);
    float x = 0;
    for (auto& p : pieces)
    {
        if (p.lineBreak)
        {
            // "a", two breaks and "b" give three lines, the middle one holding just its break. A
            // break at the very end leaves a last line with no pieces, which gets `baseHeight`
            // below.
            if (lines.back().empty())
                lines.back().push_back(p); // an empty line keeps its height
            lines.emplace_back();
            x = 0;
            continue;
        }
        // The test for a non-empty line lets a word wider than the limit stand alone instead of
        // leaving a blank line before it. The half pixel absorbs rounding: 300.4 still fits in
        // 300.
        if (!lines.back().empty() && x + p.width > maxWidth + 0.5f)
        {
            lines.emplace_back();
            x = 0;
        }
        x += p.width;
        lines.back().push_back(std::move(p));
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
    const float baseHeight = measurer.Measure({fontFamily, fontSize * px, "Latn", false, bold, false}, "").height;
    for (auto& line : lines)
    {
        std::vector<Piece> runs;
        for (auto& p : line)
        {
            if (p.lineBreak)
                continue;
            // A change of style, colour or offset starts a new run, and sprites always stand
            // alone.
            if (!runs.empty() && !p.sprite && !runs.back().sprite && runs.back().style == p.style &&
                runs.back().color == p.color && runs.back().voffset == p.voffset)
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
                // Measured again after merging and trimming, since text shaped as a whole need not
                // be as wide as the sum of its words.
                const auto m = measurer.Measure(r.style, r.text);
                r.width = m.width;
                r.height = m.height;
                r.ascent = m.ascent;
            }
            ascent = std::max(ascent, r.ascent);
            descent = std::max(descent, r.height - r.ascent);
        }
        if (runs.empty())
        {
            const float h = line.empty() ? baseHeight : line.front().height;
            ascent = h * 0.8f;
            descent = h * 0.2f;
        }
        // Runs are in reading order but are placed from the left, so in right-to-left text the
        // first must come last. The direction is decided once for the whole text, not for each
        // line.
        if (rtl)
            std::reverse(runs.begin(), runs.end());
        LineOut lo{{}, 0};
        float cx = 0;
        for (auto& r : runs)
        {
            Placed pl;
            pl.sprite = r.sprite;
            pl.text = r.text;
            pl.style = r.style;
            pl.color = r.color;
            // Puts the run's baseline on the line's. With a line ascent of 30 and a run ascent of
            // 20 the run starts 10 below the line's top; an offset of 5 raises it to 5, as y runs
            // down here.
            const float top = y + ascent - r.ascent - r.voffset;
            pl.box = {cx / px, top / px, r.width / px, r.height / px};
            // Takes the gap off the box so the sprite is not stretched over it: 44 becomes 42. The
            // advance below still uses the full width.
            if (r.sprite)
                pl.box.w = (r.height * (r.width - r.style.pixelSize * 0.05f) / std::max(1.0f, r.height)) / px;
            cx += r.width;
            lo.items.push_back(std::move(pl));
        }
        lo.width = cx / px;
        widest = std::max(widest, lo.width);
        // Spacing counts after the last line as well: two lines of 40 pixels at 1.5 measure 120.
        y += (ascent + descent) * lineSpacing;
        out.push_back(std::move(lo));
    }
    textSize = {widest, y / px};
    // Horizontal alignment per line; the block's vertical place is applied when drawing.
    const float areaW = wrap ? width : widest;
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
    // The returned reference is to the cached vector, which a later layout refills.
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
    if (const LayoutElement* e = ElementIfAny(); e && (e->preferredWidth >= 0 || e->preferredHeight >= 0))
        return Widget::PreferredSize();
    // A wrapped label that has a width prefers the height of its wrapped lines.
    if (wrap && LaidOut() && Size().x > 0)
    {
        // The method is const for its callers, but the layout caches it fills are not.
        auto* self = const_cast<Label*>(this);
        const Vec2 unwrapped = self->UnwrappedSize();
        // The width stays the unwrapped one, so that the width the label has now does not feed
        // back into the width it asks for.
        return {unwrapped.x, self->TextSize().y};
    }
    return const_cast<Label*>(this)->UnwrappedSize();
}

Vec2 Label::UnwrappedSize()
{
    // The unwrapped size is kept apart from the drawn layout's cache.
    auto* self = this;
    // The width of 0 is a placeholder, as layouts without wrapping do not use it.
    const Key key = MakeKey(0, PixelScale() > 0 ? PixelScale() : 1, false);
    if (!preferredValid || !(key == preferredKey))
    {
        // The pieces are thrown away; only the size is kept.
        std::vector<Placed> scratch;
        UiSystem* sys = System();
        self->Relayout(MeasurerOf(*this), sys ? sys->Sprites() : nullptr, 0, key.pixelScale, false, scratch,
                       self->preferredSize);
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
    float top = r.YMax();
    // Text 40 high in a rectangle of 100 starts 30 below its top; text taller than the rectangle
    // sticks out equally at both ends.
    if (vertical == VAlign::Middle)
        top = r.YMax() - (r.h - textSize.y) / 2;
    else if (vertical == VAlign::Bottom)
        top = r.y + textSize.y;
    const float left = r.x;
    const auto draw = [&](Vec2 offset, const Color* override) {
        for (const Placed& p : placed)
        {
            // Turns the box over from y down to y up: its lower edge lies the box's offset plus
            // its height below `top`.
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
            // The style holds the pixel size at the rounded scale; the quad, in local units,
            // stretches the raster by the few percent left to the true scale.
            const TextureKey key = ctx.list.AddText(p.text, p.style);
            ctx.Quad(key, box, {0, 0, 1, 1}, override ? *override : p.color);
        }
    };
    // Drawn first so that it lies under the text. Its colour replaces that of every piece, sprites
    // included.
    if (shadowColor.a > 0)
        draw(shadowOffset, &shadowColor);
    draw({0, 0}, nullptr);
}

} // namespace Engine::UI
