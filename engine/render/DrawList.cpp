/*
 * Records a frame as commands in call order over one shared vertex array, with text runs in a
 * separate pool. Triangle commands refer to a range of vertices, and text textures refer to a pool
 * index. A clip change between two pieces of geometry keeps them in separate commands.
 */
#include "engine/render/DrawList.h"

namespace Engine::Render
{

void DrawList::Clear()
{
    commands.clear();
    vertices.clear();
    // Only the count is reset: the old entries stay in texts as reusable slots, so those from
    // textCount onwards are leftovers.
    textCount = 0;
}

// Must run before the vertices are appended, because a new command starts at the current end of
// the array. The reference holds only until commands next grows.
DrawCommand& DrawList::OpenCommand(const TextureKey& texture)
{
    // Consecutive geometry on one texture is merged so that the renderer draws it in one call.
    if (!commands.empty() && commands.back().kind == DrawCommand::Kind::Triangles &&
        commands.back().texture == texture)
        return commands.back();
    DrawCommand cmd;
    cmd.texture = texture;
    // After one quad of 6 vertices, a command for another texture starts at 6.
    cmd.first = static_cast<uint32_t>(vertices.size());
    commands.push_back(cmd);
    return commands.back();
}

void DrawList::AddQuad(const TextureKey& texture, const std::array<Vec2, 4>& c, const Rect& uv, const Color& color)
{
    DrawCommand& cmd = OpenCommand(texture);
    // The rectangle's w and h are read as the far edge (u1, v1), not as a size.
    const Vec2 t0{uv.x, uv.y}, t1{uv.w, uv.y}, t2{uv.w, uv.h}, t3{uv.x, uv.h};
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal between corners 0 and 2.
    vertices.push_back({c[0], t0, color});
    vertices.push_back({c[1], t1, color});
    vertices.push_back({c[2], t2, color});
    vertices.push_back({c[0], t0, color});
    vertices.push_back({c[2], t2, color});
    vertices.push_back({c[3], t3, color});
    cmd.count += 6;
}

void DrawList::AddTriangles(const TextureKey& texture, const DrawVertex* v, size_t count)
{
    DrawCommand& cmd = OpenCommand(texture);
    // The source must not lie inside this list's own vertices, as vector insert forbids that.
    vertices.insert(vertices.end(), v, v + count);
    cmd.count += static_cast<uint32_t>(count);
}

TextureKey DrawList::AddText(std::string text, const TextStyle& style)
{
    if (textCount < texts.size())
    {
        texts[textCount].text = std::move(text);
        texts[textCount].style = style;
    }
    else
        texts.push_back({std::move(text), style});
    TextureKey key;
    key.source = TextureKey::Source::Text;
    key.index = static_cast<uint32_t>(textCount++);
    return key;
}

void DrawList::SetClip(bool clipped, const Rect& clip)
{
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Clip;
    cmd.clipped = clipped;
    cmd.clip = clip;
    // A clip directly after another replaces it, since nothing was drawn under the earlier one.
    if (!commands.empty() && commands.back().kind == DrawCommand::Kind::Clip)
        commands.back() = cmd;
    else
        commands.push_back(cmd);
}

bool DrawList::SameAs(const DrawList& other) const
{
    // Equal counts keep the loop below within both pools, and it stops at textCount so leftover
    // entries cannot make equal frames differ.
    if (textCount != other.textCount || commands != other.commands || vertices != other.vertices)
        return false;
    for (size_t i = 0; i < textCount; ++i)
        if (!(texts[i] == other.texts[i]))
            return false;
    return true;
}

size_t DrawList::TriangleCommandCount() const
{
    size_t n = 0;
    for (const auto& c : commands)
        n += c.kind == DrawCommand::Kind::Triangles;
    return n;
}

} // namespace Engine::Render
