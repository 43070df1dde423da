/*
 * Before each layout, turns the safe area into anchor fractions of the frame, which the ordinary
 * anchor arithmetic then stretches the panel over.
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
    // The safe area as fractions of the frame the root canvases cover.
    const Rect frame = screen.Frame();
    // Cutting to the frame keeps the fractions within the canvas: 100 pixels lost below a
    // 1000-pixel frame give anchorMin.y = 0.1.
    const Rect area = Rect::Intersect(screen.SafeArea(), frame);
    const Vec2 min{(area.x - frame.x) / frame.w, (area.y - frame.y) / frame.h};
    const Vec2 max{(area.XMax() - frame.x) / frame.w, (area.YMax() - frame.y) / frame.h};
    anchorMin = min;
    anchorMax = max;
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

} // namespace Engine::UI
