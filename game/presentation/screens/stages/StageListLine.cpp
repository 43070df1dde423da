/*
 * Derives a line's centre, length and angle from two nodes' anchored positions, leaving its
 * thickness as the template set it.
 */
#include "game/presentation/screens/stages/StageListLine.h"

#include <cmath>
#include <numbers>

namespace Presentation::Screens
{

void StageListLine::LinkTo(const Engine::UI::Widget& start, const Engine::UI::Widget& end)
{
    auto* line = GetNode().GetComponent<Engine::UI::Widget>();
    if (line == nullptr)
    {
        return;
    }
    const Engine::UI::Vec2 a = start.anchoredPosition;
    const Engine::UI::Vec2 b = end.anchoredPosition;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    line->anchoredPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Nodes at {-250, -467} and {20, -454} give a length of about 270.3 and a turn of about 2.8
    // degrees.
    line->sizeDelta = {std::sqrt(dx * dx + dy * dy), line->sizeDelta.y};
    // atan2 keeps a vertical pair (dx = 0) well defined.
    line->rotation = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace Presentation::Screens
