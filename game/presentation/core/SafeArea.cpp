/*
 * Turns a pixel area into widget anchors, as fractions of the screen. Awake asks the virtual Area
 * for the rectangle and passes it to Fit, so a subclass changes the area without touching the
 * fitting.
 */
#include "game/presentation/core/SafeArea.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace Presentation
{

void SafeArea::Awake()
{
    Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Current();
    if (ui == nullptr)
    {
        return;
    }
    Engine::Render::Vec2 screen = ui->GetScreen().Size();
    Fit(Area(screen), screen);
}

Engine::Render::Rect SafeArea::Area(Engine::Render::Vec2) const
{
    Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Current();
    return ui != nullptr ? ui->GetScreen().SafeArea() : Engine::Render::Rect{};
}

void SafeArea::Fit(const Engine::Render::Rect& area, Engine::Render::Vec2 screen)
{
    auto* widget = GetNode().GetComponent<Engine::UI::Widget>();
    if (widget == nullptr || screen.x <= 0 || screen.y <= 0)
    {
        return;
    }
    // The original anchors are stored on the first fit only; later fits soften from them, so
    // repeated calls do not drift.
    if (!remembered)
    {
        minAnchorOrigin = widget->anchorMin;
        maxAnchorOrigin = widget->anchorMax;
        remembered = true;
    }
    const float s = std::clamp(adjustStrength, 0.0f, 1.0f);
    // With origin 1, raw 0.9 and strength 0.7 the edge lands at 0.93. A switched-off edge takes
    // the raw value, not the origin.
    auto soften = [s](bool on, float origin, float raw) { return on ? origin + (raw - origin) * s : raw; };
    const float top = soften(adjustTop, maxAnchorOrigin.y, (area.y + area.h) / screen.y);
    const float bottom = soften(adjustBot, minAnchorOrigin.y, area.y / screen.y);
    const float right = soften(adjustRight, maxAnchorOrigin.x, (area.x + area.w) / screen.x);
    const float left = soften(adjustLeft, minAnchorOrigin.x, area.x / screen.x);
    widget->anchorMin = {left, bottom};
    widget->anchorMax = {right, top};
}

Engine::Render::Rect RatioSafeArea::GetArea(Engine::Render::Vec2 screen)
{
    const float width = screen.x;
    const float height = screen.y;
    const float ratio = width > 0 ? height / width : 0;
    if (ratio < 1.9f)
    {
        return {0, 0, width, height};
    }
    const float t = std::clamp((ratio - 1.9f) / (2.4f - 1.9f), 0.0f, 1.0f);
    // Squaring t makes the cut grow gently: 1000 by 2150 gives t = 0.5 and a cut of 62.5, or 31.25
    // at each end.
    const float cut = t * t * width * 0.25f;
    return {0, cut / 2, width, height - cut};
}

} // namespace Presentation
