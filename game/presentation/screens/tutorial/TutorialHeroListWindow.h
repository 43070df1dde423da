#pragma once

#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/heroes/HeroListWindow.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"

namespace Presentation::Tutorial
{

// The hero list during the tutorial's hero upgrade: it points at the tutorial's hero, opens the
// hero's popup on that hero alone, and then points back at the map's tab.
class TutorialHeroListWindow : public Screens::HeroListWindow, public ITutorialWindow
{
public:
    // Builds the variant (the whole list) under the windows' root.
    static TutorialHeroListWindow& Build(Engine::UI::Widget& parent);

    void OnOpen() override;
    void OnClose() override;
    // Opens the hero's popup with that hero alone, then completes the step.
    void ActionHeroSelected(State::Hero& hero) override;
    // Takes the ordinary list's hub tab.
    void OnInject(Window& baseWindow) override;
    // The list's part of the script.
    void HandleTutorial();
    // The tile of a hero, or null.
    Engine::UI::Widget* TileOf(const std::string& heroId) const;

private:
    TutorialScript script;
};

} // namespace Presentation::Tutorial
