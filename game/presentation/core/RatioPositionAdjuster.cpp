/*
 * Sets the widget's vertical position once at start from the screen ratio.
 */
#include "game/presentation/core/RatioPositionAdjuster.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace Presentation
{

void RatioPositionAdjuster::Start()
{
    if (Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Current())
    {
        Apply(ui->GetScreen().Ratio());
    }
}

void RatioPositionAdjuster::Apply(float ratio)
{
    auto* widget = GetNode().GetComponent<Engine::UI::Widget>();
    if (widget == nullptr)
    {
        return;
    }
    // Searching backwards meets the highest threshold first: with 1.5 and 2.0, a ratio of 1.8
    // takes the 1.5 entry. If none is exceeded, the position stays.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
    {
        if (ratio > it->ratioThreshold)
        {
            widget->anchoredPosition.y = it->position;
            return;
        }
    }
}

} // namespace Presentation
