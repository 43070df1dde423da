/*
 * Draws a widget's rectangle as one tinted quad, a nine-cell frame or a partial fill. OnPopulate
 * resolves the sprite id to a catalogue index, leaves early when there is nothing to draw, and
 * passes the tint and a texture key to DrawSliced, DrawFilled or a single quad. The index is
 * cached against the catalogue it came from, and the last drawn pixel sizes are kept between
 * draws, so populating changes the widget's own state. Positions grow upward in y while texture v
 * grows downward, which is why the vertical pairs look reversed.
 */
#include "engine/ui/Image.h"

#include "engine/ui/DrawContext.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

Image::Image(std::string name) : Widget(std::move(name)) { raycastTarget = true; }

Image& Image::SetSprite(std::string id)
{
    if (id != sprite)
    {
        sprite = std::move(id);
        // Clearing the catalogue pointer forces the next Resolve to look up the new id; otherwise
        // the old index would stay in use.
        resolvedFrom = nullptr;
    }
    return *this;
}

// Slot 0 serves whole and filled drawing, slot 1 the sliced raster, because the two ask for
// different sizes. Widths of 100, 100, 110 and 110 over four draws give an exact, exact, stepped
// and exact key; the first draw counts as still since no size precedes it.
Render::TextureKey Image::RasterKey(uint32_t index, Vec2 pixels, int slot)
{
    const bool moving = drawnBefore[slot] && !(pixels == lastPixels[slot]);
    lastPixels[slot] = pixels;
    drawnBefore[slot] = true;
    return moving ? DrawContext::SpriteKey(index, pixels, GreyPercent())
                  : DrawContext::ExactSpriteKey(index, pixels, GreyPercent());
}

std::optional<uint32_t> Image::Resolve(const DrawContext& ctx)
{
    // A failed lookup is cached as well, so an unknown id is not searched for on each draw.
    // Without a catalogue the condition stays true and the result stays empty.
    if (resolvedFrom != ctx.sprites || !resolvedFrom)
    {
        resolvedFrom = ctx.sprites;
        resolved = (ctx.sprites && !sprite.empty()) ? ctx.sprites->Find(sprite) : std::nullopt;
    }
    return resolved;
}

Image& Image::SetNativeSize()
{
    // Outside a UI system, or when the id is not found, the rectangle keeps its size.
    if (UiSystem* sys = System(); sys && sys->Sprites())
        if (auto index = sys->Sprites()->Find(sprite))
            SetSize(sys->Sprites()->At(*index).size);
    return *this;
}

Vec2 Image::PreferredSize() const
{
    if (const LayoutElement* e = ElementIfAny(); e && (e->preferredWidth >= 0 || e->preferredHeight >= 0))
        return Widget::PreferredSize();
    // Sliced images skip the sprite's natural size and take the base widget's answer, as does an
    // image whose id cannot be found.
    if (type != Type::Sliced && !sprite.empty())
        if (UiSystem* sys = System(); sys && sys->Sprites())
            if (auto index = sys->Sprites()->Find(sprite))
                return sys->Sprites()->At(*index).size;
    return Widget::PreferredSize();
}

void Image::OnPopulate(DrawContext& ctx)
{
    const Color c = color * transitionTint;
    const Rect& r = LocalRect();
    if (r.Empty())
        return;
    const std::optional<uint32_t> index = Resolve(ctx);
    if (!sprite.empty() && !index)
        return; // an unknown sprite leaves the image empty
    if (!index)
    {
        ctx.Quad({}, r, {0, 0, 1, 1}, c);
        return;
    }
    const auto& info = ctx.sprites->At(*index);
    if (type == Type::Sliced && info.border.Any() && !info.plain)
    {
        DrawSliced(ctx, *index, c);
        return;
    }
    Rect dest = r;
    if (preserveAspect && info.size.x > 0 && info.size.y > 0)
    {
        const float aspect = info.size.x / info.size.y;
        // A 200 by 100 sprite in a 300 by 100 rectangle has aspect 2 against 3, so it is drawn 200
        // wide, and a pivot of 0.5 puts 50 units free on either side.
        if (r.w / r.h > aspect)
        {
            const float w = r.h * aspect;
            dest = {r.x + (r.w - w) * pivot.x, r.y, w, r.h};
        }
        else
        {
            const float h = r.w / aspect;
            dest = {r.x, r.y + (r.h - h) * pivot.y, r.w, h};
        }
    }
    if (info.plain)
    {
        // One colour over the whole sprite: a fill draws it, at any size, without a raster.
        Color plain = *info.plain;
        // No raster carries the grey here, so the colour itself moves towards its luminance. At 75
        // percent, pure red (1, 0, 0) has luminance 0.299 and becomes about (0.47, 0.22, 0.22).
        if (const float k = GreyPercent() / 100.0f; k > 0)
        {
            const float l = 0.299f * plain.r + 0.587f * plain.g + 0.114f * plain.b;
            plain = {plain.r + (l - plain.r) * k, plain.g + (l - plain.g) * k, plain.b + (l - plain.b) * k,
                     plain.a};
        }
        if (type == Type::Filled)
            DrawFilled(ctx, {}, c * plain);
        else
            ctx.Quad({}, dest, {0, 0, 1, 1}, c * plain);
        return;
    }
    const TextureKey key = RasterKey(*index, {dest.w * ctx.transform.ScaleX(), dest.h * ctx.transform.ScaleY()}, 0);
    if (type == Type::Filled)
    {
        DrawFilled(ctx, key, c);
        return;
    }
    ctx.Quad(key, dest, {0, 0, 1, 1}, c);
}

