#pragma once

#include "engine/ui/Widget.h"

namespace Presentation::Shop
{

// Builds the shop's windows under the windows' root of the main scene and registers them with the
// window manager: the shop, the chest reward popup and the offer popups. It also tells the item displays
// which ids are the player's weapons and heroes.
void RegisterShopScreens(Engine::UI::Widget& windows);

} // namespace Presentation::Shop
