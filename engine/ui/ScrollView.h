#pragma once

#include "engine/ui/Widget.h"

namespace Engine::UI
{

// A scroll view: a viewport that clips a larger content widget, moved by dragging, with
// inertia after release and an elastic (or clamped) stop at the edges. The drag handlers are
// virtual so that a view nested in another can pass drags on to its parent.
class ScrollView : public Widget
{
public:
    enum class Movement
    {
        Unrestricted,
        Elastic,
        Clamped
    };
    explicit ScrollView(std::string name = "ScrollView");

    // The clipping viewport (this widget when not set) and the content it moves.
    WidgetRef viewport;
    WidgetRef content;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30;
    Vec2 velocity{0, 0};
    Signal<Vec2> onValueChanged;

    // Where the content is: (0, 0) shows its bottom-left end, (1, 1) its top-right end.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    // Stops any movement.
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return dragging; }

    uint32_t HandledEvents() const override;
    void OnInitializePotentialDrag(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnScroll(PointerEvent& e) override;
    void OnUpdate(float dt, float unscaledDt) override;

protected:
    // The content's bounds in the viewport's local space, and the viewport's rectangle.
    void Bounds(Rect& contentBounds, Rect& view);
    // How far the content must move to be back inside the viewport's limits.
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentPosition(Vec2 anchored);

    Widget& View() { return viewport.Get() ? *viewport.Get() : *this; }

private:
    bool dragging = false;
    Vec2 pointerStart;
    Vec2 contentStart;
    Vec2 previousPosition;
    bool hasPrevious = false;
};

} // namespace Engine::UI
