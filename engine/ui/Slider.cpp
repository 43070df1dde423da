/*
 * Keeps a number within a range and ties it to a position along the widget. A press or drag
 * becomes a fraction of the rectangle, then a value; layout goes the other way and turns the value
 * into anchors for the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

Slider::Slider(std::string name) : Selectable(std::move(name)) { raycastTarget = true; }

float Slider::NormalizedValue() const
{
    // Equal bounds would divide by zero below.
    if (maxValue == minValue)
        return 0;
    // The bounds are public and changing them leaves the value alone, so it may lie outside them
    // until the next SetValue.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v, bool notify)
{
    // The bounds may be given in reverse: from 10 to 0, a value of 7 has the fraction 0.3.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    // Compared after clamping and rounding, so dragging within one whole number calls no handlers.
    if (v == value)
        return;
    value = v;
    if (notify)
        onValueChanged.Invoke(value);
}

void Slider::SetNormalizedValue(float t, bool notify)
{
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

uint32_t Slider::HandledEvents() const
{
    return Selectable::HandledEvents() | Bit(PointerEventType::InitializePotentialDrag) |
           Bit(PointerEventType::BeginDrag) | Bit(PointerEventType::Drag) | Bit(PointerEventType::EndDrag);
}

void Slider::SetFromPointer(Vec2 world)
{
    if (!IsInteractable())
        return;
    const Vec2 local = WorldToLocal(world);
    const Rect& r = LocalRect();
    float t = 0;
    switch (direction)
    {
    case Direction::LeftToRight: t = (local.x - r.x) / r.w; break;
    // For a rectangle with x -50 and width 100, a local x of 25 gives 0.75 left to right and 0.25
    // here.
    case Direction::RightToLeft: t = 1 - (local.x - r.x) / r.w; break;
    case Direction::BottomToTop: t = (local.y - r.y) / r.h; break;
    case Direction::TopToBottom: t = 1 - (local.y - r.y) / r.h; break;
    }
    // A pointer dragged past an end gives a fraction outside 0..1, which is clamped there and
    // holds the slider at that end.
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& e)
{
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEvent&) {}

void Slider::OnDrag(PointerEvent& e) { SetFromPointer(e.position); }

// Runs before the children are laid out, so the new anchors count in the same pass.
void Slider::OnLayout()
{
    const float t = NormalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (Widget* fill = fillRect.Get())
    {
        if (horizontal)
        {
            // Reversed at 0.25, the fill spans anchors 0.75 to 1.
            fill->anchorMin = {reversed ? 1 - t : 0, 0};
            fill->anchorMax = {reversed ? 1 : t, 1};
        }
        else
        {
            fill->anchorMin = {0, reversed ? 1 - t : 0};
            fill->anchorMax = {1, reversed ? 1 : t};
        }
    }
    if (Widget* handle = handleRect.Get())
    {
        const float at = reversed ? 1 - t : t;
        handle->anchorMin = horizontal ? Vec2{at, 0} : Vec2{0, at};
        handle->anchorMax = horizontal ? Vec2{at, 1} : Vec2{1, at};
        handle->anchoredPosition = {0, 0};
    }
}

} // namespace Engine::UI
