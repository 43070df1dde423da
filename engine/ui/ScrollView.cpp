/*
 * Moves a content widget behind a view by drag, wheel, inertia and elastic spring-back. Each input
 * proposes a new content position, has it corrected against the edges where the movement mode asks
 * for it, and passes it to one setter that moves the content and reports the change. Edges are
 * measured afresh from the current transforms each time, so the setter keeps transform and
 * anchored position in step. Dragging also feeds the velocity that the per-frame update uses up
 * after release.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

namespace
{
// How far an elastic edge gives when pulled `overStretch` beyond it.
float RubberDelta(float overStretch, float viewSize)
{
    // The result nears the view size but does not reach it, and keeps the sign of the pull: with a
    // view of 100, a pull of 100 gives about 35.5.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Moves like a critically damped spring, reaching the target in roughly smoothTime. The velocity
// is carried between calls, so the caller has to keep it for each axis.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // This polynomial approximates exp(-x) and stays stable for long frames.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target lands on it and stops, so the content does not swing
    // around the edge.
    if ((target - current > 0) == (out > target))
    {
        out = target;
        velocity = 0;
    }
    return out;
}
} // namespace

ScrollView::ScrollView(std::string name) : Widget(std::move(name))
{
    raycastTarget = true;
    clipsChildren = true;
}

uint32_t ScrollView::HandledEvents() const
{
    return Widget::HandledEvents() | Bit(PointerEventType::InitializePotentialDrag) |
           Bit(PointerEventType::BeginDrag) | Bit(PointerEventType::Drag) | Bit(PointerEventType::EndDrag) |
           Bit(PointerEventType::Scroll);
}

void ScrollView::Bounds(Rect& contentBounds, Rect& view)
{
    Widget& vp = View();
    view = vp.LocalRect();
    Widget* c = content.Get();
    if (!c)
    {
        // Without content the bounds match the view, so there is no overshoot and nothing to
        // scroll.
        contentBounds = view;
        return;
    }
    // The content's corners in the viewport's space.
    const Affine toView = vp.LocalToWorld().Inverse() * c->LocalToWorld();
    const Rect& r = c->LocalRect();
    // Two opposite corners describe the box as long as the content is not rotated against the
    // view; the min and fabs calls allow for mirrored scales.
    const Vec2 a = toView.Apply({r.x, r.y}), b = toView.Apply({r.XMax(), r.YMax()});
    contentBounds = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // Content smaller than the view keeps to the view's top-left (by the content's pivot).
    if (contentBounds.w < view.w)
    {
        const float extra = view.w - contentBounds.w;
        contentBounds.x -= extra * c->pivot.x;
        contentBounds.w = view.w;
    }
    if (contentBounds.h < view.h)
    {
        const float extra = view.h - contentBounds.h;
        // The pivot divides the added room: content 300 high in a view of 400 with its pivot at
        // the top grows by 100 downwards, so its top edge stays put.
        contentBounds.y -= extra * c->pivot.y;
        contentBounds.h = view.h;
    }
}

// Returns the correction to add after moving by delta so that no gap shows inside an edge. For a
// view from 0 to 100 and content from 0 to 300, a delta of 20 opens a gap on the left and gives
// -20. Bounds makes the content at least as large as the view, so at most one side of an axis has
// a gap.
Vec2 ScrollView::CalculateOffset(Vec2 delta)
{
    Rect cb, view;
    Bounds(cb, view);
    Vec2 offset{0, 0};
    if (movement == Movement::Unrestricted)
        return offset;
    const float minX = cb.x + delta.x, maxX = cb.XMax() + delta.x;
    const float minY = cb.y + delta.y, maxY = cb.YMax() + delta.y;
    if (horizontal)
    {
        if (minX > view.x)
            offset.x = view.x - minX;
        else if (maxX < view.XMax())
            offset.x = view.XMax() - maxX;
    }
    if (vertical)
    {
        if (maxY < view.YMax())
            offset.y = view.YMax() - maxY;
        else if (minY > view.y)
            offset.y = view.y - minY;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 anchored)
{
    Widget* c = content.Get();
    if (!c)
        return;
    if (!horizontal)
        anchored.x = c->anchoredPosition.x;
    if (!vertical)
        anchored.y = c->anchoredPosition.y;
    // An unchanged position stops here, so listeners are not called for it.
    if (anchored == c->anchoredPosition)
        return;
    // The content's transform follows at once, so that bounds stay right within the frame.
    const Vec2 delta = anchored - c->anchoredPosition;
    const Vec2 worldDelta = (c->Parent() ? c->Parent()->LocalToWorld() : Affine{}).ApplyVector(delta);
    c->SetWorldPosition(c->WorldPosition() + worldDelta);
    c->anchoredPosition = anchored;
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::OnInitializePotentialDrag(PointerEvent& e)
{
    velocity = {0, 0};
    Widget::OnInitializePotentialDrag(e);
}

void ScrollView::OnBeginDrag(PointerEvent& e)
{
    Widget* c = content.Get();
    if (!c)
        return;
    dragging = true;
    // Drags are measured from this starting pair rather than summed from frame deltas, so rounding
    // does not build up and the rubber band depends on the whole distance pulled.
    pointerStart = View().WorldToLocal(e.position);
    contentStart = c->anchoredPosition;
    Widget::OnBeginDrag(e);
}

void ScrollView::OnDrag(PointerEvent& e)
{
    Widget* c = content.Get();
    if (!dragging || !c)
        return;
    const Vec2 local = View().WorldToLocal(e.position);
    Vec2 position = contentStart + (local - pointerStart);
    // Dragged beyond an edge, the content follows less and less (rubber band).
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition);
    // This puts the content exactly on the edge, where a clamped view stops. An elastic one then
    // gives part of the pull back: 100 too far in a view of 100 ends about 35.5 beyond the edge.
    position += offset;
    if (movement == Movement::Elastic)
    {
        const Rect view = View().LocalRect();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, view.w);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, view.h);
    }
    SetContentPosition(position);
    Widget::OnDrag(e);
}

void ScrollView::OnEndDrag(PointerEvent& e)
{
    dragging = false;
    Widget::OnEndDrag(e);
}

void ScrollView::OnScroll(PointerEvent& e)
{
    Widget* c = content.Get();
    if (!c)
        return;
    Vec2 d = e.scrollDelta * scrollSensitivity;
    // A view that does not scroll vertically uses the wheel's vertical movement for its horizontal
    // axis.
    if (!vertical)
        d = {d.y, 0};
    Vec2 position = c->anchoredPosition + Vec2{d.x, -d.y};
    // An elastic view may be scrolled past its edge here; OnUpdate then springs it back.
    if (movement == Movement::Clamped)
        position += CalculateOffset(position - c->anchoredPosition);
    SetContentPosition(position);
    Widget::OnScroll(e);
}

void ScrollView::OnUpdate(float, float unscaledDt)
{
    Widget* c = content.Get();
    if (!c || !c->LaidOut())
        return;
    const float dt = unscaledDt;
    if (dt <= 0)
        return;
    const Vec2 offset = CalculateOffset({0, 0});
    if (!dragging && (offset != Vec2{0, 0} || velocity != Vec2{0, 0}))
    {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis)
        {
            float& v = axis == 0 ? velocity.x : velocity.y;
            float& p = axis == 0 ? position.x : position.y;
            const float o = axis == 0 ? offset.x : offset.y;
            // The spring takes precedence over inertia on an axis that is past its edge, and
            // starts from the velocity the content arrived with.
            if (movement == Movement::Elastic && o != 0)
                p = SmoothDamp(p, p + o, v, elasticity, dt);
            else if (inertia)
            {
                // The rate is what remains after one second, so the slowdown does not depend on
                // the frame rate: a rate of 0.25 leaves half the speed after half a second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1)
                    v = 0;
                p += v * dt;
            }
            else
                v = 0;
        }
        if (movement == Movement::Clamped)
            position += CalculateOffset(position - c->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging && inertia)
    {
        // The release speed is a smoothed measure of the last frames' movement.
        if (hasPrevious)
        {
            const Vec2 now = (c->anchoredPosition - previousPosition) / dt;
            // At 60 frames a second a new sample counts for a sixth; frames of 0.1 seconds or more
            // replace the old speed. Holding the pointer still therefore lets the speed fade
            // before release.
            velocity = Vec2::Lerp(velocity, now, std::min(1.0f, dt * 10));
        }
    }
    // Recorded outside drags too, so the first sample of a drag spans one update only.
    previousPosition = c->anchoredPosition;
    hasPrevious = true;
}

// 0 is the left or bottom end and 1 the right or top. Content from -50 to 250 in a view from 0 to
// 100 gives 50 / 200 = 0.25; an axis whose content fits reports 0.
Vec2 ScrollView::NormalizedPosition()
{
    Rect cb, view;
    Bounds(cb, view);
    Vec2 n{0, 0};
    if (cb.w > view.w)
        n.x = (view.x - cb.x) / (cb.w - view.w);
    if (cb.h > view.h)
        n.y = (view.y - cb.y) / (cb.h - view.h);
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 n)
{
    Widget* c = content.Get();
    if (!c)
        return;
    Rect cb, view;
    Bounds(cb, view);
    Vec2 position = c->anchoredPosition;
    // Adds the distance already scrolled and takes away the wanted one: in that example, n = 1
    // moves the content by 50 - 200 = -150, which brings its right edge to 100.
    if (cb.w > view.w)
        position.x += (view.x - cb.x) - n.x * (cb.w - view.w);
    if (cb.h > view.h)
        position.y += (view.y - cb.y) - n.y * (cb.h - view.h);
    SetContentPosition(position);
}

} // namespace Engine::UI
