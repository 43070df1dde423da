/*
 * Creates the hero windows under the given root and then registers each one with the window
 * manager, whose instance must already exist when this runs; Build leaves the list inactive, so
 * registering it does not show it.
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
    auto& list = HeroListWindow::Build(windows);
    auto& details = HeroDetailsWindow::Build(windows);
    auto& levels = HeroLevelsWindow::Build(windows);
    WindowManager* manager = WindowManager::Instance();
    for (Window* window : std::initializer_list<Window*>{&list, &details, &levels})
    {
        manager->Register(*window);
    }
}

} // namespace Presentation::Screens
