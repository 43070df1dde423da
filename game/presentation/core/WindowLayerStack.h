#pragma once

#include "engine/scene/Ref.h"
#include "game/presentation/core/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Presentation
{

// The open windows of one layer, bottom first; each opening's place fixes its canvas sorting order.
class WindowLayerStack
{
public:
    // One stacked opening of a window.
    struct WindowInstance
    {
        std::string name;
        Engine::Ref<Window> window;
        int channel = 0;
        int order = 0;
        std::shared_ptr<Window::IData> data;
    };

    // A stack whose orders start at `layerOffset`.
    explicit WindowLayerStack(int layerOffset) : layerOffset(layerOffset) {}

    // The first sorting order of the layer (layer × 1000 + 10).
    int LayerOffset() const { return layerOffset; }
    // Number of openings.
    int Count() const { return static_cast<int>(stack.size()); }
    // Appends an opening, ordered 4 above the one below it.
    WindowInstance& Push(Window& window, std::shared_ptr<Window::IData> data, int channel);
    // Removes and returns the top opening; nothing when empty.
    std::optional<WindowInstance> Pop();
    // The top opening, or null.
    WindowInstance* Peek();
    // The top-most opening of a window, or null.
    WindowInstance* GetTop(const Window& window);
    // The top-most opening that satisfies a test, or null.
    WindowInstance* GetTop(const std::function<bool(const WindowInstance&)>& predicate);
    // Whether a window has an opening here.
    bool Contains(const Window& window) const;
    // Whether a window has an opening on a channel here.
    bool Contains(const Window& window, int channel) const;
    // Drops every opening of a window (or of windows that are gone, for null); true when any was dropped.
    bool RemoveAll(const Window* window);
    // The openings, bottom first.
    const std::vector<WindowInstance>& Instances() const { return stack; }

private:
    std::vector<WindowInstance> stack;
    int layerOffset;
};

} // namespace Presentation
