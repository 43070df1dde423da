/*
 * Shows and hides a bar through coroutines that share one cancellation slot. Run cancels what
 * holds the slot and waits a frame, then puts its own source there; a show activates the node and
 * plays the opening, a hide plays the closing and deactivates the node. The slot also tells
 * whether the bar is animating, so a run empties it at the end, but only while it still holds that
 * run's source.
 */
#include "game/presentation/core/Hideable.h"

#include "engine/core/Waits.h"
#include "engine/scene/Node.h"
#include "game/foundation/Easings.h"
#include "game/presentation/core/NotImplementedError.h"
#include "game/presentation/core/TransformAnimations.h"

#include <string>

namespace Presentation
{

namespace
{
float InOutSine(float x)
{
    return Utility::General::Easings::EaseInOutSine(x);
}
} // namespace

Hideable::~Hideable() = default;

void Hideable::Init()
{
    if (init)
    {
        return;
    }
    // Set before OnInit, so a call to Init from inside OnInit returns at once.
    init = true;
    destroyCt = DestroyToken();
    OnInit();
}

void Hideable::Show()
{
    ShowAsync().Forget();
}

void Hideable::Hide()
{
    HideAsync().Forget();
}

Engine::Task<> Hideable::AnimationCustom(float, float, float, Engine::CancellationToken)
{
    // This is not a coroutine, so it throws at the call itself, inside Animate, whose task carries
    // the error on.
    throw NotImplementedError("bar '" + GetNode().Name() + "' has a Custom animation but no AnimationCustom");
}

Engine::UI::Widget* Hideable::Rect() const
{
    return GetNode().GetComponent<Engine::UI::Widget>();
}

Engine::Task<> Hideable::ShowAsync()
{
    return Run(true);
}

Engine::Task<> Hideable::HideAsync()
{
    return Run(false);
}

Engine::Task<> Hideable::Run(bool showing)
{
    // The bar can be destroyed while this coroutine is suspended, so its members are touched after
    // a wait only once this Ref has been tested.
    Engine::Ref<Hideable> self = this;
    Engine::CancellationToken destroyed = DestroyToken();
    if (animationCts != nullptr)
    {
        animationCts->Cancel();
        animationCts.reset();
        // A cancelled hide still deactivates the node as it unwinds; the wait gives it time to do
        // so before a show activates the node again.
        co_await Engine::NextFrame(Engine::Timing::PreLateUpdate, destroyed);
        if (self.Get() == nullptr)
        {
            co_return;
        }
    }
    // Linked to the destruction token, so the animation's token follows both that and a Cancel by
    // a newer run. The local pointer keeps the source alive when the slot is reset.
    auto source = std::make_shared<Engine::CancellationSource>(Engine::CancellationSource::CreateLinked({destroyed}));
    animationCts = source;
    try
    {
        if (showing)
        {
            co_await ShowAnimation(source->Token());
        }
        else
        {
            co_await HideAnimation(source->Token());
        }
    }
    catch (...)
    {
        // Only a source that is still the bar's own is cleared: a newer show or hide owns the slot.
        if (self.Get() != nullptr && animationCts == source)
        {
            animationCts.reset();
        }
        throw;
    }
    if (self.Get() != nullptr && animationCts == source)
    {
        animationCts.reset();
    }
}

Engine::Task<> Hideable::ShowAnimation(Engine::CancellationToken token)
{
    // Comes before the animation, which would otherwise play on an inactive node; a bar that is
    // not animated is finished after this line.
    GetNode().SetActive(true);
    if (!isAnimated)
    {
        co_return;
    }
    co_await Animate(animationOpen, 0, 1, token);
}

Engine::Task<> Hideable::HideAnimation(Engine::CancellationToken token)
{
    Engine::Ref<Hideable> self = this;
    if (!isAnimated)
    {
        GetNode().SetActive(false);
        co_return;
    }
    try
    {
        co_await Animate(animationClose, 1, 0, token);
    }
    catch (...)
    {
        // A closing cut short by cancellation or an error still ends with the node inactive; the
        // exception then goes on to Run.
        if (Hideable* bar = self.Get())
        {
            bar->GetNode().SetActive(false);
        }
        throw;
    }
    if (Hideable* bar = self.Get())
    {
        bar->GetNode().SetActive(false);
    }
}

Engine::Task<> Hideable::Animate(TransformAnimationType type, float from, float to, Engine::CancellationToken token)
{
    Engine::Ref<Engine::UI::Widget> rect = Rect();
    if (type == TransformAnimationType::Custom)
    {
        co_await AnimationCustom(animDuration, from, to, token);
        co_return;
    }
    // The same easing is passed twice, for opening and closing alike; only the ratios differ, 0 to
    // 1 for a show and 1 to 0 for a hide.
    co_await TransformAnimations::Play(type, rect, animDuration, from, to, InOutSine, InOutSine, token);
}

void Hideable::OnDestroy()
{
    if (animationCts != nullptr)
    {
        // Drops only the bar's own hold: a running task keeps its pointer to the source and will
        // no longer find it in the slot.
        animationCts.reset();
    }
}

} // namespace Presentation
