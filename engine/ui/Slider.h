#pragma once

#include "engine/ui/Selectable.h"

namespace Engine::UI
{

// A slider: a value between `minValue` and `maxValue` (whole numbers only when asked), set by
// pressing or dragging along its rectangle; the fill widget stretches to the value and the
// handle widget sits at it.
class Slider : public Selectable
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };
    explicit Slider(std::string name = "Slider");

    float Value() const { return value; }
    // Sets the value (clamped, rounded for whole numbers); `notify` false skips the handlers.
    void SetValue(float v, bool notify = true);
    // The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    WidgetRef fillRect;
    WidgetRef handleRect;
    Signal<float> onValueChanged;

    uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEvent& e) override;
    void OnInitializePotentialDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnLayout() override;

private:
    void SetFromPointer(Vec2 world);
    float value = 0;
};

} // namespace Engine::UI
