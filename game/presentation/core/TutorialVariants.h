#pragma once

#include "engine/scene/Ref.h"
#include "game/presentation/core/WindowType.h"

#include <map>
#include <string_view>
#include <vector>

namespace Presentation
{

class Window;
class WindowManager;

// Swaps tutorial variants for ordinary screens in the window manager. A variant is built from its
// template (a TutorialBlueprint in the asset registry) next to the ordinary screen, which stays in
// the scene unregistered until the variant is withdrawn.
class TutorialVariants
{
public:
    // Builds the variant of a template id and registers it in place of the ordinary screen of its
    // type; returns false when no variant is registered under the id. A type already replaced is
    // left as it is.
    bool Inject(WindowManager& windows, std::string_view templateId);
    // Registers the ordinary screen of a replaced type again and destroys the variant (at the end
    // of the frame). A variant that is open is first taken off the window stacks.
    void Withdraw(WindowManager& windows, WindowType windowType);
    // The replaced window types, in ascending order.
    std::vector<WindowType> Replaced() const;
    // The ordinary screen that a variant replaces now, or null.
    Window* BaseWindow(WindowType windowType) const;

private:
    // The ordinary screens that variants have replaced, by window type.
    std::map<WindowType, Engine::Ref<Window>> baseWindows;
};

} // namespace Presentation
