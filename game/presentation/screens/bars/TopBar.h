#pragma once

#include "engine/ui/Widget.h"
#include "game/presentation/core/CurrencyBar.h"

namespace Presentation::Screens::TopBar
{

// The canvas order of the bar: above the bottom layer's screens, below every popup and the dim.
inline constexpr int sortingOrder = 900;

// Builds the currency bar across the top of the menus under the screens' root: three amounts on
// one button that leads to the shop. It hides while a window raising `TopBar` is shown.
Generic::CurrencyBar& Build(Engine::UI::Widget& windows);

} // namespace Presentation::Screens::TopBar
