/*
 * Swaps a tutorial variant for an ordinary screen in the window manager and later swaps it back.
 * Inject builds and checks the variant before it changes the registration, then remembers the
 * ordinary screen in baseWindows under its window type. Withdraw consumes that entry to register
 * the screen again, so it does nothing for a type that has no entry.
 */
#include "game/presentation/core/TutorialVariants.h"

#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/core/TutorialBlueprint.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowManager.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Presentation
{

bool TutorialVariants::Inject(WindowManager& windows, std::string_view templateId)
{
    auto* assets = AssetManager::Instance();
    auto blueprint =
        assets != nullptr
            ? std::dynamic_pointer_cast<const TutorialBlueprint>(assets->GetBlueprint(templateId))
            : nullptr;
    // The cast also gives null for a blueprint that is not a TutorialBlueprint, so an ordinary
    // template id is answered with false.
    if (blueprint == nullptr)
    {
        return false;
    }
    const WindowType type = blueprint->ReplacedType();
    if (baseWindows.count(type) != 0)
    {
        return true;
    }
    // The screen replaced need not be built: only its place and its settings are taken.
    Window* registered = windows.RegisteredWindow(type);
    Window& base = registered != nullptr ? *registered : windows.GetWindow(type);
    Engine::Node* parentNode = base.GetNode().Parent();
    auto* parent = parentNode != nullptr ? parentNode->GetComponent<Engine::UI::Widget>() : nullptr;
    if (parent == nullptr)
    {
        throw std::logic_error("the screen replaced by " + std::string(templateId) + " has no parent widget");
    }
    Window& variant = blueprint->Build(*parent);
    auto* tutorialWindow = dynamic_cast<ITutorialWindow*>(&variant);
    // The type must match because Withdraw looks the variant up by the replaced type. A variant
    // that fails here is destroyed while the ordinary screen is still registered and baseWindows
    // is unchanged.
    if (tutorialWindow == nullptr || variant.Type() != type)
    {
        variant.GetNode().Destroy();
        throw std::logic_error(std::string(templateId) + " does not build a tutorial variant of its screen");
    }
    tutorialWindow->OnInject(base);
    baseWindows[type] = &base;
    windows.Deregister(base);
    windows.Register(variant);
    return true;
}

void TutorialVariants::Withdraw(WindowManager& windows, WindowType windowType)
{
    auto found = baseWindows.find(windowType);
    if (found == baseWindows.end())
    {
        return;
    }
    Window* base = found->second.Get();
    baseWindows.erase(found);
    Window* variant = windows.FindWindow(windowType);
    if (variant != nullptr && variant != base)
    {
        // An open variant is closed without its animation: its hide signals are released once per
        // opening and its OnClose runs, so that the bars show again and its subscriptions end.
        int openings = 0;
        // Counted before Deregister, while the stacks still hold the variant. With two openings
        // and three hide signals, the loops below make six Unblock calls.
        for (const auto& [layer, stack] : windows.Stacks())
        {
            for (const auto& instance : stack.Instances())
            {
                openings += instance.window.Get() == variant ? 1 : 0;
            }
        }
        windows.Deregister(*variant);
        for (int i = 0; i < openings; ++i)
        {
            for (HideableSignal signal : variant->hideableSignals)
            {
                windows.Unblock(signal);
            }
        }
        if (openings > 0)
        {
            variant->OnClose();
        }
        variant->GetNode().Destroy();
    }
    // A null reference leaves nothing to put back, so the type gets no registration here.
    if (base != nullptr)
    {
        windows.Register(*base);
    }
}

std::vector<WindowType> TutorialVariants::Replaced() const
{
    std::vector<WindowType> types;
    for (const auto& [type, window] : baseWindows)
    {
        types.push_back(type);
    }
    return types;
}

Window* TutorialVariants::BaseWindow(WindowType windowType) const
{
    auto found = baseWindows.find(windowType);
    // Null means either that the type is not replaced or that the stored reference is empty.
    return found != baseWindows.end() ? found->second.Get() : nullptr;
}

} // namespace Presentation
