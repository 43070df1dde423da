/*
 * Before each layout, turns the screen's safe area into anchor fractions; outside a UI system the
 * panel keeps its full stretch.
 */
#include "engine/ui/SafeAreaPanel.h"

#include "engine/ui/UiSystem.h"

namespace Engine::UI
{

SafeAreaPanel::SafeAreaPanel(std::string name) : Widget(std::move(name))
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
}

void SafeAreaPanel::OnBeforeLayout()
{
    UiSystem* sys = System();
    if (!sys)
        return;
    const Screen& screen = sys->GetScreen();
    const Rect area = screen.SafeArea();
    // On a 540 by 960 screen with 60 pixels lost at the top, the upper anchor becomes 900 / 960 =
    // 0.9375.
    const Vec2 min{area.x / screen.Width(), area.y / screen.Height()};
    const Vec2 max{area.XMax() / screen.Width(), area.YMax() / screen.Height()};
    anchorMin = min;
    anchorMax = max;
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

} // namespace Engine::UI
