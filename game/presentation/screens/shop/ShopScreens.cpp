/*
 * Builds the chest reward popup before registering it with the window manager, whose instance must
 * already exist by then.
 */
#include "game/presentation/screens/shop/ShopScreens.h"

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/shop/ChestRewardWindow.h"

namespace Presentation::Shop
{

void RegisterShopScreens(Engine::UI::Widget& windows)
{
    auto& chest = ChestRewardWindow::Build(windows);
    WindowManager::Instance()->Register(chest);
}

} // namespace Presentation::Shop
