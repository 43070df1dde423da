/*
 * Derives the usable area and the centred canvas frame from the stored size, notch and aspect each
 * time they are asked for.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

void Screen::SetSize(Vec2 pixels)
{
    size = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
}

Rect Screen::SafeArea() const
{
    const float bottom = std::clamp(notchBottom, 0.0f, size.y);
    // The bottom bar has first claim, so oversized notches leave a height of zero, never a
    // negative one.
    const float top = std::clamp(notchTop, 0.0f, size.y - bottom);
    return {0, bottom, size.x, size.y - bottom - top};
}

void Screen::SetFrameAspect(float widthOverHeight)
{
    frameAspect = std::max(0.0f, widthOverHeight);
}

Rect Screen::Frame() const
{
    if (frameAspect <= 0 || size.x <= size.y * frameAspect)
        return {0, 0, size.x, size.y};
    // Whole pixels, so that the frame's edges stay sharp.
    const float width = std::round(size.y * frameAspect);
    // A 1000x800 screen at aspect 0.5 gives a 400-pixel frame starting at x = 300.
    return {std::floor((size.x - width) / 2), 0, width, size.y};
}

void Screen::SimulateNotch(float topPixels, float bottomPixels)
{
    notchTop = std::max(0.0f, topPixels);
    notchBottom = std::max(0.0f, bottomPixels);
}

} // namespace Engine::UI
