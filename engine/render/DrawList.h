#pragma once

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Vec2.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Render
{

// One vertex in screen pixels (y down) with texture coordinates 0..1 and a colour.
struct DrawVertex
{
    Vec2 pos;
    Vec2 uv;
    Color color;

    bool operator==(const DrawVertex&) const = default;
};

// The texture a piece of geometry samples: none (a flat colour), a sprite rasterised at a
// pixel size (in grey when asked: `grey` is how much, in percent), or a text run.
struct TextureKey
{
    enum class Source : uint8_t
    {
        None,
        Sprite,
        Text
    };
    Source source = Source::None;
    uint8_t grey = 0; // 0 keeps the colours, 100 is fully grey
    uint32_t index = 0; // sprite index in the catalogue, or text index in the draw list
    uint16_t width = 0;  // raster size of a sprite
    uint16_t height = 0;

    bool operator==(const TextureKey&) const = default;
};

// One text run to rasterise: its shaped text and style.
struct DrawText
{
    std::string text;
    TextStyle style;

    bool operator==(const DrawText&) const = default;
};

// One command: triangles that share a texture, or a change of the clip rectangle.
struct DrawCommand
{
    enum class Kind : uint8_t
    {
        Triangles,
        Clip
    };
    Kind kind = Kind::Triangles;
    TextureKey texture;
    uint32_t first = 0; // first vertex (triangle list)
    uint32_t count = 0; // number of vertices
    bool clipped = false; // for Clip: whether a clip rectangle applies
    Rect clip;            // for Clip: the clip in screen pixels

    bool operator==(const DrawCommand&) const = default;
};

// What one frame draws, in order; built by the UI, consumed by a renderer. Reused frame
// after frame so that building it allocates nothing once it has grown.
class DrawList
{
public:
    // Empties the list, keeping its storage.
    void Clear();
    // Adds a textured quad given its four corners (top-left, top-right, bottom-right,
    // bottom-left, in screen pixels) and the texture rectangle (u0, v0, u1, v1).
    void AddQuad(const TextureKey& texture, const std::array<Vec2, 4>& corners, const Rect& uv, const Color& color);
    // Adds a triangle list (three vertices per triangle).
    void AddTriangles(const TextureKey& texture, const DrawVertex* vertices, size_t count);
    // Adds a text run and returns the key of its texture.
    TextureKey AddText(std::string text, const TextStyle& style);
    // Sets the clip rectangle for what follows; `clipped` false draws unclipped.
    void SetClip(bool clipped, const Rect& clip);

    const std::vector<DrawCommand>& Commands() const { return commands; }
    const std::vector<DrawVertex>& Vertices() const { return vertices; }
    const std::vector<DrawText>& Texts() const { return texts; }
    // Whether the other list draws exactly the same (commands, vertices and texts).
    bool SameAs(const DrawList& other) const;
    // Number of quads-or-triangle commands (for tests and statistics).
    size_t TriangleCommandCount() const;

private:
    DrawCommand& OpenCommand(const TextureKey& texture);

    std::vector<DrawCommand> commands;
    std::vector<DrawVertex> vertices;
    std::vector<DrawText> texts;
    size_t textCount = 0;
};

} // namespace Engine::Render
