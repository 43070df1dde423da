/*
 * Slides the hub from one main screen to the next. A single static slot remembers the screen shown
 * last; OnWindowOpen compares its place in the Order table with that of the opening window and
 * picks the slide from the two numbers. After the slide it deactivates the old screen and records
 * the new one in the slot, which the following call reads.
 */
#include "game/presentation/core/ScreenWindowAnimationController.h"

#include "engine/core/Waits.h"
#include "engine/scene/Node.h"
#include "game/foundation/Easings.h"
#include "game/presentation/core/TransformAnimations.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Presentation::Generic
{

namespace
{
Engine::Ref<Engine::Component>& LastSlot()
{
    static Engine::Ref<Engine::Component> last;
    return last;
}

float InOutQuint(float x)
{
    return Utility::General::Easings::EaseInOutQuint(x);
}

int OrderOf(const Window& window)
{
    auto found = ScreenWindowAnimationController::Order().find(window.windowType);
    if (found == ScreenWindowAnimationController::Order().end())
    {
        throw std::out_of_range("the window type " + std::to_string(static_cast<int>(window.windowType)) +
                                " has no place among the main screens");
    }
    return found->second;
}

void ShiftOrder(Window& window, int delta)
{
    if (Engine::UI::Widget* canvas = window.CanvasWidget(); canvas != nullptr && canvas->Canvas() != nullptr)
    {
        canvas->Canvas()->sortingOrder += delta;
    }
}
} // namespace

// The -1 of Battle is a marker that OnWindowOpen tests for to pick a vertical slide; the other
// values are only compared with each other.
const std::map<WindowType, int>& ScreenWindowAnimationController::Order()
{
    static const std::map<WindowType, int> order{{WindowType::Battle, -1},
                                                 {WindowType::Shop, 1},
                                                 {WindowType::HeroList, 2},
                                                 {WindowType::WeaponList, 3},
                                                 {WindowType::StageList, 4}};
    return order;
}

Window* ScreenWindowAnimationController::Last()
{
    // The downcast holds because OnWindowOpen stores nothing but Window objects in the slot.
    return static_cast<Window*>(LastSlot().Get());
}

void ScreenWindowAnimationController::Reset()
{
    LastSlot() = nullptr;
}

Engine::Task<> ScreenWindowAnimationController::OnWindowOpen(Window& window, float duration,
                                                             Engine::CancellationToken token)
{
    // Looked up first, so that a type missing from the table throws before anything is activated
    // or recorded.
    const int newOrder = OrderOf(window);
    Engine::Ref<Window> opened = &window;
    window.GetNode().SetActive(true);
    Window* last = Last();
    if (last == &window)
    {
        // Reopening the screen shown last counts as a first opening; otherwise the window would be
        // deactivated as its own predecessor.
        last = nullptr;
    }
    if (duration <= 0 && last != nullptr)
    {
        last->GetNode().SetActive(false);
        LastSlot() = static_cast<Engine::Component*>(&window);
        co_return;
    }
    if (last == nullptr)
    {
        LastSlot() = static_cast<Engine::Component*>(&window);
        co_await TransformAnimations::AnimationRight(window.Rect(), duration, 0, 1, InOutQuint, token);
        co_return;
    }
    Engine::Ref<Window> previous = last;
    const int lastOrder = OrderOf(*last);
    if (lastOrder == -1)
    {
        // The new screen rises from below over the battle.
        duration = last->animDuration;
        // Lowered before the slide starts, which runs for the battle's own animDuration rather
        // than the duration passed in.
        ShiftOrder(*last, -4);
        co_await TransformAnimations::AnimationDown(window.Rect(), duration, 0, 1, InOutQuint, token);
    }
    else if (newOrder == -1)
    {
        // The previous screen sinks away and uncovers the battle.
        ShiftOrder(*last, 4);
        co_await TransformAnimations::AnimationDown(last->Rect(), duration, 1, 0, InOutQuint, token);
    }
    else
    {
        std::vector<Engine::Task<>> slides;
        if (lastOrder < newOrder)
        {
            slides.push_back(TransformAnimations::AnimationLeft(last->Rect(), duration, 1, 0, InOutQuint, token));
            slides.push_back(TransformAnimations::AnimationRight(window.Rect(), duration, 0, 1, InOutQuint, token));
        }
        else
        {
            // From HeroList (2) to Shop (1), for example, HeroList runs from 1 to 0 on the right
            // while Shop runs from 0 to 1 on the left.
            slides.push_back(TransformAnimations::AnimationRight(last->Rect(), duration, 1, 0, InOutQuint, token));
            slides.push_back(TransformAnimations::AnimationLeft(window.Rect(), duration, 0, 1, InOutQuint, token));
        }
        co_await Engine::WhenAll(std::move(slides));
    }
    // Either window may have been destroyed during the slide, so both are read again through their
    // Refs instead of the raw pointers.
    if (Window* gone = previous.Get())
    {
        gone->GetNode().SetActive(false);
    }
    if (opened.Get() != nullptr)
    {
        LastSlot() = static_cast<Engine::Component*>(opened.Get());
    }
}

} // namespace Presentation::Generic
