/*
 * Runs all opening and closing of windows through one queue, so that two transitions never
 * overlap. The public requests only append an operation; a single endless coroutine, started by
 * Link, takes them one by one, changes the stack of the window's layer and awaits the show and
 * hide animations. Those awaits let windows be destroyed or stacks change in between, so the
 * coroutines hold windows by Ref and look again after waiting. The dim is re-aimed from the stacks
 * at each change, and again when an operation ends. Back presses and dim taps act on the top-most
 * fitting window, and are ignored while the manager is busy.
 */
#include "game/presentation/core/WindowManager.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/core/Waits.h"
#include "engine/scene/Node.h"
#include "game/presentation/core/BackKey.h"
#include "game/presentation/core/PopupData.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowBackground.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Presentation
{

namespace
{
// Holds the quit callback in a function-local static, which is constructed on first use, so it can
// be set before any manager exists.
std::function<void()>& QuitHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::string TypeText(WindowType type)
{
    return std::to_string(static_cast<int>(type));
}

// The window registered for a type, or std::out_of_range when there is none.
Window& Registered(Window* window, WindowType type)
{
    if (window == nullptr)
    {
        throw std::out_of_range("no window is registered for the window type " + TypeText(type));
    }
    return *window;
}

// The popup sound of a window that the back key or a background tap closes.
void PlayPopupSound(const Window& window)
{
    if (auto* sound = SoundManager::Instance())
    {
        // Passes a third of the window's animation duration along with the sound: a duration of
        // 0.3 gives 0.1. Without a sound manager the close is silent.
        sound->PlayOneShot("menu_popup", window.animDuration / 3.0);
    }
}
} // namespace

// Returns null also while the manager is being destroyed, so callers such as the dim's Update must
// cope with having no manager.
WindowManager* WindowManager::Existing()
{
    auto* manager = static_cast<WindowManager*>(existing.Get());
    return manager != nullptr && !manager->IsDestroying() ? manager : nullptr;
}

void WindowManager::Awake()
{
    existing = static_cast<Engine::Component*>(this);
    // The subscription is kept so that OnDestroy can remove it; the Ref covers a press that is
    // delivered when the manager is already gone.
    backKeySubscription = BackKey::Pressed().Subscribe([handle = Engine::Ref<WindowManager>(this)] {
        if (WindowManager* manager = handle.Get())
        {
            manager->PressBack();
        }
    });
}

void WindowManager::OnDestroy()
{
    BackKey::Pressed().Unsubscribe(backKeySubscription);
    MonoManager::OnDestroy();
}

void WindowManager::Update()
{
    HandleSystemBack();
}

// Only queues the request, so the window is not open yet when this returns. A wrong type is not
// noticed here either: the exception arises when the operation runs and is reported by the loop.
void WindowManager::Open(WindowType type, std::shared_ptr<Window::IData> data, int channel)
{
    opsQueue.push_back(Operation{Operation::Type::Open, type, 0, channel, std::move(data)});
}

void WindowManager::CloseTop(WindowType type)
{
    opsQueue.push_back(Operation{Operation::Type::CloseTop, type, 0, 0, nullptr});
}

void WindowManager::CloseAll(WindowType type)
{
    opsQueue.push_back(Operation{Operation::Type::CloseAll, type, 0, 0, nullptr});
}

void WindowManager::CloseLayer(WindowLayer layer)
{
    opsQueue.push_back(Operation{Operation::Type::CloseLayer, WindowType::None, static_cast<int>(layer), 0, nullptr});
}

void WindowManager::CloseSpecific(WindowType type, int channel)
{
    opsQueue.push_back(Operation{Operation::Type::CloseSpecific, type, 0, channel, nullptr});
}

Window* WindowManager::RegisteredWindow(WindowType type) const
{
    auto found = windowDictionary.find(type);
    return found == windowDictionary.end() ? nullptr : found->second.Get();
}

// Unlike RegisteredWindow, this builds a window whose building was put off, so use it only where
// the window's widgets are really needed.
Window* WindowManager::FindWindow(WindowType type) const
{
    Window* window = RegisteredWindow(type);
    if (window != nullptr)
    {
        window->EnsureBuilt();
    }
    return window;
}

Window& WindowManager::GetWindow(WindowType type) const
{
    return Registered(FindWindow(type), type);
}

bool WindowManager::IsOpen(WindowType type) const
{
    // Without building a window whose building is put off: it has never been open.
    return Registered(RegisteredWindow(type), type).GetNode().ActiveSelf();
}

void WindowManager::Register(Window& window)
{
    // The first living window of a type keeps the place and a duplicate is ignored, without even
    // being deactivated. An entry whose window is gone counts as free and is overwritten below.
    if (RegisteredWindow(window.windowType) != nullptr)
    {
        return;
    }
    windowDictionary[window.windowType] = &window;
    if (window.isExclusive)
    {
        // try_emplace leaves an existing entry alone, so registering a second window with the same
        // flag does not release a flag that is currently held.
        exclusiveDictionary.try_emplace(window.exclusivityFlag, false);
    }
    // Directly, not through the window's SetActive, so that also a screen that overrides it starts
    // inactive.
    if (window.GetNode().ActiveSelf())
    {
        window.GetNode().SetActive(false);
    }
}

void WindowManager::Deregister(Window& window)
{
    auto found = windowDictionary.find(window.windowType);
    // A duplicate that Register ignored must not remove the entry of the window that holds the
    // place, hence the comparison with the window itself.
    if (found != windowDictionary.end() && (found->second.Get() == &window || found->second.Get() == nullptr))
    {
        windowDictionary.erase(found);
    }
    bool hadOpenings = false;
    for (auto& [layer, stack] : windowStacks)
    {
        if (stack.RemoveAll(&window))
        {
            hadOpenings = true;
            ReapplyOrders(stack);
        }
    }
    // The flag is released only if this window was open. Otherwise it may belong to another window
    // that shares the flag, and clearing it would let two exclusive windows stand together.
    if (hadOpenings && window.isExclusive)
    {
        exclusiveDictionary[window.exclusivityFlag] = false;
    }
}

void WindowManager::Register(Hideable& bar)
{
    for (HideableSignal signal : bar.BlockingSignals())
    {
        hideableDictionary[signal].push_back(&bar);
        // A bar that arrives late catches up with the blocks already in force: with a count of 2
        // it gets both at once, and the two later Unblock calls bring it back to zero.
        bar.Block(signal, hideableBlockDictionary[signal]);
    }
    bar.OnRegister();
    bar.Init();
}

void WindowManager::Deregister(Hideable& bar)
{
    bar.OnDeregister();
    for (HideableSignal signal : bar.BlockingSignals())
    {
        auto& listeners = hideableDictionary[signal];
        std::erase_if(listeners, [&](const Engine::Ref<Hideable>& held) {
            return held.Get() == &bar || held.Get() == nullptr;
        });
    }
}

void WindowManager::Register(WindowBackground& dim)
{
    if (WindowBackground* previous = Background())
    {
        // Drops the subscription on the former dim first, since backgroundSubscription can hold
        // just one and is overwritten below.
        previous->PressedEvent.Unsubscribe(backgroundSubscription);
    }
    // The dim stays in its scene's UI tree: only there is it laid out and drawn.
    background = static_cast<Engine::Component*>(&dim);
    backgroundSubscription = dim.PressedEvent.Subscribe([handle = Engine::Ref<WindowManager>(this)] {
        if (WindowManager* manager = handle.Get())
        {
            manager->HandleBackgroundPressed();
        }
    });
}

WindowBackground* WindowManager::Background() const
{
    return static_cast<WindowBackground*>(background.Get());
}

void WindowManager::Block(HideableSignal signal)
{
    ++hideableBlockDictionary[signal];
    // Iterates over a copy, so a bar that registers or deregisters another while reacting cannot
    // invalidate the loop.
    std::vector<Engine::Ref<Hideable>> listeners = hideableDictionary[signal];
    for (const auto& held : listeners)
    {
        if (Hideable* bar = held.Get())
        {
            bar->Block(signal, 1);
        }
    }
}

void WindowManager::Unblock(HideableSignal signal)
{
    // Each Unblock must pair with an earlier Block; the count is not clamped at zero.
    --hideableBlockDictionary[signal];
    std::vector<Engine::Ref<Hideable>> listeners = hideableDictionary[signal];
    for (const auto& held : listeners)
    {
        if (Hideable* bar = held.Get())
        {
            bar->Unblock(signal, 1);
        }
    }
}

int WindowManager::BlockCount(HideableSignal signal) const
{
    auto found = hideableBlockDictionary.find(signal);
    return found == hideableBlockDictionary.end() ? 0 : found->second;
}

bool WindowManager::IsExclusiveHeld(WindowExclusivityFlag flag) const
{
    auto found = exclusiveDictionary.find(flag);
    return found != exclusiveDictionary.end() && found->second;
}

// Creates one stack per layer from Bottom to Debug. Layer 2 starts at order 2010 and layer 3 at
// 3010, so with steps of 4 a layer has room for 250 openings before it reaches the next one's
// first order. Operations throw for a layer without a stack, so this has to run before they do.
void WindowManager::Init()
{
    for (int layer = static_cast<int>(WindowLayer::Bottom); layer <= static_cast<int>(WindowLayer::Debug); ++layer)
    {
        windowStacks.try_emplace(layer, layer * 1000 + 10);
    }
}

void WindowManager::Link()
{
    // A second loop would pick up the same front operation again while the first is still awaiting
    // it, so repeated calls do nothing.
    if (loopStarted)
    {
        return;
    }
    loopStarted = true;
    HandleOperationsAsync(DestroyToken()).Forget();
}

WindowLayerStack& WindowManager::Stack(WindowLayer layer)
{
    return windowStacks.at(static_cast<int>(layer));
}

WindowLayerStack& WindowManager::StackOf(const Window& window)
{
    auto found = windowStacks.find(static_cast<int>(window.windowLayer));
    if (found == windowStacks.end())
    {
        throw std::out_of_range("no stack for the window layer " +
                                std::to_string(static_cast<int>(window.windowLayer)));
    }
    return found->second;
}

void WindowManager::SetLastSpeed(const Window& window)
{
    // Speed is the inverse of the duration: 0.25 gives 4, a window without animation counts as
    // 0.01 and gives 100, and a duration of zero or less also gives 100 instead of a division by
    // zero.
    const float duration = window.isAnimated ? window.animDuration : 0.01f;
    lastSpeed = duration > 0 ? 1.0f / duration : 100.0f;
}

// Drops the entries whose window was destroyed while open and gives the remaining windows the
// orders of their entries. It runs before each operation, so that none starts on dead entries.
void WindowManager::PurgeGone()
{
    for (auto& [layer, stack] : windowStacks)
    {
        if (stack.RemoveAll(nullptr))
        {
            ReapplyOrders(stack);
        }
    }
}

void WindowManager::ReapplyOrders(WindowLayerStack& stack)
{
    for (const auto& instance : stack.Instances())
    {
        if (Window* window = instance.window.Get())
        {
            // Visited bottom first, so each window ends with the order of its top-most opening.
            window->SetSortingOrder(instance.order);
        }
    }
}

Engine::Task<> WindowManager::HandleOperationsAsync(Engine::CancellationToken token)
{
    for (;;)
    {
        while (opsQueue.empty())
        {
            co_await Engine::NextFrame(token);
        }
        // Copied but left in the queue while it runs, so the queue is not empty during the
        // operation. It is popped only after success, cancellation or failure, and later requests
        // line up behind it.
        Operation operation = opsQueue.front();
        try
        {
            co_await RunOperation(operation, token);
        }
        catch (const Engine::TaskCanceled&)
        {
            // Cancellation of the loop's own token means the manager is going away, so it is
            // passed on and ends the loop.
            if (token.IsCancellationRequested())
            {
                throw;
            }
            // An operation whose window went away (a scene unloading, the game quitting) was
            // cancelled, not failed: it is dropped without a report, like every cancellation.
        }
        catch (...)
        {
            // A failed operation is reported and dropped; the loop goes on with the next one.
            Engine::UnobservedErrors::Report(std::current_exception());
        }
        if (!opsQueue.empty())
        {
            opsQueue.pop_front();
        }
        // With nothing left to do the dim rises to its full level; with more operations waiting it
        // stays faded, which avoids a flicker between them.
        HandleBackground(!opsQueue.empty());
    }
}

Engine::Task<> WindowManager::RunOperation(const Operation& operation, Engine::CancellationToken token)
{
    PurgeGone();
    switch (operation.type)
    {
    case Operation::Type::Open:
        co_await OpenAsync(operation.window, operation.data, operation.channel, token);
        co_return;
    case Operation::Type::CloseLayer:
        co_await CloseLayerAsync(operation.layer, token);
        co_return;
    case Operation::Type::CloseTop:
        co_await CloseTopAsync(operation.window, token);
        co_return;
    case Operation::Type::CloseAll:
        co_await CloseAllAsync(operation.window, token);
        co_return;
    case Operation::Type::CloseSpecific:
        co_await CloseSpecificAsync(operation.window, operation.channel, token);
        co_return;
    }
    throw std::out_of_range("unknown window operation " + std::to_string(static_cast<int>(operation.type)));
}

// Closes the top opening of a stack, or just drops it when its window is gone. It may also return
// without popping anything, if the stack changed during the wait, so callers loop on their own
// condition instead of counting calls.
Engine::Task<> WindowManager::CloseAsync(WindowLayerStack& stack, Engine::CancellationToken token)
{
    WindowLayerStack::WindowInstance* top = stack.Peek();
    if (top == nullptr)
    {
        co_return;
    }
    Engine::Ref<Window> handle = top->window;
    Window* window = handle.Get();
    if (window == nullptr)
    {
        stack.Pop();
        co_return;
    }
    SetLastSpeed(*window);
    if (window->IsBlocked())
    {
        // While the close is held up nothing moves, so the dim is shown at its full level behind
        // the window that is still open.
        HandleBackground(false);
        co_await window->WaitIfBlocked(token);
        // The window may have been destroyed during the wait, so the pointer is fetched anew from
        // the Ref.
        window = handle.Get();
        if (window == nullptr)
        {
            co_return;
        }
    }
    // The entry may have moved while waiting; pop the window's own top-most opening.
    if (stack.Peek() == nullptr || stack.Peek()->window.Get() != window)
    {
        co_return;
    }
    stack.Pop();
    const WindowLayerStack::WindowInstance* lowerInstance = stack.GetTop(*window);
    std::optional<WindowLayerStack::WindowInstance> lower;
    if (lowerInstance != nullptr)
    {
        // Copied by value, because the stack may change during the awaits below and a pointer into
        // it would then dangle.
        lower = *lowerInstance;
    }
    // Called after the pop, so the dim already aims at the blended window that remains, or fades
    // out if there is none.
    HandleBackground(true);

    if (WindowLayerStack::WindowInstance* below = stack.Peek())
    {
        Engine::Ref<Window> belowHandle = below->window;
        if (Window* uncovered = belowHandle.Get())
        {
            uncovered->Refresh();
            if (uncovered->whenOverlaid == WindowOverlayBehaviour::Hide)
            {
                uncovered->SetActive(true);
                // The uncovered window is fully shown before the closing one starts to hide, so no
                // empty gap appears between them.
                co_await uncovered->Show(token);
            }
        }
    }
    window = handle.Get();
    if (window == nullptr)
    {
        co_return;
    }
    // One window object serves all its openings. With A at 1010, B at 1014 and A again on another
    // channel at 1018, closing the top does not hide A: it returns to order 1010 with the record
    // of its lower opening.
    if (lower)
    {
        window->SetSortingOrder(lower->order);
        window->SetData(lower->data);
        co_return;
    }
    co_await window->Hide(token);
    if (Window* hidden = handle.Get())
    {
        if (hidden->isExclusive)
        {
            // Released only after the hide animation has ended; an opening that waits for the flag
            // closes windows until it sees this.
            exclusiveDictionary[hidden->exclusivityFlag] = false;
        }
        hidden->SetActive(false);
    }
}

Engine::Task<> WindowManager::CloseLayerAsync(int layer, Engine::CancellationToken token)
{
    auto found = windowStacks.find(layer);
    if (found == windowStacks.end())
    {
        throw std::out_of_range("no stack for the window layer " + std::to_string(layer));
    }
    WindowLayerStack& stack = found->second;
    // The count is read again each round, since a call may return without having removed an entry.
    while (stack.Count() > 0)
    {
        co_await CloseAsync(stack, token);
    }
}

Engine::Task<> WindowManager::CloseTopAsync(WindowType type, Engine::CancellationToken token)
{
    // Not built for it: a window whose building is put off was never opened.
    Engine::Ref<Window> handle = &Registered(RegisteredWindow(type), type);
    WindowLayerStack& stack = StackOf(*handle);
    const WindowLayerStack::WindowInstance* top = stack.GetTop(*handle);
    if (top == nullptr)
    {
        co_return;
    }
    // Copied before the first await, since the entry it is read from is removed by the closing
    // below.
    const int channel = top->channel;
    // Closes from the top down, so windows lying above the wanted opening are closed too.
    // OpenAsync never stacks a window twice on one channel, so this ends with that single opening.
    while (handle.Get() != nullptr && stack.Contains(*handle, channel))
    {
        co_await CloseAsync(stack, token);
    }
}

Engine::Task<> WindowManager::CloseAllAsync(WindowType type, Engine::CancellationToken token)
{
    // Not built for it: a window whose building is put off was never opened.
    Engine::Ref<Window> handle = &Registered(RegisteredWindow(type), type);
    WindowLayerStack& stack = StackOf(*handle);
    // Goes on down to the window's lowest opening and closes everything above it on the way: for
    // A, B, A, C from the bottom, all four go.
    while (handle.Get() != nullptr && stack.Contains(*handle))
    {
        co_await CloseAsync(stack, token);
    }
}

Engine::Task<> WindowManager::CloseSpecificAsync(WindowType type, int channel, Engine::CancellationToken token)
{
    // Not built for it: a window whose building is put off was never opened.
    Engine::Ref<Window> handle = &Registered(RegisteredWindow(type), type);
    WindowLayerStack& stack = StackOf(*handle);
    // For A on channel 0, B, and A on channel 1, closing channel 0 of A removes all three, while
    // closing channel 1 removes just the top one.
    while (handle.Get() != nullptr && stack.Contains(*handle, channel))
    {
        co_await CloseAsync(stack, token);
    }
}

Engine::Task<> WindowManager::OpenAsync(WindowType type, std::shared_ptr<Window::IData> data, int channel,
                                        Engine::CancellationToken token)
{
    // The one operation that builds a put-off window, as it is about to be shown. An unregistered
    // type throws here, before any stack is touched.
    Engine::Ref<Window> handle = &GetWindow(type);
    WindowLayerStack& stack = StackOf(*handle);

    // Re-target an opening on this channel: close what lies above it, then hand it the new record.
    if (stack.Contains(*handle, channel))
    {
        // Looks at the stack afresh on each call, since the closings in between change what is on
        // top.
        auto isTarget = [&] {
            const WindowLayerStack::WindowInstance* top = stack.Peek();
            return top != nullptr && top->window.Get() == handle.Get() && top->channel == channel;
        };
        while (handle.Get() != nullptr && stack.Contains(*handle, channel) && !isTarget())
        {
            co_await CloseAsync(stack, token);
        }
        if (handle.Get() != nullptr && isTarget())
        {
            // The entry needs the record as well as the window: CloseAsync reads it from the entry
            // when this opening is uncovered again.
            stack.Peek()->data = data;
            handle->SetData(data);
        }
        co_return;
    }

    if (const WindowLayerStack::WindowInstance* top = stack.Peek())
    {
        Window* covered = top->window.Get();
        if (covered != nullptr && covered->whenOverlaid == WindowOverlayBehaviour::Close)
        {
            co_await CloseAsync(stack, token);
        }
    }
    if (handle.Get() == nullptr)
    {
        co_return;
    }

    // Determined only after the closing above, which may have removed this very window on another
    // channel; it is then hidden and must be shown again.
    const bool alreadyVisible = stack.Contains(*handle);
    if (handle->isExclusive && !alreadyVisible)
    {
        const WindowExclusivityFlag flag = handle->exclusivityFlag;
        // A flag held by a window of another layer cannot be freed here: stop once this layer is empty.
        while (exclusiveDictionary[flag] && stack.Count() > 0)
        {
            co_await CloseAsync(stack, token);
        }
        if (handle.Get() == nullptr)
        {
            co_return;
        }
        exclusiveDictionary[flag] = true;
    }

    // Remembered before the push, after which the new window is on top itself, and as a Ref
    // because it is used after an await.
    Engine::Ref<Window> previous;
    if (const WindowLayerStack::WindowInstance* top = stack.Peek())
    {
        previous = top->window;
    }
    Window& window = *handle;
    const WindowLayerStack::WindowInstance& pushed = stack.Push(window, data, channel);
    const int order = pushed.order;

    SetLastSpeed(window);
    HandleBackground(true);
    // Order and record are set before the window is activated, so it does not appear in the old
    // place or with the old content. If it is already visible from another opening, this is all it
    // needs.
    window.SetSortingOrder(order);
    window.SetData(data);
    if (!alreadyVisible)
    {
        if (Window* shown = handle.Get())
        {
            shown->SetActive(true);
            co_await shown->Show(token);
        }
    }
    if (Window* covered = previous.Get())
    {
        if (covered->whenOverlaid == WindowOverlayBehaviour::Hide)
        {
            // The covered window is hidden only after the new one has been fully shown, so the
            // screen is never empty during the change.
            co_await covered->Hide(token);
            if (Window* still = previous.Get())
            {
                still->SetActive(false);
            }
        }
    }
}

// Finds the window the dim belongs behind. Layers are visited from the lowest up and a later find
// replaces an earlier one, so the top-most blended opening of the highest layer wins. The pointer
// leads into a stack and is good only until that stack changes.
const WindowLayerStack::WindowInstance* WindowManager::BlendTarget()
{
    const WindowLayerStack::WindowInstance* target = nullptr;
    for (auto& [layer, stack] : windowStacks)
    {
        const WindowLayerStack::WindowInstance* found = stack.GetTop([](const WindowLayerStack::WindowInstance& instance) {
            const Window* window = instance.window.Get();
            return window != nullptr && window->IsBlended();
        });
        if (found != nullptr)
        {
            target = found;
        }
    }
    return target;
}

void WindowManager::HandleBackground(bool isBusy)
{
    WindowBackground* dim = Background();
    if (dim == nullptr)
    {
        return;
    }
    const WindowLayerStack::WindowInstance* target = BlendTarget();
    if (target == nullptr)
    {
        dim->Hide();
        return;
    }
    // The dim always sits one sorting step below its window.
    if (isBusy)
    {
        // For a window at order 1014 above one at 1010 the dim takes 1013, covering the lower
        // window but not the upper one.
        dim->Fade(target->order - 1);
    }
    else
    {
        dim->Show(target->order - 1);
    }
}

void WindowManager::HandleBackgroundPressed()
{
    if (IsBusy())
    {
        return;
    }
    const WindowLayerStack::WindowInstance* target = BlendTarget();
    if (target == nullptr)
    {
        return;
    }
    Window* window = target->window.Get();
    switch (window->backgroundBehaviour)
    {
    case WindowBackgroundBehaviour::Close:
        window->Close();
        PlayPopupSound(*window);
        return;
    case WindowBackgroundBehaviour::Ignore:
        return;
    case WindowBackgroundBehaviour::Action:
        if (window->backgroundEvent)
        {
            window->backgroundEvent();
        }
        return;
    case WindowBackgroundBehaviour::Custom:
        window->BackgroundCustomBehaviour();
        return;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    throw std::out_of_range("unknown background behaviour " +
                            std::to_string(static_cast<int>(window->backgroundBehaviour)));
}

void WindowManager::HandleSystemBack()
{
    const bool pressed = backPressed;
    // Cleared before the busy check, so a press made during a transition is dropped and does not
    // close a window later.
    backPressed = false;
    if (!pressed || IsBusy())
    {
        return;
    }
    Window* window = nullptr;
    // Walks from the highest layer down and within each from the top opening, skipping entries
    // whose window is gone. Unlike the dim, it takes any window, blended or not.
    for (auto it = windowStacks.rbegin(); it != windowStacks.rend() && window == nullptr; ++it)
    {
        for (auto instance = it->second.Instances().rbegin(); instance != it->second.Instances().rend(); ++instance)
        {
            if ((window = instance->window.Get()) != nullptr)
            {
                break;
            }
        }
    }
    if (window == nullptr)
    {
        return;
    }
    switch (window->backBehaviour)
    {
    case WindowBackBehaviour::Close:
        window->Close();
        PlayPopupSound(*window);
        return;
    case WindowBackBehaviour::Switch:
        window->Close();
        // Open only adds to the queue, so the replacement appears when the loop gets to it.
        Open(window->backSwitchWindowType, nullptr, 0);
        PlayPopupSound(*window);
        return;
    case WindowBackBehaviour::Event:
        if (window->backEvent)
        {
            window->backEvent();
        }
        return;
    case WindowBackBehaviour::Custom:
        window->BackCustomBehaviour();
        return;
    case WindowBackBehaviour::ApplicationQuit:
    {
        auto popup = std::make_shared<PopupData>();
        // The question in the current language; the English text stands where no language is loaded.
        popup->text = "Are you sure you want to quit the game?";
        popup->textId = "quit_game_sure";
        popup->closeButtonEnabled = true;
        // The action captures nothing and calls a static function, so the popup does not depend on
        // the manager or on the window that asked.
        popup->buttons.push_back(PopupButtonData{"button_yes", PopupButtonStyle::Blue, [] { QuitApplication(); }});
        popup->buttons.push_back(PopupButtonData{"button_no", PopupButtonStyle::Default, nullptr});
        Open(WindowType::GenericPopup, popup, 0);
        return;
    }
    }
    throw std::out_of_range("unknown back behaviour " + std::to_string(static_cast<int>(window->backBehaviour)));
}

void WindowManager::SetQuitHandler(std::function<void()> handler)
{
    QuitHandler() = std::move(handler);
}

void WindowManager::QuitApplication()
{
    // Without a handler the request has no effect and the game goes on.
    if (QuitHandler())
    {
        QuitHandler()();
    }
}

} // namespace Presentation
