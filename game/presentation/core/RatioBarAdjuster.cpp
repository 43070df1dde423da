/*
 * Covers the strips between the screen's edges and the area from RatioSafeArea::GetArea with two
 * bars, sized once at start.
 */
#include "game/presentation/core/RatioBarAdjuster.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/core/SafeArea.h"

namespace Presentation::Generic
{

void RatioBarAdjuster::Start()
{
    if (Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Current())
    {
        Apply(ui->GetScreen().Size());
    }
}

void RatioBarAdjuster::Apply(Engine::Render::Vec2 screen)
{
    const Engine::Render::Rect area = RatioSafeArea::GetArea(screen);
    const float bottom = area.y;
    const float top = area.y + area.h;
    auto* own = GetNode().GetComponent<Engine::UI::Widget>();
    // The strips are in screen pixels but sizeDelta is in local units, hence the division by
    // scale. On a 1000 by 2400 screen the area's top is 2275, so at scale 0.5 the 125 pixels
    // become 250 units plus the offset.
    float scale = own != nullptr ? own->LocalToWorld().ScaleX() : 1.0f;
    if (scale <= 0)
    {
        scale = 1;
    }
    if (Engine::UI::Widget* bar = topBar.Get())
    {
        bar->SetActive(top < screen.y);
        bar->sizeDelta.y = (screen.y - top) / scale + topBarOffset;
        bar->anchoredPosition = {0, -topBarOffset};
    }
    if (Engine::UI::Widget* bar = bottomBar.Get())
    {
        bar->SetActive(bottom > 0);
        bar->sizeDelta.y = bottom / scale + bottomBarOffset;
        bar->anchoredPosition = {0, bottomBarOffset};
    }
}

} // namespace Presentation::Generic
