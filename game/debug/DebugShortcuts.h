#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace Debugs
{

// A rectangle on the screen in pixels, measured from the top left.
struct ScreenRect
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// Small helpers of the console's pages.
struct DebugShortcuts
{
    // Shows `value` in a one-line text field and returns the number read back (0 when unreadable).
    static int Input(int value);
    // The screen rectangle of a laid-out widget on a screen `screenHeight` pixels high.
    static ScreenRect RectTransformToScreenSpace(const Engine::UI::Widget& rect, float screenHeight);
};

} // namespace Debugs
