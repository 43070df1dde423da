#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/TransformAnimationType.h"

#include <functional>

namespace Presentation
{

// Awaitable animations that move an element into or out of place, one step per frame in game time.
// A ratio of 1 is the element's normal scale or place; 0 is the smallest scale, or just outside its
// parent on the slide's side. Each leaves the element at rest when it ends.
class TransformAnimations
{
public:
    // Progress 0..1 to a shaped progress.
    using Easing = std::function<float(float)>;

    // Scales the element between two ratios (clamped to 0.01..1); a cancellation ends it with
    // TaskCanceled after the scale is put back to 1.
    static Engine::Task<> AnimationScale(Engine::Ref<Engine::UI::Widget> element, float duration, float startRatio,
                                         float endRatio, Easing easing, Engine::CancellationToken token);
    // Slides the element in from or out to above its parent; a cancellation ends it quietly.
    static Engine::Task<> AnimationUp(Engine::Ref<Engine::UI::Widget> element, float duration, float startRatio,
                                      float endRatio, Easing easing, Engine::CancellationToken token);
    // Slides the element in from or out to below its parent.
    static Engine::Task<> AnimationDown(Engine::Ref<Engine::UI::Widget> element, float duration, float startRatio,
                                        float endRatio, Easing easing, Engine::CancellationToken token);
    // Slides the element in from or out to the left of its parent.
    static Engine::Task<> AnimationLeft(Engine::Ref<Engine::UI::Widget> element, float duration, float startRatio,
                                        float endRatio, Easing easing, Engine::CancellationToken token);
    // Slides the element in from or out to the right of its parent.
    static Engine::Task<> AnimationRight(Engine::Ref<Engine::UI::Widget> element, float duration, float startRatio,
                                         float endRatio, Easing easing, Engine::CancellationToken token);

    // Plays the animation of a type: scaling with `scaleEasing`, the four slides with `slideEasing`;
    // None ends at once. Custom is the caller's own animation: it raises NotImplementedError here,
    // as does a value outside the enumeration.
    static Engine::Task<> Play(TransformAnimationType type, Engine::Ref<Engine::UI::Widget> element, float duration,
                               float startRatio, float endRatio, Easing scaleEasing, Easing slideEasing,
                               Engine::CancellationToken token);

private:
    enum class Side
    {
        Up,
        Down,
        Left,
        Right
    };
    static Engine::Task<> Slide(Side side, Engine::Ref<Engine::UI::Widget> element, float duration, float startRatio,
                                float endRatio, Easing easing, Engine::CancellationToken token);
};

} // namespace Presentation