void Image::DrawSliced(DrawContext& ctx, uint32_t index, const Color& c)
{
    const auto& info = ctx.sprites->At(index);
    const Rect& r = LocalRect();
    const float pxScale = ctx.transform.ScaleX();
    // The raster keeps the sprite's own proportions at the drawn pixel density, so that the
    // corners are as sharp as the rest of the screen.
    const float density = pxScale * pixelsPerUnitMultiplier;
    const TextureKey key = RasterKey(index, info.size * density, 1);
    float l = info.border.left * pixelsPerUnitMultiplier, rt = info.border.right * pixelsPerUnitMultiplier;
    float b = info.border.bottom * pixelsPerUnitMultiplier, t = info.border.top * pixelsPerUnitMultiplier;
    // Borders larger than the rectangle shrink together.
    if (l + rt > r.w && l + rt > 0)
    {
        // Borders of 20 and 20 in a width of 30 give a factor of 0.75, so each becomes 15 and the
        // middle column has no width left.
        const float k = r.w / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.h && b + t > 0)
    {
        const float k = r.h / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.XMax() - rt, r.XMax()};
    const float ys[4] = {r.y, r.y + b, r.YMax() - t, r.YMax()};
    // Texture coordinates come from the unshrunk borders, so a shrunk border still shows its whole
    // corner, only smaller.
    float us[4] = {0, info.border.left / info.size.x, 1 - info.border.right / info.size.x, 1};
    // v runs from the top of the texture down, y from the bottom up.
    float vs[4] = {1, 1 - info.border.bottom / info.size.y, info.border.top / info.size.y, 0};
    // Borders that meet leave the middle no texture at all; it takes the one texel row or column
    // between them (a span of zero would not draw).
    const float du = 0.5f / std::max<float>(1, key.width), dv = 0.5f / std::max<float>(1, key.height);
    if (us[2] - us[1] < 2 * du)
    {
        // With a raster 32 texels wide, du is 1/64; borders that meet at u 0.5 leave the middle
        // column the span from 0.484 to 0.516.
        const float m = (us[1] + us[2]) / 2;
        us[1] = m - du;
        us[2] = m + du;
    }
    if (vs[1] - vs[2] < 2 * dv)
    {
        const float m = (vs[1] + vs[2]) / 2;
        vs[1] = m + dv;
        vs[2] = m - dv;
    }
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix)
        {
            const Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            // Columns or rows that the borders have squeezed to nothing are skipped, so fewer than
            // nine quads may be drawn.
            if (cell.w <= 0.0001f || cell.h <= 0.0001f)
                continue;
            ctx.Quad(key, cell, {us[ix], vs[iy + 1], us[ix + 1], vs[iy]}, c);
        }
}

void Image::DrawFilled(DrawContext& ctx, const Render::TextureKey& key, const Color& c)
{
    const Rect& r = LocalRect();
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0)
        return;
    if (fillMethod == FillMethod::Horizontal)
    {
        // The rectangle and the texture are cut alike, so the sprite is uncovered, not squeezed.
        // The uv rectangle holds two corners, not a size: a quarter fill from the end covers the
        // right quarter with u from 0.75 to 1.
        const float w = r.w * f;
        const Rect dest = fillFromEnd ? Rect{r.XMax() - w, r.y, w, r.h} : Rect{r.x, r.y, w, r.h};
        const Rect uv = fillFromEnd ? Rect{1 - f, 0, 1, 1} : Rect{0, 0, f, 1};
        ctx.Quad(key, dest, uv, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical)
    {
        const float h = r.h * f;
        const Rect dest = fillFromEnd ? Rect{r.x, r.YMax() - h, r.w, h} : Rect{r.x, r.y, r.w, h};
        const Rect uv = fillFromEnd ? Rect{0, 0, 1, f} : Rect{0, 1 - f, 1, 1};
        ctx.Quad(key, dest, uv, c);
        return;
    }
    // Radial: a fan from the centre, from the top, through the corners the sweep passes.
    const Vec2 centre = r.Center();
    const auto onEdge = [&](float angle) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        // The ray from the centre is stretched until it meets the nearer pair of sides; the huge
        // fallback takes a pair out of the choice when the ray runs parallel to it.
        const float sx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e9f;
        const float sy = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e9f;
        const float s = std::min(sx, sy);
        return Vec2{centre.x + dx * s, centre.y + dy * s};
    };
    const float sweep = f * 2 * 3.14159265f;
    const float dir = fillClockwise ? 1.0f : -1.0f;
    std::vector<Vec2> points{onEdge(0)};
    // Corner angles measured clockwise from the top.
    const float cornerAngles[4] = {std::atan2(r.w / 2, r.h / 2), 3.14159265f - std::atan2(r.w / 2, r.h / 2),
                                   3.14159265f + std::atan2(r.w / 2, r.h / 2),
                                   2 * 3.14159265f - std::atan2(r.w / 2, r.h / 2)};
    // On a square, a quarter fill sweeps to 1.57 and passes only the corner at 0.785, giving three
    // edge points and two triangles. Leaving out a passed corner would cut it off with a straight
    // chord.
    for (float a : cornerAngles)
        if (a < sweep)
            points.push_back(onEdge(a * dir));
    points.push_back(onEdge(sweep * dir));
    std::vector<Render::DrawVertex> tris;
    const auto vertex = [&](Vec2 p) {
        return Render::DrawVertex{p, {(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h}, c};
    };
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        tris.push_back(vertex(centre));
        tris.push_back(vertex(points[i]));
        tris.push_back(vertex(points[i + 1]));
    }
    ctx.Triangles(key, tris.data(), tris.size());
}

} // namespace Engine::UI
