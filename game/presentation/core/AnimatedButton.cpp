/*
 * Shrinks a widget to nine tenths while it is pressed and eases it back on release or exit. Awake
 * stores the normal scale and hooks the widget's pointer events; the handlers go through ScaleTo,
 * and Update advances the resulting tween.
 */
#include "game/presentation/core/AnimatedButton.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/DragElements.h"

namespace Presentation::Generic
{

void AnimatedButton::Awake()
{
    auto* widget = GetNode().GetComponent<Engine::UI::Widget>();
    if (widget != nullptr)
    {
        originalScale = widget->scale;
    }
    Engine::Ref<Engine::UI::Button> button = GetNode().GetComponent<Engine::UI::Button>();
    Engine::Ref<DragDrop::Clickable> clickable = GetNode().GetComponent<DragDrop::Clickable>();
    // Remembered apart from the references: a node that had neither component counts as
    // interactable, while one whose component has since gone does not.
    const bool hasButton = button.Get() != nullptr;
    const bool hasClickable = clickable.Get() != nullptr;
    getInteractable = [button, clickable, hasButton, hasClickable] {
        const bool buttonOn = hasButton && button.Get() != nullptr && button->IsInteractable();
        const bool clickableOn = hasClickable && clickable.Get() != nullptr && clickable->interactable;
        if (!hasButton && !hasClickable)
        {
            return true;
        }
        return buttonOn || clickableOn;
    };
    if (widget != nullptr)
    {
        Engine::Ref<AnimatedButton> self = this;
        // Adds a handler behind the one already in the slot, which still runs first. The reference
        // is looked up at each event, so the handler does nothing once it yields null.
        auto chain = [self](std::function<void(Engine::UI::PointerEvent&)>& slot,
                            void (AnimatedButton::*method)(Engine::UI::PointerEvent&)) {
            auto previous = slot;
            slot = [previous, self, method](Engine::UI::PointerEvent& e) {
                if (previous)
                {
                    previous(e);
                }
                if (AnimatedButton* button = self.Get())
                {
                    (button->*method)(e);
                }
            };
        };
        chain(widget->Hooks().onDown, &AnimatedButton::OnPointerDown);
        chain(widget->Hooks().onUp, &AnimatedButton::OnPointerUp);
        chain(widget->Hooks().onExit, &AnimatedButton::OnPointerExit);
    }
}

void AnimatedButton::OnEnable()
{
    // Relies on the scale that Awake stored.
    if (auto* widget = GetNode().GetComponent<Engine::UI::Widget>())
    {
        widget->scale = originalScale;
    }
}

void AnimatedButton::OnDisable()
{
    if (tween != nullptr)
    {
        tween->Kill(true);
        tween.reset();
    }
}

void AnimatedButton::Update()
{
    const Engine::Time& time = Engine::Time::Current();
    tweens.Update(static_cast<float>(time.DeltaTime()), static_cast<float>(time.UnscaledDeltaTime()));
    // Drops a finished tween, so a non-null pointer stands for one that was still active at the
    // last update.
    if (tween != nullptr && !tween->IsActive())
    {
        tween.reset();
    }
}

void AnimatedButton::ScaleTo(float factor, float duration, Engine::Anim::Ease ease)
{
    auto* widget = GetNode().GetComponent<Engine::UI::Widget>();
    if (widget == nullptr)
    {
        return;
    }
    if (tween != nullptr)
    {
        // Ends the earlier tween so that two do not write the same scale.
        tween->Kill(false);
    }
    // Based on the stored scale, not the current one, so quick repeated presses do not add up: 2.0
    // goes to 1.8 each time.
    const Engine::Render::Vec2 target{originalScale.x * factor, originalScale.y * factor};
    tween = tweens.Scale(*widget, target, duration);
    tween->SetEase(ease).SetUnscaled(true);
}

void AnimatedButton::OnPointerDown(Engine::UI::PointerEvent&)
{
    // getInteractable is empty until Awake has run, and calling an empty std::function throws.
    if (getInteractable && getInteractable())
    {
        ScaleTo(0.9f, 0.1f, Engine::Anim::Ease::Linear);
    }
}

void AnimatedButton::OnPointerUp(Engine::UI::PointerEvent&)
{
    if (getInteractable && getInteractable())
    {
        ScaleTo(1.0f, 0.2f, Engine::Anim::Ease::OutBack);
    }
}

void AnimatedButton::OnPointerExit(Engine::UI::PointerEvent&)
{
    if (getInteractable && getInteractable() && tween != nullptr)
    {
        ScaleTo(1.0f, 0.2f, Engine::Anim::Ease::OutBack);
    }
}

} // namespace Presentation::Generic
