#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/presentation/core/Hideable.h"
#include "game/presentation/core/HideableSignal.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowLayerStack.h"
#include "game/presentation/core/WindowSettings.h"
#include "game/presentation/core/WindowType.h"
#include "game/state/core/MonoManager.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Presentation
{

class WindowBackground;

// Owns every registered and every open window. Callers queue operations (Open, CloseTop, CloseAll,
// CloseLayer, CloseSpecific) that return at once; one loop, started by Link, runs them one at a time,
// each to its end, animations included. Open windows sit on one stack per layer, whose places give
// their canvas sorting orders. It also places the dim background, answers the back key and
// background taps, and counts hide signals for the bars.
class WindowManager : public State::MonoManager<WindowManager>
{
public:
    // One queued operation.
    struct Operation
    {
        enum class Type : int32_t
        {
            Open = 0,
            CloseLayer = 1,
            CloseTop = 2,
            CloseAll = 3,
            CloseSpecific = 4,
        };
        Type type = Type::Open;
        WindowType window = WindowType::None;
        int layer = 0;
        int channel = 0;
        std::shared_ptr<Window::IData> data;
    };

    // The live manager, or null when none exists (never creates one).
    static WindowManager* Existing();

    // Queues the opening of a window with an open record on a channel.
    void Open(WindowType type, std::shared_ptr<Window::IData> data = nullptr, int channel = 0);
    // Queues closing the top-most opening of a type and every window above it.
    void CloseTop(WindowType type);
    // Queues closing from the top of the type's layer until no opening of the type is left.
    void CloseAll(WindowType type);
    // Queues closing every window of a layer, top first.
    void CloseLayer(WindowLayer layer);
    // Queues closing from the top until no opening of the type on the channel is left.
    void CloseSpecific(WindowType type, int channel);

    // Whether an operation is queued or running.
    bool IsBusy() const { return !opsQueue.empty(); }
    // Whether the registered window of a type is active; throws std::out_of_range when none is registered.
    bool IsOpen(WindowType type) const;
    // The registered window of a type, built if its building was put off; throws std::out_of_range
    // when none is registered.
    Window& GetWindow(WindowType type) const;
    // The registered window of a type, built if its building was put off, or null.
    Window* FindWindow(WindowType type) const;
    // The window registered for a type, or null, without building one whose building is put off.
    Window* RegisteredWindow(WindowType type) const;

    // Registers a window under its type; the first registration of a type stays. Deactivates it.
    void Register(Window& window);
    // Removes the window's registration (only when it is the registered one) and its openings.
    void Deregister(Window& window);
    // Registers a bar with the signals it listens to.
    void Register(Hideable& bar);
    // Removes a bar from the signals it listens to (counts stay).
    void Deregister(Hideable& bar);
    // Makes the dim background the manager's own.
    void Register(WindowBackground& background);
    // Raises a hide signal.
    void Block(HideableSignal signal);
    // Releases a hide signal.
    void Unblock(HideableSignal signal);
    // The number of raisers of a signal.
    int BlockCount(HideableSignal signal) const;

    // Builds the layer stacks.
    void Init() override;
    // Starts the operation loop.
    void Link() override;

    // Places the dim below the top-most blended window (faded while busy).
    void HandleBackground(bool isBusy);
    // Answers a tap on the dim.
    void HandleBackgroundPressed();
    // Answers the back key when it was pressed in this frame.
    void HandleSystemBack();
    // Marks the back key as pressed for this frame's step.
    void PressBack() { backPressed = true; }

    // Sets what quitting the application does (the platform's quit).
    static void SetQuitHandler(std::function<void()> handler);
    // Quits the application through the handler.
    static void QuitApplication();

    // The speed factor of the dim background: 1 / the last opened or closed window's duration.
    float LastSpeed() const { return lastSpeed; }
    // The stack of a layer; throws std::out_of_range before Init.
    WindowLayerStack& Stack(WindowLayer layer);
    // Every layer's stack by layer number.
    const std::map<int, WindowLayerStack>& Stacks() const { return windowStacks; }
    // The registered windows by type.
    const std::map<WindowType, Engine::Ref<Window>>& Windows() const { return windowDictionary; }
    // The dim background, or null.
    WindowBackground* Background() const;
    // Whether an exclusive window of a flag is open.
    bool IsExclusiveHeld(WindowExclusivityFlag flag) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<> HandleOperationsAsync(Engine::CancellationToken token);
    Engine::Task<> RunOperation(const Operation& operation, Engine::CancellationToken token);
    Engine::Task<> CloseAsync(WindowLayerStack& stack, Engine::CancellationToken token);
    Engine::Task<> CloseLayerAsync(int layer, Engine::CancellationToken token);
    Engine::Task<> CloseTopAsync(WindowType type, Engine::CancellationToken token);
    Engine::Task<> CloseAllAsync(WindowType type, Engine::CancellationToken token);
    Engine::Task<> CloseSpecificAsync(WindowType type, int channel, Engine::CancellationToken token);
    Engine::Task<> OpenAsync(WindowType type, std::shared_ptr<Window::IData> data, int channel,
                             Engine::CancellationToken token);
    WindowLayerStack& StackOf(const Window& window);
    void SetLastSpeed(const Window& window);
    const WindowLayerStack::WindowInstance* BlendTarget();
    void PurgeGone();
    void ReapplyOrders(WindowLayerStack& stack);

    std::map<WindowType, Engine::Ref<Window>> windowDictionary;
    std::map<int, WindowLayerStack> windowStacks;
    std::deque<Operation> opsQueue;
    std::map<WindowExclusivityFlag, bool> exclusiveDictionary;
    std::map<HideableSignal, int> hideableBlockDictionary;
    std::map<HideableSignal, std::vector<Engine::Ref<Hideable>>> hideableDictionary;
    // Held as component handles: the types are incomplete here.
    Engine::Ref<Engine::Component> background;
    float lastSpeed = 1;
    bool backPressed = false;
    bool loopStarted = false;
    Engine::SubscriptionId backKeySubscription = 0;
    Engine::SubscriptionId backgroundSubscription = 0;
    inline static Engine::Ref<Engine::Component> existing;
};

} // namespace Presentation
