/*
 * Draws small lists of quads through SdlRenderer and checks the resulting pixels by saving a
 * screenshot, loading the PNG again and reading it as ARGB. Sprites are added to a catalogue
 * first, and a TextureKey then names one of them together with the raster size wanted. Two
 * counters show work that pixels can't: DrawnFrames tells whether a Render call was skipped,
 * RasterCount how many textures were made. The tests run headless except for the one on hidden
 * windows, which uses SDL's dummy video driver.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Engine::Render;

namespace
{

// A headless renderer's options at a size.
SdlRendererOptions Headless(int width, int height)
{
    // The headless flag keeps its default here; the hidden-window test has to turn it off itself.
    SdlRendererOptions options;
    options.width = width;
    options.height = height;
    return options;
}

// The key of a catalogue sprite rasterised at a size.
TextureKey SpriteKey(uint32_t index, int width, int height)
{
    // A key left at its defaults, written {} in the tests below, names no sprite, and its quad
    // takes the plain colour given.
    TextureKey key;
    key.source = TextureKey::Source::Sprite;
    key.index = index;
    key.width = width;
    key.height = height;
    return key;
}

} // namespace

TEST(SdlRendererTest, QuadsThatMeetAtAFractionalEdgeLeaveNoSeam)
{
    // The pieces of a sliced sprite meet at edges that rarely fall on whole pixels.
    SpriteCatalogue sprites;
    auto index = sprites.Add("white", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"8\" "
                                      "viewBox=\"0 0 32 8\" preserveAspectRatio=\"none\"><rect width=\"32\" "
                                      "height=\"8\" fill=\"#ffffff\"/></svg>");
    ASSERT_TRUE(index);
    const TextureKey texture = SpriteKey(*index, 32, 8);
    SdlRenderer renderer(Headless(40, 8), sprites);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    DrawList list;
    const Color white = Color::White();
    // Three pieces of one texture, as a sliced sprite draws them.
    const float edges[] = {0.7f, 10.3f, 21.2f, 31.2f};
    for (int i = 0; i < 3; ++i)
    {
        // The texture rectangle runs from x / 32 to right / 32, so each piece shows the part of
        // the sprite that belongs at its place. For the first piece the left side is 10.3 / 32 -
        // 9.6 / 32 = 0.7 / 32. Neighbouring pieces share an edge such as 10.3, where one pixel
        // column is covered partly by both.
        const float x = edges[i], right = edges[i + 1];
        list.AddQuad(texture, {Vec2{x, 0}, Vec2{right, 0}, Vec2{right, 8}, Vec2{x, 8}},
                     {right / 32.0f - (right - x) / 32.0f, 0, right / 32.0f, 1}, white);
    }
    renderer.Render(list, Color::Black());
    auto file =
        std::filesystem::temp_directory_path() / ("runechain-seam-test-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(renderer.SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr);
    // Converted to one known layout, since the loaded PNG may have another; the masks below count
    // on ARGB.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    std::filesystem::remove(file);
    ASSERT_NE(shot, nullptr);
    // Row 4 is the middle of the 8 rows. The pitch is in bytes and a pixel takes four, hence the
    // division.
    const auto* row = static_cast<const uint32_t*>(shot->pixels) + 4 * (shot->pitch / 4);
    // The pieces reach from 0.7 to 31.2, so columns 0 and 31 are covered in part and are left out.
    // A seam at 10.3 or 21.2 would show the black background in column 10 or 21.
    for (int x = 1; x < 31; ++x)
    {
        EXPECT_EQ(row[x] & 0xffffffu, 0xffffffu) << "column " << x;
    }
    // Right of the last piece the clear colour remains, which shows that the white above came from
    // the quads.
    EXPECT_EQ(row[35] & 0xffffffu, 0u);
    SDL_FreeSurface(shot);
}

namespace
{

// The pixel at (x, y) of the renderer's last frame (ARGB).
uint32_t PixelAt(SdlRenderer& renderer, int x, int y)
{
    // Each call writes, loads and deletes a PNG of the whole frame, so it suits a few sample
    // points rather than a scan of the picture.
    auto file = std::filesystem::temp_directory_path() /
                ("runechain-pixel-test-" + std::to_string(getpid()) + ".png");
    // An EXPECT, because ASSERT returns without a value and can't be used in a function that
    // returns one.
    EXPECT_TRUE(renderer.SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    std::filesystem::remove(file);
    // Zero has no alpha, so it can't equal one of the opaque colours the tests expect.
    if (raw == nullptr)
        return 0;
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    const uint32_t pixel = static_cast<const uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x];
    SDL_FreeSurface(shot);
    return pixel;
}

} // namespace

// Goes through the changes one by one; each list differs from the frame before in a single
// respect, so a count that stays put points at the change that was missed.
TEST(SdlRendererTest, AFrameLikeTheLastIsNeitherDrawnNorPresentedAgain)
{
    SpriteCatalogue sprites;
    SdlRenderer renderer(Headless(16, 16), sprites);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    DrawList list;
    list.AddQuad({}, {Vec2{0, 0}, Vec2{8, 0}, Vec2{8, 8}, Vec2{0, 8}}, {0, 0, 1, 1}, Color::Rgb(0xff0000));
    list.AddText("a", {});
    renderer.Render(list, Color::Black());
    renderer.Render(list, Color::Black());
    EXPECT_EQ(renderer.DrawnFrames(), 1u);
    // Taking a screenshot does not count as a drawn frame: the next changed list brings the count
    // to 2.
    EXPECT_EQ(PixelAt(renderer, 2, 2), 0xffff0000u);

    // Anything that changes the pixels draws: a vertex, a text, the clear colour, a resize, or
    // a window that has lost its content.
    DrawList moved;
    // The right edge moves from 8 to 9, and the text stays the same.
    moved.AddQuad({}, {Vec2{0, 0}, Vec2{9, 0}, Vec2{9, 8}, Vec2{0, 8}}, {0, 0, 1, 1}, Color::Rgb(0xff0000));
    moved.AddText("a", {});
    renderer.Render(moved, Color::Black());
    EXPECT_EQ(renderer.DrawnFrames(), 2u);
    // Keeps the moved quad, so the text is the sole difference from the last frame.
    DrawList retexted;
    retexted.AddQuad({}, {Vec2{0, 0}, Vec2{9, 0}, Vec2{9, 8}, Vec2{0, 8}}, {0, 0, 1, 1},
                     Color::Rgb(0xff0000));
    retexted.AddText("b", {});
    renderer.Render(retexted, Color::Black());
    EXPECT_EQ(renderer.DrawnFrames(), 3u);
    renderer.Render(retexted, Color::White());
    EXPECT_EQ(renderer.DrawnFrames(), 4u);
    // List and clear colour stay the same from here, so the redraw comes from Invalidate alone.
    renderer.Invalidate();
    renderer.Render(retexted, Color::White());
    EXPECT_EQ(renderer.DrawnFrames(), 5u);
    renderer.Resize(20, 20);
    renderer.Render(retexted, Color::White());
    EXPECT_EQ(PixelAt(renderer, 2, 2), 0xffff0000u);
    // This point lies outside the first 16 by 16 size, so it exists and is white only if the
    // resize took effect and the frame was drawn again.
    EXPECT_EQ(PixelAt(renderer, 18, 18), 0xffffffffu);
}

TEST(SdlRendererTest, TheOneColourCentreOfASlicedFrameDrawsItsColourTimesTheTint)
{
    // A frame with a dark border and a plain centre, its centre stretched far beyond its raster.
    SpriteCatalogue sprites;
    auto index =
        sprites.Add("frame", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" )"
                             R"(viewBox="0 0 32 32" preserveAspectRatio="none" data-slice="8 8 8 8">)"
                             R"(<rect x="2" y="2" width="28" height="28" rx="6" fill="#80c040" )"
                             R"(stroke="#101010" stroke-width="4"/></svg>)");
    ASSERT_TRUE(index);
    // The stroke is 4 wide around an edge at 2, so it covers 0 to 4 on each side and the plain
    // fill lies inside. The texture part 0.4 to 0.6 is 12.8 to 19.2 of 32 pixels, well within that
    // fill, and is stretched over 56 by 56 pixels.
    const TextureKey texture = SpriteKey(*index, 32, 32);
    SdlRenderer renderer(Headless(64, 64), sprites);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    for (const Color tint : {Color::White(), Color{0.5f, 1, 1, 1}})
    {
        DrawList list;
        list.AddQuad(texture, {Vec2{4, 4}, Vec2{60, 4}, Vec2{60, 60}, Vec2{4, 60}}, {0.4f, 0.4f, 0.6f, 0.6f},
                     tint);
        renderer.Render(list, Color::Black());
        // The expected red in whole numbers: a white tint gives 128 * 255 / 255 = 128, the half
        // tint about half of that. Green and blue stay at 0xc0 and 0x40, as both tints leave them
        // at 1.
        const uint32_t red = 0x80u * Color::ToByte(tint.r) / 255;
        EXPECT_EQ(PixelAt(renderer, 30, 30), 0xff000000u | red << 16 | 0xc040u);
        // A point by the quad's corner has the same colour as its middle: neither the sprite's
        // border nor a blended edge may show.
        EXPECT_EQ(PixelAt(renderer, 5, 59), PixelAt(renderer, 30, 30));
    }
}

TEST(SdlRendererTest, AHiddenWindowDrawsNothingUntilItIsShownAgain)
{
    // SDL reads the hint when video starts, so it has to be set before the renderer is made.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SpriteCatalogue sprites;
    SdlRendererOptions options;
    options.width = 32;
    options.height = 32;
    options.headless = false;
    {
        SdlRenderer renderer(options, sprites);
        ASSERT_TRUE(renderer.Ok()) << renderer.Error();
        DrawList list;
        list.AddQuad({}, {Vec2{0, 0}, Vec2{8, 0}, Vec2{8, 8}, Vec2{0, 8}}, {0, 0, 1, 1},
                     Color::Rgb(0xff0000));
        SDL_HideWindow(renderer.Window());
        renderer.Render(list, Color::Black());
        EXPECT_EQ(renderer.DrawnFrames(), 0u);
        SDL_ShowWindow(renderer.Window());
        // The same list and colour as the frame that was not drawn. That frame must not be
        // remembered as the last one, or this one would be skipped as unchanged and the window
        // would stay empty.
        renderer.Render(list, Color::Black());
        EXPECT_EQ(renderer.DrawnFrames(), 1u);
    }
    // The renderer's block has ended, so the renderer is destroyed before the video subsystem is
    // shut down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlRendererTest, AFramesNewSpritesRasterisedSideBySideDrawAsOneByOne)
{
    // Six plain sprites, new in one frame: they are rasterised on several threads at once.
    const uint32_t colours[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff};
    SpriteCatalogue sprites;
    std::vector<TextureKey> keys;
    for (uint32_t colour : colours)
    {
        // Room for '#', six hex digits and the closing zero, which is exactly what a colour up to
        // 0xffffff needs.
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%06x", colour);
        // The number makes each id new; Add refuses an id it already has.
        auto index = sprites.Add("plain" + std::to_string(keys.size()),
                                 std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" )") +
                                     R"(viewBox="0 0 8 8"><rect width="8" height="8" fill=")" + fill +
                                     R"("/></svg>)");
        ASSERT_TRUE(index);
        keys.push_back(SpriteKey(*index, 8, 8));
    }
    SdlRenderer renderer(Headless(48, 16), sprites);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    DrawList list;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // Six sprites of 8 pixels fill the width of 48 without overlapping.
        const float x = 8.0f * static_cast<float>(i);
        // Each sprite twice: stretched from its one-colour centre above, whole below.
        list.AddQuad(keys[i], {Vec2{x, 0}, Vec2{x + 8, 0}, Vec2{x + 8, 8}, Vec2{x, 8}}, {0.25f, 0.25f, 0.75f, 0.75f},
                     Color::White());
        list.AddQuad(keys[i], {Vec2{x, 8}, Vec2{x + 8, 8}, Vec2{x + 8, 16}, Vec2{x, 16}}, {0, 0, 1, 1},
                     Color::White());
    }
    renderer.Render(list, Color::Black());
    // One raster for each key, although each key is drawn by two quads.
    EXPECT_EQ(renderer.RasterCount(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // The middle of each 8 pixel cell, away from the edges where neighbouring colours meet;
        // rows 4 and 12 are the middles of the upper and the lower quad.
        const int x = 8 * static_cast<int>(i) + 4;
        EXPECT_EQ(PixelAt(renderer, x, 4), 0xff000000u | colours[i]) << "sprite " << i;
        EXPECT_EQ(PixelAt(renderer, x, 12), 0xff000000u | colours[i]) << "sprite " << i;
    }
}

// Sprites read from their files when first drawn, each wanted at two sizes in one frame: every one
// is read once and drawn at both.
TEST(SdlRendererTest, AFolderSpriteWantedAtTwoSizesInItsFirstFrameIsReadOnceAndDrawnAtBoth)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("renderer-sprites-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const uint32_t colours[] = {0xff0000, 0x0000ff};
    for (int i = 0; i < 2; ++i)
    {
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%06x", colours[i]);
        // The folder is listed in path order and "first" sorts before "second", so a sprite's
        // index is also the index of its colour.
        const std::filesystem::path path = folder / (i == 0 ? "first.svg" : "second.svg");
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fprintf(file,
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)"
                     R"(<rect width="8" height="8" fill="%s"/></svg>)",
                     fill);
        std::fclose(file);
    }
    SpriteCatalogue sprites;
    ASSERT_EQ(sprites.LoadFolder(folder), 2u);
    SdlRenderer renderer(Headless(48, 16), sprites);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    DrawList list;
    for (uint32_t index = 0; index < 2; ++index)
    {
        // Each sprite takes 24 pixels: 8 for its small quad and 16 for the large one beside it.
        const float x = 24.0f * static_cast<float>(index);
        list.AddQuad(SpriteKey(index, 8, 8), {Vec2{x, 0}, Vec2{x + 8, 0}, Vec2{x + 8, 8}, Vec2{x, 8}},
                     {0, 0, 1, 1}, Color::White());
        list.AddQuad(SpriteKey(index, 16, 16),
                     {Vec2{x + 8, 0}, Vec2{x + 24, 0}, Vec2{x + 24, 16}, Vec2{x + 8, 16}}, {0, 0, 1, 1},
                     Color::White());
    }
    renderer.Render(list, Color::Black());
    // Two sprites at two sizes: the size is part of the key, so each size is a raster of its own.
    EXPECT_EQ(renderer.RasterCount(), 4u);
    for (int index = 0; index < 2; ++index)
    {
        EXPECT_EQ(PixelAt(renderer, 24 * index + 4, 4), 0xff000000u | colours[index]) << "small " << index;
        // The large quad starts at 24 * index + 8 and is 16 wide, so its middle is at 24 * index +
        // 16.
        EXPECT_EQ(PixelAt(renderer, 24 * index + 16, 8), 0xff000000u | colours[index]) << "large " << index;
    }
    std::filesystem::remove_all(folder);
}
