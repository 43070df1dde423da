/*
 * Creates the three weapon windows and hands them to the window manager. The list and the details
 * popup are put off until first shown, while the level table is built at once.
 */
#include "game/presentation/screens/weapons/WeaponScreens.h"

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/weapons/WeaponDetailsWindow.h"
#include "game/presentation/screens/weapons/WeaponLevelsWindow.h"
#include "game/presentation/screens/weapons/WeaponListWindow.h"

namespace Presentation::Screens
{

// The weapon content must be loaded before this call, as the tab colours are read here and not on
// first showing.
void RegisterWeaponScreens(Engine::UI::Widget& windows)
{
    // The list and its popup are built when first shown.
    auto& list = WeaponListWindow::Build(windows, WeaponListWindow::WeaponColors(),
                                         WindowMaker<WeaponListWindow>::PutOff());
    auto& details = WeaponDetailsWindow::Build(windows, WindowMaker<WeaponDetailsWindow>::PutOff());
    auto& levels = WeaponLevelsWindow::Build(windows);
    WindowManager* manager = WindowManager::Instance();
    // The element type is spelled out because the three pointers have different classes and share
    // only the Window base.
    for (Window* window : std::initializer_list<Window*>{&list, &details, &levels})
    {
        manager->Register(*window);
    }
}

} // namespace Presentation::Screens
