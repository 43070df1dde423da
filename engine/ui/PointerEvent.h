#pragma once

#include "engine/render/Vec2.h"

#include <cstdint>

namespace Engine::UI
{

class Widget;
using Render::Vec2;

// The kinds of pointer event a widget may handle (a bit each).
enum class PointerEventType : uint32_t
{
    Enter = 1 << 0,
    Exit = 1 << 1,
    Down = 1 << 2,
    Up = 1 << 3,
    Click = 1 << 4,
    InitializePotentialDrag = 1 << 5,
    BeginDrag = 1 << 6,
    Drag = 1 << 7,
    EndDrag = 1 << 8,
    Drop = 1 << 9,
    Scroll = 1 << 10,
};

// The bit of one event type.
constexpr uint32_t Bit(PointerEventType t) { return static_cast<uint32_t>(t); }

// One pointer's state as handed to the widgets. Positions are in UI world space (pixels of the
// screen, y up, origin at the bottom-left).
struct PointerEvent
{
    int pointerId = 0;
    Vec2 position;      // where the pointer is now
    Vec2 pressPosition; // where the current press began
    Vec2 delta;         // movement since the last frame
    Vec2 scrollDelta;   // wheel movement (Scroll)
    bool dragging = false;
    bool eligibleForClick = false;
    Widget* hit = nullptr;     // the widget under the pointer this frame (may be null)
    Widget* pressed = nullptr; // the widget that took the press
    Widget* dragged = nullptr; // the widget being dragged
    int clickCount = 0;
};

} // namespace Engine::UI
