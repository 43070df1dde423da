#include "engine/render/sdl/SurfaceFill.h"

#include <cstddef>

namespace Engine::Render
{

bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        return false;
    }
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect area;
    if (SDL_IntersectRect(&rect, &bounds, &area) == SDL_FALSE)
    {
        return true;
    }
    // Two channels a word: alpha and green, red and blue, each lane a product of at most
    // 255 * 255, divided by 255 as (v + 1 + (v >> 8)) >> 8, which is exact in that range.
    const uint32_t keep = 255u - a;
    const uint32_t add = (static_cast<uint32_t>(a) << 24) | ((r * static_cast<uint32_t>(a) / 255u) << 16) |
                         ((g * static_cast<uint32_t>(a) / 255u) << 8) | (b * static_cast<uint32_t>(a) / 255u);
    constexpr uint32_t lanes = 0x00ff00ffu;
    auto divide = [](uint32_t v) { return ((v + 0x00010001u + ((v >> 8) & lanes)) >> 8) & lanes; };
    if (SDL_MUSTLOCK(surface))
    {
        SDL_LockSurface(surface);
    }
    // The bounds as plain numbers: the pixels' writes might otherwise alias them, and the loop
    // would not be vectorised.
    const int top = area.y, bottom = area.y + area.h, left = area.x, width = area.w, pitch = surface->pitch;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = top; y < bottom; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch) + left;
        for (int x = 0; x < width; ++x)
        {
            const uint32_t p = row[x];
            const uint32_t redBlue = divide((p & lanes) * keep);
            const uint32_t alphaGreen = divide(((p >> 8) & lanes) * keep);
            row[x] = ((alphaGreen << 8) | redBlue) + add;
        }
    }
    if (SDL_MUSTLOCK(surface))
    {
        SDL_UnlockSurface(surface);
    }
    return true;
}

} // namespace Engine::Render
