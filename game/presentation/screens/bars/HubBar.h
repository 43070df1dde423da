#pragma once

#include "engine/ui/Widget.h"
#include "game/presentation/core/HubButton.h"
#include "game/presentation/core/SimpleHideable.h"
#include "game/presentation/core/WindowType.h"

#include <map>

namespace Presentation::Screens::HubBar
{

// The canvas order of the bar: above the bottom layer's screens, below every popup and the dim.
inline constexpr int sortingOrder = 900;
// The bar's height in reference units; the hub screens keep it free.
inline constexpr float height = 180;

// The bar and its tabs by the window each opens.
struct Built
{
    SimpleHideable* bar = nullptr;
    std::map<WindowType, Generic::HubButton*> buttons;
};

// Builds the hub bar across the bottom of the menus under the screens' root: one tab for each main
// screen the window manager has registered (map, heroes, weapons, shop), in that order. It hides
// while a window raising `BottomBar` is shown.
Built Build(Engine::UI::Widget& windows);

} // namespace Presentation::Screens::HubBar
