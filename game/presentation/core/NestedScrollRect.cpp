/*
 * Shares a drag between this scroll view and a parent view by the direction of each move. Begin
 * and drag events pass through UpdateState, which picks the view, and SetSelf and SetParent turn a
 * changed flag into a begin or end call on it. OnDrag then forwards the event by those flags, and
 * OnEndDrag ends what is still running and clears them.
 */
#include "game/presentation/core/NestedScrollRect.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Presentation::Generic
{

void NestedScrollRect::SetParentScrollRect(Engine::UI::ScrollView* parent)
{
    parentScrollRect = parent == this ? nullptr : parent;
}

void NestedScrollRect::OnInitializePotentialDrag(Engine::UI::PointerEvent& e)
{
    if (Engine::UI::ScrollView* parent = parentScrollRect.Get())
    {
        parent->OnInitializePotentialDrag(e);
    }
    ScrollView::OnInitializePotentialDrag(e);
}

void NestedScrollRect::SetSelf(bool on, Engine::UI::PointerEvent& e)
{
    // Returning on an unchanged flag keeps a steady drag from beginning again on each event.
    if (on == isDraggingSelf)
    {
        return;
    }
    isDraggingSelf = on;
    if (on)
    {
        ScrollView::OnBeginDrag(e);
    }
    else
    {
        ScrollView::OnEndDrag(e);
    }
}

void NestedScrollRect::SetParent(bool on, Engine::UI::PointerEvent& e)
{
    Engine::UI::ScrollView* parent = parentScrollRect.Get();
    // Turning on needs a live parent; turning off does not, so the flag still clears after the
    // parent has gone.
    if (on == isDraggingParent || (on && parent == nullptr))
    {
        return;
    }
    isDraggingParent = on;
    if (parent == nullptr)
    {
        return;
    }
    if (on)
    {
        parent->OnBeginDrag(e);
    }
    else
    {
        parent->OnEndDrag(e);
    }
}

void NestedScrollRect::UpdateState(Engine::UI::PointerEvent& e)
{
    const float lengthSquared = e.delta.x * e.delta.x + e.delta.y * e.delta.y;
    // A move this near zero has no usable direction, so the previous choice stands.
    if (lengthSquared <= 4 * std::numeric_limits<float>::epsilon())
    {
        return;
    }
    if (parentScrollRect.Get() == nullptr)
    {
        SetSelf(true, e);
        SetParent(false, e);
        return;
    }
    // The absolute value folds down onto up, and the step below folds left onto right: (-10, 2)
    // gives about 169°, then 11°, so this view scrolls.
    float angle = std::atan2(std::fabs(e.delta.y), e.delta.x) * 180.0f / std::numbers::pi_v<float>;
    if (angle > 90)
    {
        angle = 180 - angle;
    }
    if (angle < 30)
    {
        SetSelf(true, e);
        SetParent(false, e);
    }
    else if (angle <= 60)
    {
        SetSelf(false, e);
        SetParent(false, e);
    }
    else
    {
        SetSelf(false, e);
        SetParent(true, e);
    }
}

void NestedScrollRect::OnBeginDrag(Engine::UI::PointerEvent& e)
{
    UpdateState(e);
}

void NestedScrollRect::OnDrag(Engine::UI::PointerEvent& e)
{
    UpdateState(e);
    if (isDraggingParent)
    {
        if (Engine::UI::ScrollView* parent = parentScrollRect.Get())
        {
            parent->OnDrag(e);
        }
    }
    if (isDraggingSelf)
    {
        ScrollView::OnDrag(e);
    }
}

void NestedScrollRect::OnEndDrag(Engine::UI::PointerEvent& e)
{
    if (isDraggingParent)
    {
        if (Engine::UI::ScrollView* parent = parentScrollRect.Get())
        {
            parent->OnEndDrag(e);
        }
    }
    if (isDraggingSelf)
    {
        ScrollView::OnEndDrag(e);
    }
    isDraggingParent = false;
    isDraggingSelf = false;
}

} // namespace Presentation::Generic
