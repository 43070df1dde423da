/*
 * Compares BlendFillRect with SDL's own software renderer by filling the same rectangle on two
 * equal surfaces of noise and comparing their bytes. A second test checks that a surface of
 * another pixel format is refused.
 */
#include "engine/render/sdl/SurfaceFill.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace Engine::Render;

namespace
{

// The same seed gives the same pixels, so two calls make two equal surfaces. The noise fills the
// alpha byte too, which puts varied destination alphas through the blend.
SDL_Surface* NoiseSurface(int w, int h, uint32_t seed)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
    {
        // The pitch is in bytes, so the row is found by byte arithmetic before the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
        {
            row[x] = random();
        }
    }
    return s;
}

} // namespace

// The surface's own blend gives exactly the pixels of SDL's software renderer, alpha included, for
// every alpha and a rectangle hanging over the surface's edge.
TEST(SurfaceFillTest, BlendsAsTheSoftwareRendererBlends)
{
    struct Case
    {
        SDL_Color color;
        SDL_Rect rect;
    };
    // Alphas 1 and 254 lie next to the ends, where rounding shows. On the 37 by 23 surface {-4,
    // 10, 60, 40} is cut to columns 0 to 36 and rows 10 to 22.
    const Case cases[] = {
        {{0, 0, 0, 1}, {0, 0, 37, 23}},          {{255, 255, 255, 254}, {0, 0, 37, 23}},
        {{18, 13, 34, 128}, {3, 5, 20, 9}},      {{200, 90, 7, 77}, {-4, 10, 60, 40}},
        {{0, 0, 0, 150}, {30, -2, 10, 30}},
    };
    for (const Case& c : cases)
    {
        SDL_Surface* expected = NoiseSurface(37, 23, 7);
        SDL_Surface* actual = NoiseSurface(37, 23, 7);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(renderer, &c.rect);
        // SDL may queue drawing commands; without the flush the pixels could be compared before
        // the fill has reached them.
        SDL_RenderFlush(renderer);
        ASSERT_TRUE(BlendFillRect(actual, c.rect, c.color.r, c.color.g, c.color.b, c.color.a));
        // The whole surface is compared, so a pixel changed outside the rectangle fails as well.
        EXPECT_EQ(std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(expected->pitch * expected->h)), 0)
            << "alpha " << int(c.color.a) << " at " << c.rect.x << "," << c.rect.y;
        // The renderer draws into the expected surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

TEST(SurfaceFillTest, OtherFormatsAreLeftToTheRenderer)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    // False tells the caller that the fill was not done here and has to go another way.
    EXPECT_FALSE(BlendFillRect(s, {0, 0, 4, 4}, 1, 2, 3, 4));
    SDL_FreeSurface(s);
}
