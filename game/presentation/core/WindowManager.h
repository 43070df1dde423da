#pragma once

// Placeholder of the window manager until the screen framework is built: it keeps the registered
// windows and bars and the requests to open and close, and is never busy.

#include "engine/scene/Ref.h"
#include "game/presentation/core/Hideable.h"
#include "game/presentation/core/Window.h"
#include "game/state/core/MonoManager.h"

#include <memory>
#include <vector>

namespace Presentation
{

// Opens and closes the screens.
class WindowManager : public State::MonoManager<WindowManager>
{
public:
    // Adds a scene's window.
    void Register(Window& window) { windows.push_back(&window); }
    // Adds a scene's hideable bar.
    void Register(Hideable& bar) { hideables.push_back(&bar); }
    // Removes a window.
    void Deregister(Window& window) { std::erase(windows, Engine::Ref<Window>(window)); }
    // Removes a hideable bar.
    void Deregister(Hideable& bar) { std::erase(hideables, Engine::Ref<Hideable>(bar)); }
    // Asks to open a window of `type` with an open record on a channel.
    void Open(WindowType type, std::shared_ptr<Window::IData> data = nullptr, int channel = 0)
    {
        (void)data;
        (void)channel;
        opened.push_back(type);
    }
    // Asks to close every open window of `type`.
    void CloseAll(WindowType type) { std::erase(opened, type); }
    // Whether an operation is queued or running.
    bool IsBusy() const { return false; }
    // The window types asked to open and not closed since, in order.
    const std::vector<WindowType>& OpenRequests() const { return opened; }
    // The registered windows.
    const std::vector<Engine::Ref<Window>>& Windows() const { return windows; }

protected:
    void Init() override {}
    void Link() override {}

private:
    std::vector<Engine::Ref<Window>> windows;
    std::vector<Engine::Ref<Hideable>> hideables;
    std::vector<WindowType> opened;
};

} // namespace Presentation
