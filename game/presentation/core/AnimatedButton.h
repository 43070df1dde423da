#pragma once

#include "engine/anim/Tweens.h"
#include "engine/render/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"

#include <functional>

namespace Presentation::Generic
{

// Presses its element in: down scales it to 0.9 of its size over 0.1 s, up or leaving springs it
// back over 0.2 s, in unscaled time, while the button (or clickable) on its object is interactable.
class AnimatedButton : public Engine::Component
{
public:
    void OnPointerDown(Engine::UI::PointerEvent& e);
    void OnPointerUp(Engine::UI::PointerEvent& e);
    void OnPointerExit(Engine::UI::PointerEvent& e);
    // Whether a scale tween is running.
    bool IsAnimating() const { return tween != nullptr && tween->IsActive(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ScaleTo(float factor, float duration, Engine::Anim::Ease ease);

    std::function<bool()> getInteractable;
    Engine::Render::Vec2 originalScale{1, 1};
    Engine::Anim::Tweens tweens;
    Engine::Anim::TweenHandle tween;
};

} // namespace Presentation::Generic
