/*
 * Paints the loading screen with plain SDL calls: a vertical gradient, an emblem of nested
 * diamonds and a segmented progress bar. DrawLoadingScreen is the entry point and paints from back
 * to front, so later shapes cover earlier ones. Layout follows from the given size, and nothing is
 * kept between calls.
 */
#include "app/LoadingScreenDrawing.h"

#include <algorithm>
#include <cmath>

namespace App
{

namespace
{
struct Rgb
{
    Uint8 r, g, b;
};

constexpr Rgb backgroundTop{18, 24, 44};
constexpr Rgb backgroundBottom{36, 50, 84};
constexpr Rgb frameColor{201, 166, 90};
constexpr Rgb troughColor{10, 14, 28};
constexpr Rgb fillColor{64, 186, 240};
constexpr Rgb fillShine{140, 221, 251};
constexpr Rgb failedColor{214, 72, 72};
constexpr Rgb failedShine{240, 138, 138};
// Same colour as the trough, so the ticks look like gaps in the fill and vanish over the unfilled
// part.
constexpr Rgb tickColor{10, 14, 28};

void SetColor(SDL_Renderer* renderer, Rgb color, Uint8 alpha = 255)
{
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, alpha);
}

// Blends from `a` at t = 0 to `b` at t = 1; `t` must stay in that range. The difference is taken
// as an int, so it may be negative. Mixing 18 and 36 at 0.5 gives 27.
Uint8 Mix(Uint8 a, Uint8 b, float t)
{
    return static_cast<Uint8>(std::lround(a + (b - a) * t));
}

void DrawBackground(SDL_Renderer* renderer, SDL_Point size)
{
    for (int y = 0; y < size.y; ++y)
    {
        // The last row gets exactly t = 1. A single row would divide by zero, so it takes the top
        // colour.
        float t = size.y > 1 ? static_cast<float>(y) / static_cast<float>(size.y - 1) : 0.0f;
        SDL_SetRenderDrawColor(renderer, Mix(backgroundTop.r, backgroundBottom.r, t),
                               Mix(backgroundTop.g, backgroundBottom.g, t),
                               Mix(backgroundTop.b, backgroundBottom.b, t), 255);
        SDL_RenderDrawLine(renderer, 0, y, size.x - 1, y);
    }
}

void DrawDiamond(SDL_Renderer* renderer, float cx, float cy, float radius, Rgb color)
{
    SDL_Color c{color.r, color.g, color.b, 255};
    // Top, right, bottom, left: the two triangles share the vertical diagonal. A radius of 100
    // gives a shape 200 high and 144 wide.
    SDL_Vertex vertices[4] = {
        {{cx, cy - radius}, c, {0, 0}},
        {{cx + radius * 0.72f, cy}, c, {0, 0}},
        {{cx, cy + radius}, c, {0, 0}},
        {{cx - radius * 0.72f, cy}, c, {0, 0}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
}

void DrawEmblem(SDL_Renderer* renderer, SDL_Point size, bool failed)
{
    float cx = static_cast<float>(size.x) * 0.5f;
    float cy = static_cast<float>(size.y) * 0.42f;
    // Taken from the shorter side, so the emblem fits both upright and wide screens.
    float radius = static_cast<float>(std::min(size.x, size.y)) * 0.12f;
    DrawDiamond(renderer, cx, cy, radius, frameColor);
    DrawDiamond(renderer, cx, cy, radius * 0.82f, troughColor);
    DrawDiamond(renderer, cx, cy, radius * 0.5f, failed ? failedColor : fillColor);
    DrawDiamond(renderer, cx, cy - radius * 0.12f, radius * 0.22f, failed ? failedShine : fillShine);
}

void DrawBar(SDL_Renderer* renderer, SDL_Point size, const LoadingScreenView& view)
{
    // At 1280 by 720 the frame is 896 by 18 at (192, 446) with a border of 2. The two insets below
    // leave an inner area of 888 by 10 at (196, 450).
    int barWidth = std::max(40, size.x * 7 / 10);
    int barHeight = std::max(14, size.y / 40);
    int border = std::max(2, barHeight / 8);
    SDL_Rect frame{(size.x - barWidth) / 2, size.y * 62 / 100, barWidth, barHeight};
    SetColor(renderer, frameColor);
    SDL_RenderFillRect(renderer, &frame);

    SDL_Rect trough{frame.x + border, frame.y + border, frame.w - 2 * border, frame.h - 2 * border};
    SetColor(renderer, troughColor);
    SDL_RenderFillRect(renderer, &trough);

    SDL_Rect inner{trough.x + border, trough.y + border, trough.w - 2 * border, trough.h - 2 * border};
    // Keeps the fill inside the bar whatever progress is passed in. Half of 888 fills 444 pixels.
    float progress = std::clamp(view.progress, 0.0f, 1.0f);
    SDL_Rect fill{inner.x, inner.y, static_cast<int>(std::lround(static_cast<float>(inner.w) * progress)),
                  inner.h};
    if (fill.w > 0)
    {
        SetColor(renderer, view.failed ? failedColor : fillColor);
        SDL_RenderFillRect(renderer, &fill);
        SDL_Rect shine{fill.x, fill.y, fill.w, std::max(1, fill.h / 3)};
        SetColor(renderer, view.failed ? failedShine : fillShine);
        SDL_RenderFillRect(renderer, &shine);
    }
    // Thin gaps between the steps show that the bar fills one phase at a time.
    SetColor(renderer, tickColor);
    for (int step = 1; step < view.steps; ++step)
    {
        // Multiplies before dividing to keep integer precision. With four steps the first tick is
        // at 196 + 222 = 418; one step or none draws no ticks.
        int x = inner.x + inner.w * step / view.steps;
        SDL_RenderDrawLine(renderer, x, inner.y, x, inner.y + inner.h - 1);
    }
}
} // namespace

void DrawLoadingScreen(SDL_Renderer* renderer, SDL_Point size, const LoadingScreenView& view)
{
    // With blending off, each shape replaces the pixels under it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    DrawBackground(renderer, size);
    // A hidden view still gets the background, so the previous picture is covered.
    if (!view.visible)
    {
        return;
    }
    DrawEmblem(renderer, size, view.failed);
    DrawBar(renderer, size, view);
}

} // namespace App
