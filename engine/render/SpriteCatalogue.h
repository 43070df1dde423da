#pragma once

#include "engine/render/Color.h"
#include "engine/render/Vec2.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Render
{

// Nine-slice borders of a sprite in its own units: left, bottom, right, top.
struct SliceBorder
{
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SliceBorder&) const = default;
};

// What layout needs to know of one sprite: its natural size and slice borders.
struct SpriteInfo
{
    std::string id;
    std::filesystem::path file;
    Vec2 size{64, 64};
    SliceBorder border;
    std::string svg;    // the file's text once loaded (kept for rasterising at other sizes)
    bool loaded = true; // false while a sprite of a folder has not been read yet
    // The colour of a sprite that is one opaque rectangle over its whole area: drawn as a fill.
    std::optional<Color> plain;
};

// The sprites of the game by id, one SVG file per id ("icon_hero_1.svg" is "icon_hero_1").
// The natural size comes from the root's width and height (or its viewBox), the slice
// borders from its data-slice="left top right bottom" attribute.
class SpriteCatalogue
{
public:
    // Adds every *.svg under a folder (not recursive into hidden folders) by name; returns how
    // many. Each file is read when its sprite is first asked for (an unreadable one is empty).
    size_t LoadFolder(const std::filesystem::path& folder);
    // Adds one sprite from SVG text; a later sprite with a taken id is ignored.
    std::optional<uint32_t> Add(std::string id, std::string svgText, std::filesystem::path file = {});
    // The index of a sprite id; nothing when it is unknown (ids are compared exactly).
    std::optional<uint32_t> Find(std::string_view id) const;
    // The sprite at an index (read from its file on the first ask).
    const SpriteInfo& At(uint32_t index) const;
    // The id of the sprite at an index, without reading its file.
    const std::string& IdAt(uint32_t index) const { return sprites[index].id; }
    // The number of sprites.
    size_t Count() const { return sprites.size(); }
    // Whether an id is known.
    bool Contains(std::string_view id) const { return Find(id).has_value(); }

    // Reads the natural size and borders from SVG text (defaults when absent or unreadable).
    static void ParseHeader(std::string_view svg, Vec2& size, SliceBorder& border);
    // The colour of SVG text that draws nothing but one opaque rectangle of `size` in one
    // colour (`<rect width height fill="#rrggbb"/>` at the origin); nothing for anything else.
    static std::optional<Color> PlainColor(std::string_view svg, Vec2 size);

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::vector<SpriteInfo> sprites; // filled in as sprites are first asked for
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> byId;
};

} // namespace Engine::Render
