/*
 * Gives the console's pages an integer text field and turns a widget's world rectangle, measured
 * from the bottom, into one measured from the top.
 */
#include "game/debug/DebugShortcuts.h"

#include "game/foundation/StringExtensions.h"

#include <cstdio>
#include <imgui.h>

namespace Debugs
{

int DebugShortcuts::Input(int value)
{
    std::string text = std::to_string(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    ImGui::InputText("##input", buffer, sizeof buffer);
    return Utility::Extensions::ToPrimitive<int>(buffer);
}

ScreenRect DebugShortcuts::RectTransformToScreenSpace(const Engine::UI::Widget& rect, float screenHeight)
{
    // World space has y pointing up from the screen's bottom edge.
    const auto size = rect.Size();
    const float width = size.x * rect.LocalToWorld().ScaleX();
    const float height = size.y * rect.LocalToWorld().ScaleY();
    const auto world = rect.WorldPosition();
    ScreenRect out;
    out.width = width;
    out.height = height;
    out.left = world.x - width * rect.pivot.x;
    // The bracket is the widget's top edge in world space: with height 200, pivot 0.5 and world y
    // 600 it is 700, so on a 1000 pixel screen top becomes 300.
    out.top = screenHeight - (height + world.y - height * rect.pivot.y);
    return out;
}

} // namespace Debugs
