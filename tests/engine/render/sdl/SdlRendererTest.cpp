/*
 * Draws three touching quads of one white sprite over black, saves the picture and reads it back
 * to look along one pixel row for a dark column. The quads travel in a DrawList, each with a key
 * that names the sprite by its catalogue index.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Engine::Render;

TEST(SdlRendererTest, QuadsThatMeetAtAFractionalEdgeLeaveNoSeam)
{
    // The pieces of a sliced sprite meet at edges that rarely fall on whole pixels.
    SpriteCatalogue sprites;
    auto index = sprites.Add("white", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"8\" "
                                      "viewBox=\"0 0 32 8\" preserveAspectRatio=\"none\"><rect width=\"32\" "
                                      "height=\"8\" fill=\"#ffffff\"/></svg>");
    ASSERT_TRUE(index);
    TextureKey texture;
    texture.source = TextureKey::Source::Sprite;
    texture.index = *index;
    texture.width = 32;
    texture.height = 8;
    SdlRendererOptions options;
    options.width = 40;
    options.height = 8;
    SdlRenderer renderer(options, sprites);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    DrawList list;
    const Color white = Color::White();
    // Three pieces of one texture, as a sliced sprite draws them.
    const float edges[] = {0.7f, 10.3f, 21.2f, 31.2f};
    for (int i = 0; i < 3; ++i)
    {
        const float x = edges[i], right = edges[i + 1];
        // The u range works out as x / 32 to right / 32, one texel per pixel: 0.7 / 32 to 10.3 /
        // 32 for the first piece.
        list.AddQuad(texture, {Vec2{x, 0}, Vec2{right, 0}, Vec2{right, 8}, Vec2{x, 8}},
                     {right / 32.0f - (right - x) / 32.0f, 0, right / 32.0f, 1}, white);
    }
    renderer.Render(list, Color::Black());
    auto file = std::filesystem::temp_directory_path() / "runechain-seam-test.png";
    ASSERT_TRUE(renderer.SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    std::filesystem::remove(file);
    ASSERT_NE(shot, nullptr);
    // Row 4 of 8; pitch counts bytes, so a quarter of it steps in pixels.
    const auto* row = static_cast<const uint32_t*>(shot->pixels) + 4 * (shot->pitch / 4);
    // Columns 0 and 31 are only partly covered by the span 0.7 to 31.2, so they are left out.
    for (int x = 1; x < 31; ++x)
    {
        EXPECT_EQ(row[x] & 0xffffffu, 0xffffffu) << "column " << x;
    }
    EXPECT_EQ(row[35] & 0xffffffu, 0u);
    SDL_FreeSurface(shot);
}
