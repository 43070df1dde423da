/*
 * Keeps one layer's openings in a vector whose back is the top, and derives each sorting order
 * from the position in it. The same window may be stacked more than once, so searches for a top
 * opening run from the back. References and pointers handed out point into the vector and must not
 * be kept across a push or removal.
 */
#include "game/presentation/core/WindowLayerStack.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace Presentation
{

WindowLayerStack::WindowInstance& WindowLayerStack::Push(Window& window, std::shared_ptr<Window::IData> data,
                                                         int channel)
{
    WindowInstance instance;
    instance.name = window.GetNode().Name();
    instance.window = &window;
    instance.channel = channel;
    // The size before the push is the new index: with an offset of 1010, the first three openings
    // get 1010, 1014 and 1018.
    instance.order = layerOffset + 4 * static_cast<int>(stack.size());
    instance.data = std::move(data);
    stack.push_back(std::move(instance));
    return stack.back();
}

std::optional<WindowLayerStack::WindowInstance> WindowLayerStack::Pop()
{
    if (stack.empty())
    {
        return std::nullopt;
    }
    // Moved out before the entry is removed, so the caller owns the record. The orders below stay
    // valid because only the last index goes.
    WindowInstance top = std::move(stack.back());
    stack.pop_back();
    return top;
}

WindowLayerStack::WindowInstance* WindowLayerStack::Peek()
{
    return stack.empty() ? nullptr : &stack.back();
}

WindowLayerStack::WindowInstance* WindowLayerStack::GetTop(const Window& window)
{
    return GetTop([&](const WindowInstance& instance) { return instance.window.Get() == &window; });
}

WindowLayerStack::WindowInstance* WindowLayerStack::GetTop(const std::function<bool(const WindowInstance&)>& predicate)
{
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    {
        if (predicate(*it))
        {
            return &*it;
        }
    }
    return nullptr;
}

bool WindowLayerStack::Contains(const Window& window) const
{
    return std::any_of(stack.begin(), stack.end(),
                       [&](const WindowInstance& instance) { return instance.window.Get() == &window; });
}

bool WindowLayerStack::Contains(const Window& window, int channel) const
{
    return std::any_of(stack.begin(), stack.end(), [&](const WindowInstance& instance) {
        return instance.window.Get() == &window && instance.channel == channel;
    });
}

bool WindowLayerStack::RemoveAll(const Window* window)
{
    const size_t before = stack.size();
    std::erase_if(stack, [&](const WindowInstance& instance) {
        Window* held = instance.window.Get();
        // Openings whose window is gone are dropped on every call, whichever window was asked for,
        // so true does not prove that this window was stacked.
        return held == nullptr || held == window;
    });
    if (stack.size() == before)
    {
        return false;
    }
    // The openings that stay keep their place order: renumber them from the bottom.
    for (size_t i = 0; i < stack.size(); ++i)
    {
        // After the middle of 1010, 1014 and 1018 is removed, the last becomes 1014. Only the
        // stored number changes; no canvas is updated here.
        stack[i].order = layerOffset + 4 * static_cast<int>(i);
    }
    return true;
}

} // namespace Presentation
