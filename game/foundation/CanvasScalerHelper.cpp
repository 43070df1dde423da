/*
 * Sets a canvas's match weight from the screen's ratio through a piecewise linear curve. Awake and
 * the adjustment without arguments both end in the overload that takes a screen, which leaves the
 * canvas alone unless it scales with the screen.
 */
#include "game/foundation/CanvasScalerHelper.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace Utility::General
{

float RatioCurve::Evaluate(float x) const
{
    if (keys.empty())
    {
        return 0;
    }
    if (x <= keys.front().first)
    {
        return keys.front().second;
    }
    for (size_t i = 1; i < keys.size(); ++i)
    {
        const auto& [x1, y1] = keys[i];
        if (x <= x1)
        {
            const auto& [x0, y0] = keys[i - 1];
            float span = x1 - x0;
            // The earlier tests leave x above x0 and at most x1. Between keys (1, 0) and (2, 1), x
            // = 1.5 gives 0 + 1 * 0.5 / 1 = 0.5.
            return span > 0 ? y0 + (y1 - y0) * (x - x0) / span : y1;
        }
    }
    return keys.back().second;
}

void CanvasScalerHelper::Awake()
{
    AdjustRatioMatch();
}

void CanvasScalerHelper::AdjustRatioMatch()
{
    if (auto* ui = Engine::UI::UiSystem::Current())
    {
        AdjustRatioMatch(ui->GetScreen());
    }
}

void CanvasScalerHelper::AdjustRatioMatch(const Engine::UI::Screen& screen)
{
    auto* widget = GetNode().GetComponent<Engine::UI::Widget>();
    auto* canvas = widget != nullptr ? widget->Canvas() : nullptr;
    // Only a scaler that matches width or height has a weight to choose.
    if (canvas == nullptr || !canvas->scaleWithScreen)
    {
        return;
    }
    screenRatio = screen.Ratio();
    canvas->matchWidthOrHeight = ratioMatchCurve.Evaluate(screenRatio);
}

} // namespace Utility::General
