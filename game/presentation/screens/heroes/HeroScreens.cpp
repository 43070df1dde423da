/*
 * Creates the hero windows under one parent and hands them to the window manager, which must
 * already exist because its pointer is used unchecked.
 */
#include "game/presentation/screens/heroes/HeroScreens.h"

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/heroes/HeroDetailsWindow.h"
#include "game/presentation/screens/heroes/HeroLevelsWindow.h"
#include "game/presentation/screens/heroes/HeroListWindow.h"

namespace Presentation::Screens
{

void RegisterHeroScreens(Engine::UI::Widget& windows)
{
    // The list and its popup are built when first shown.
    auto& list = HeroListWindow::Build(windows, WindowMaker<HeroListWindow>::PutOff());
    auto& details = HeroDetailsWindow::Build(windows, WindowMaker<HeroDetailsWindow>::PutOff());
    auto& levels = HeroLevelsWindow::Build(windows);
    WindowManager* manager = WindowManager::Instance();
    // The list is typed as Window* so that three different window classes can share one loop; they
    // are registered even though two have their widgets put off.
    for (Window* window : std::initializer_list<Window*>{&list, &details, &levels})
    {
        manager->Register(*window);
    }
}

} // namespace Presentation::Screens
