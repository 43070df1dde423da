#pragma once

#include "engine/render/Affine.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/TextMeasurer.h"

#include <array>
#include <optional>

namespace Engine::UI
{

using Render::Affine;
using Render::Color;
using Render::DrawList;
using Render::Rect;
using Render::TextureKey;
using Render::Vec2;

// What a widget draws into: the frame's draw list, with helpers that take local coordinates
// of the widget being drawn and turn them into screen pixels.
class DrawContext
{
public:
    DrawContext(DrawList& list, const Render::SpriteCatalogue* sprites, Render::TextMeasurer& measurer,
                float screenHeight)
        : list(list), sprites(sprites), measurer(measurer), screenHeight(screenHeight)
    {
    }

    DrawList& list;
    const Render::SpriteCatalogue* sprites;
    Render::TextMeasurer& measurer;
    float screenHeight;
    // The widget's transform and alpha, set before each widget draws.
    Affine transform;
    float alpha = 1;

    // A world point (y up) in screen pixels (y down).
    Vec2 ToScreen(Vec2 world) const { return {world.x, screenHeight - world.y}; }
    // Adds a quad given by a local rectangle, with texture coordinates (u0, v0, u1, v1) where v
    // runs from the top of the texture down.
    void Quad(const TextureKey& key, const Rect& local, const Rect& uv, const Color& color)
    {
        const Color c = color.WithAlpha(color.a * alpha);
        if (c.a <= 0.001f)
            return;
        list.AddQuad(key,
                     {ToScreen(transform.Apply({local.x, local.YMax()})),
                      ToScreen(transform.Apply({local.XMax(), local.YMax()})),
                      ToScreen(transform.Apply({local.XMax(), local.y})), ToScreen(transform.Apply({local.x, local.y}))},
                     uv, c);
    }
    // Adds triangles given by local points and texture coordinates.
    void Triangles(const TextureKey& key, const Render::DrawVertex* local, size_t count)
    {
        scratch.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            scratch[i] = local[i];
            scratch[i].pos = ToScreen(transform.Apply(local[i].pos));
            scratch[i].color.a *= alpha;
        }
        list.AddTriangles(key, scratch.data(), count);
    }
    // The texture of a sprite rasterised at a pixel size (rounded up to steps of about 19% so
    // that small changes of size reuse the raster).
    static TextureKey SpriteKey(uint32_t sprite, Vec2 pixelSize, uint8_t greyPercent);
    // The texture of a sprite rasterised at exactly a pixel size (drawn without resampling).
    static TextureKey ExactSpriteKey(uint32_t sprite, Vec2 pixelSize, uint8_t greyPercent);
    // One step of the raster size series at or above a size.
    static float QuantiseSize(float pixels);

private:
    std::vector<Render::DrawVertex> scratch;
};

} // namespace Engine::UI
