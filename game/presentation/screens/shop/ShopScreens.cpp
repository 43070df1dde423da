/*
 * Builds the shop's windows under one shared parent widget and registers each with the window
 * manager.
 */
#include "game/presentation/screens/shop/ShopScreens.h"

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/shop/ChestRewardWindow.h"
#include "game/presentation/screens/shop/OfferPopups.h"
#include "game/presentation/screens/shop/ShopWindow.h"

namespace Presentation::Shop
{

void RegisterShopScreens(Engine::UI::Widget& windows)
{
    // Used without a null check, so the window manager must exist before this call.
    auto* manager = WindowManager::Instance();
    // The shop is built when first shown.
    manager->Register(ShopWindow::Build(windows, WindowMaker<ShopWindow>::PutOff()));
    // This and the two popups below take no put-off maker.
    manager->Register(ChestRewardWindow::Build(windows));
    manager->Register(HotOfferWindow::Build(windows));
    manager->Register(SpecialOfferWindow::Build(windows));
}

} // namespace Presentation::Shop
