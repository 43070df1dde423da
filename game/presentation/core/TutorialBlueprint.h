#pragma once

#include "engine/ui/Widget.h"
#include "game/presentation/core/Blueprint.h"
#include "game/presentation/core/WindowType.h"

#include <functional>
#include <string>

namespace Presentation
{

class Window;

// The template of a tutorial variant: builds the variant screen (a Window that implements
// ITutorialWindow) under a parent and names the window type of the ordinary screen it replaces.
// Variants are registered in the asset registry under their template ids.
//
//   TutorialBlueprint::Register("tutorial_window_hero_list", WindowType::HeroList,
//       [](Engine::UI::Widget& parent) -> Window& { return
//       HeroListWindow::Build<TutorialHeroListWindow>(parent); });
class TutorialBlueprint : public Blueprint
{
public:
    using Builder = std::function<Window&(Engine::UI::Widget& parent)>;

    // A template named `name` that builds a variant replacing the screen of `windowType`.
    TutorialBlueprint(std::string name, WindowType windowType, Builder builder);

    // The window type of the ordinary screen the variant replaces.
    WindowType ReplacedType() const { return windowType; }
    // Builds the variant under `parent` and returns its window.
    Window& Build(Engine::UI::Widget& parent) const { return builder(parent); }

    // Registers a variant's template in the asset registry under `templateId` (the first
    // registration of an id stays). Call it before start-up reaches TutorialInject.
    static void Register(const std::string& templateId, WindowType windowType, Builder builder);

private:
    WindowType windowType;
    Builder builder;
};

} // namespace Presentation
