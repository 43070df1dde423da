/*
 * Runs the life of a window: its deferred building, its opening and closing, and the wait that
 * holds a close back. Show and Hide mirror each other, with OnOpen first and OnClose last, and the
 * hide signals raised by one are released by the other. Two flags link the close button to a
 * waiting close: ActionClose clears the block that WaitIfBlocked polls once per frame. Calls to
 * the window manager are skipped when none exists.
 */
#include "game/presentation/core/Window.h"

#include "engine/core/Waits.h"
#include "engine/scene/Node.h"
#include "game/foundation/Easings.h"
#include "game/presentation/core/NotImplementedError.h"
#include "game/presentation/core/TransformAnimations.h"
#include "game/presentation/core/WindowManager.h"

#include <string>

namespace Presentation
{

using Utility::General::Easings;

namespace
{
float InOutQuint(float x)
{
    return Easings::EaseInOutQuint(x);
}
float OutBack(float x)
{
    return Easings::EaseOutBack(x);
}
} // namespace

Window::Window(WindowSettings settings) : WindowSettings(std::move(settings)) {}

Window::~Window() = default;

void Window::EnsureBuilt()
{
    if (pendingBuild)
    {
        // The pending function is taken out and cleared before it runs, so a nested EnsureBuilt
        // does not build twice and a nested WhenBuilt runs its callback at once.
        auto build = std::move(pendingBuild);
        pendingBuild = nullptr;
        build();
    }
}

void Window::WhenBuilt(std::function<void()> then)
{
    if (!pendingBuild)
    {
        then();
        return;
    }
    // Wraps the earlier function in a new one, so callbacks run in the order they were added:
    // after WhenBuilt(a) and WhenBuilt(b), EnsureBuilt runs the build, then a, then b.
    pendingBuild = [build = std::move(pendingBuild), then = std::move(then)]
    {
        build();
        then();
    };
}

void Window::SetData(std::shared_ptr<IData> data)
{
    (void)data;
    Refresh();
}

void Window::Close()
{
    if (WindowManager* manager = WindowManager::Existing())
    {
        manager->CloseTop(windowType);
    }
}

// Without a co_await this is an ordinary function, so it throws at the call itself and not when
// the task is awaited.
Engine::Task<> Window::AnimationCustom(float, float, float, Engine::CancellationToken)
{
    throw NotImplementedError("window " + std::to_string(static_cast<int>(windowType)) +
                              " has a Custom animation but no AnimationCustom");
}

void Window::BackCustomBehaviour()
{
    throw NotImplementedError("window " + std::to_string(static_cast<int>(windowType)) +
                              " has a Custom back behaviour but no BackCustomBehaviour");
}

void Window::BackgroundCustomBehaviour()
{
    throw NotImplementedError("window " + std::to_string(static_cast<int>(windowType)) +
                              " has a Custom background behaviour but no BackgroundCustomBehaviour");
}

void Window::SetActive(bool state)
{
    GetNode().SetActive(state);
}

void Window::ActionClose()
{
    disableAutoCloseBlocking = false;
    // When a close is already waiting, clearing the block is enough to let it go on; calling Close
    // as well would ask the manager for a second close.
    if (!disableAutoCloseWaiting)
    {
        Close();
    }
}

Engine::Task<> Window::Show(Engine::CancellationToken token)
{
    OnOpen();
    if (WindowManager* manager = WindowManager::Existing())
    {
        for (HideableSignal signal : hideableSignals)
        {
            manager->Block(signal);
        }
    }
    // The block is set before the animation starts, so a close requested while the window is still
    // opening waits too.
    if (disableAutoClose)
    {
        disableAutoCloseBlocking = true;
    }
    co_await ShowAnimation(token);
}

Engine::Task<> Window::Hide(Engine::CancellationToken token)
{
    // The signals are released before the animation, so the bars need not wait for the window to
    // finish leaving.
    if (WindowManager* manager = WindowManager::Existing())
    {
        for (HideableSignal signal : hideableSignals)
        {
            manager->Unblock(signal);
        }
    }
    co_await HideAnimation(token);
    OnClose();
}

Engine::Task<> Window::ShowAnimation(Engine::CancellationToken token)
{
    // Tested before isAnimated, so a Custom window still gets its call with duration 0 and ratios
    // 0 to 1, which lets it set its end state.
    if (skipAnimation)
    {
        if (animationOpen == TransformAnimationType::Custom)
        {
            co_await AnimationCustom(0, 0, 1, token);
        }
        co_return;
    }
    if (!isAnimated)
    {
        co_return;
    }
    co_await Animate(animationOpen, true, token);
}

Engine::Task<> Window::HideAnimation(Engine::CancellationToken token)
{
    if (skipAnimation)
    {
        if (animationClose == TransformAnimationType::Custom)
        {
            co_await AnimationCustom(0, 1, 0, token);
        }
        co_return;
    }
    if (!isAnimated)
    {
        co_return;
    }
    co_await Animate(animationClose, false, token);
}

Engine::Task<> Window::Animate(TransformAnimationType type, bool opening, Engine::CancellationToken token)
{
    const float from = opening ? 0.0f : 1.0f;
    const float to = opening ? 1.0f : 0.0f;
    // Slides overshoot into place when opening; every closing animation eases in and out.
    TransformAnimations::Easing slideEase = opening ? TransformAnimations::Easing(OutBack)
                                                    : TransformAnimations::Easing(InOutQuint);
    Engine::Ref<Engine::UI::Widget> rect = Rect();
    // Custom has to be handled here, since TransformAnimations::Play raises NotImplementedError
    // for it.
    if (type == TransformAnimationType::Custom)
    {
        co_await AnimationCustom(animDuration, from, to, token);
        co_return;
    }
    co_await TransformAnimations::Play(type, rect, animDuration, from, to, InOutQuint, slideEase, token);
}

Engine::Task<> Window::WaitIfBlocked(Engine::CancellationToken token)
{
    // If the button is pressed while this is suspended, ActionClose clears the block and leaves
    // the closing to the waiter; on the next resume the loop ends and the waiting flag is cleared.
    while (disableAutoCloseBlocking)
    {
        disableAutoCloseWaiting = true;
        try
        {
            co_await Engine::NextFrame(token);
        }
        catch (...)
        {
            // A cancelled wait must not leave the flag set, or ActionClose would go on skipping
            // Close with no waiter left to do the closing.
            disableAutoCloseWaiting = false;
            throw;
        }
    }
    disableAutoCloseWaiting = false;
}

Engine::UI::Widget* Window::Rect() const
{
    return GetNode().GetComponent<Engine::UI::Widget>();
}

Engine::UI::Widget* Window::CanvasWidget() const
{
    if (Engine::UI::Widget* own = canvas.Get())
    {
        return own;
    }
    return Rect();
}

void Window::SetSortingOrder(int order)
{
    if (!useCanvas)
    {
        return;
    }
    if (Engine::UI::Widget* widget = CanvasWidget())
    {
        widget->MakeCanvas(order, true).sortingOrder = order;
    }
}

void Window::OnDestroy()
{
    if (WindowManager* manager = WindowManager::Existing())
    {
        manager->Deregister(*this);
    }
}

} // namespace Presentation
