/*
 * Keeps the screen size at one pixel or more and derives the safe area on demand.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace Engine::UI
{

void Screen::SetSize(Vec2 pixels) { size = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)}; }

Rect Screen::SafeArea() const
{
    const float bottom = std::clamp(notchBottom, 0.0f, size.y);
    // The bottom inset is served first and the top gets what remains, so the height cannot go
    // negative.
    const float top = std::clamp(notchTop, 0.0f, size.y - bottom);
    return {0, bottom, size.x, size.y - bottom - top};
}

void Screen::SimulateNotch(float topPixels, float bottomPixels)
{
    notchTop = std::max(0.0f, topPixels);
    notchBottom = std::max(0.0f, bottomPixels);
}

} // namespace Engine::UI
