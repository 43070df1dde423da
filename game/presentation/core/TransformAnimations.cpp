/*
 * Runs a widget's scale or position through an eased ratio, one step per frame, until the duration
 * is used up. Play picks the routine for an animation type, and the four directional slides share
 * Slide, which differs by side only in its distance, axis and sign. Both loops look the widget up
 * again after every wait, because it may be destroyed meanwhile. Whatever way a started run ends,
 * a widget that still exists is put back at rest, so after a closing animation the caller must
 * hide it.
 */
#include "game/presentation/core/TransformAnimations.h"

#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "game/presentation/core/NotImplementedError.h"

#include <algorithm>

namespace Presentation
{

using Engine::UI::Vec2;
using Engine::UI::Widget;

Engine::Task<> TransformAnimations::AnimationScale(Engine::Ref<Widget> element, float duration, float startRatio,
                                                   float endRatio, Easing easing, Engine::CancellationToken token)
{
    // Returning here leaves the scale untouched, whereas a run that starts ends by setting it to
    // 1.
    if (duration <= 0)
    {
        co_return;
    }
    // The lower bound keeps the scale above zero at both ends: a requested 0 becomes 0.01.
    startRatio = std::clamp(startRatio, 0.01f, 1.0f);
    endRatio = std::clamp(endRatio, 0.01f, 1.0f);
    try
    {
        double t = 0;
        // The first step draws progress 0 before any wait. The loop ends once t reaches the
        // duration, so progress 1 is never drawn here and the code after the loop sets the final
        // scale.
        while (t < duration)
        {
            Widget* widget = element.Get();
            if (widget == nullptr)
            {
                break;
            }
            // From 0.01 to 1, an eased progress of 0.5 gives 0.01 + 0.99 * 0.5 = 0.505. The eased
            // value is not clamped, so an easing that goes beyond 1 scales past the end ratio.
            float s = startRatio + (endRatio - startRatio) * easing(static_cast<float>(t / duration));
            widget->scale = Vec2{s, s};
            co_await Engine::NextFrame(token);
            // Read after the wait, so the time added is that of the frame now starting.
            t += Engine::Time::Current().DeltaTime();
        }
    }
    catch (...)
    {
        // Cancellation arrives here as an exception from the frame wait; the scale is restored
        // before it goes on to the caller.
        if (Widget* widget = element.Get())
        {
            widget->scale = Vec2{1, 1};
        }
        throw;
    }
    if (Widget* widget = element.Get())
    {
        widget->scale = Vec2{1, 1};
    }
}

// This and the next three are plain functions that return Slide's own task, so no extra coroutine
// stands between the caller and the slide.
Engine::Task<> TransformAnimations::AnimationUp(Engine::Ref<Widget> element, float duration, float startRatio,
                                                float endRatio, Easing easing, Engine::CancellationToken token)
{
    return Slide(Side::Up, element, duration, startRatio, endRatio, std::move(easing), std::move(token));
}

Engine::Task<> TransformAnimations::AnimationDown(Engine::Ref<Widget> element, float duration, float startRatio,
                                                  float endRatio, Easing easing, Engine::CancellationToken token)
{
    return Slide(Side::Down, element, duration, startRatio, endRatio, std::move(easing), std::move(token));
}

Engine::Task<> TransformAnimations::AnimationLeft(Engine::Ref<Widget> element, float duration, float startRatio,
                                                  float endRatio, Easing easing, Engine::CancellationToken token)
{
    return Slide(Side::Left, element, duration, startRatio, endRatio, std::move(easing), std::move(token));
}

Engine::Task<> TransformAnimations::AnimationRight(Engine::Ref<Widget> element, float duration, float startRatio,
                                                   float endRatio, Easing easing, Engine::CancellationToken token)
{
    return Slide(Side::Right, element, duration, startRatio, endRatio, std::move(easing), std::move(token));
}

Engine::Task<> TransformAnimations::Play(TransformAnimationType type, Engine::Ref<Widget> element, float duration,
                                         float startRatio, float endRatio, Easing scaleEasing, Easing slideEasing,
                                         Engine::CancellationToken token)
{
    // Both easings are passed in because the type is known only at run time; the one that does not
    // apply is left unused.
    switch (type)
    {
    case TransformAnimationType::None:
        co_return;
    case TransformAnimationType::Scaling:
        co_await AnimationScale(element, duration, startRatio, endRatio, std::move(scaleEasing), std::move(token));
        co_return;
    case TransformAnimationType::Up:
        co_await Slide(Side::Up, element, duration, startRatio, endRatio, std::move(slideEasing), std::move(token));
        co_return;
    case TransformAnimationType::Down:
        co_await Slide(Side::Down, element, duration, startRatio, endRatio, std::move(slideEasing), std::move(token));
        co_return;
    case TransformAnimationType::Left:
        co_await Slide(Side::Left, element, duration, startRatio, endRatio, std::move(slideEasing), std::move(token));
        co_return;
    case TransformAnimationType::Right:
        co_await Slide(Side::Right, element, duration, startRatio, endRatio, std::move(slideEasing), std::move(token));
        co_return;
    // Leaves the switch to reach the throw below, which also catches numbers that match no case.
    case TransformAnimationType::Custom:
        break;
    }
    throw NotImplementedError("no shared animation for type " + std::to_string(static_cast<int>(type)));
}

// The position found at the start is taken as the place of rest, so the widget must already be
// there when a slide begins. A slide started from a displaced widget would return it to that
// displaced position.
Engine::Task<> TransformAnimations::Slide(Side side, Engine::Ref<Widget> element, float duration, float startRatio,
                                          float endRatio, Easing easing, Engine::CancellationToken token)
{
    if (duration <= 0)
    {
        co_return;
    }
    Widget* widget = element.Get();
    Widget* parent = widget != nullptr ? widget->Parent() : nullptr;
    // Without a parent there is no edge to slide from, so a missing widget or a root widget is
    // left where it is.
    if (parent == nullptr)
    {
        co_return;
    }
    startRatio = std::clamp(startRatio, 0.0f, 1.0f);
    endRatio = std::clamp(endRatio, 0.0f, 1.0f);

    // Corners: bottom-left, top-left, top-right, bottom-right.
    const auto own = widget->WorldCorners();
    const auto outer = parent->WorldCorners();
    const bool horizontal = side == Side::Left || side == Side::Right;
    float distance = 0;
    // Each distance is what carries the widget just past the parent's edge. For Left, a widget
    // spanning x 300 to 500 in a parent spanning 0 to 800 gives 500 - 0 = 500, and moving it by
    // -500 puts it at -200 to 0. It is measured once, so later changes to the parent's size or
    // place are not followed.
    switch (side)
    {
    case Side::Left:
        distance = own[2].x - outer[0].x;
        break;
    case Side::Right:
        distance = outer[2].x - own[0].x;
        break;
    case Side::Down:
        distance = own[1].y - outer[0].y;
        break;
    case Side::Up:
        distance = outer[1].y - own[0].y;
        break;
    }
    const float sign = (side == Side::Left || side == Side::Down) ? -1.0f : 1.0f;
    const Vec2 start = widget->WorldPosition();
    const float rest = horizontal ? start.x : start.y;

    // Sets the sliding axis and pins the other one to its starting value, so outside movement
    // across the slide is overwritten on each step.
    auto place = [&](Widget& target, float coordinate) {
        Vec2 at = target.WorldPosition();
        if (horizontal)
        {
            at.x = coordinate;
            at.y = start.y;
        }
        else
        {
            at.y = coordinate;
            at.x = start.x;
        }
        target.SetWorldPosition(at);
    };

    double t = 0;
    try
    {
        while (t < duration)
        {
            Widget* current = element.Get();
            if (current == nullptr)
            {
                break;
            }
            float r = startRatio + (endRatio - startRatio) * easing(static_cast<float>(t / duration));
            // Ratio 1 gives the rest place and 0 the full distance. An overshooting easing passes
            // beyond rest: with r = 1.1, distance 400 and Up, the offset is -0.1 * 400 = -40,
            // slightly below rest.
            place(*current, rest + sign * (1 - r) * distance);
            co_await Engine::NextFrame(token);
            t += Engine::Time::Current().DeltaTime();
        }
    }
    catch (const Engine::TaskCanceled&)
    {
        // A cancelled slide ends quietly, back in place.
    }
    catch (...)
    {
        if (Widget* current = element.Get())
        {
            place(*current, rest);
        }
        throw;
    }
    // Reached by a finished slide and by a cancelled one alike, so the caller cannot tell them
    // apart by the result.
    if (Widget* current = element.Get())
    {
        place(*current, rest);
    }
}

} // namespace Presentation
