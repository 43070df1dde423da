#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Presentation::Battle
{

// The shared parts of the battle's end windows: a popup panel, titles, lines and buttons placed
// from the panel's top.
class EndWindowParts
{
public:
    // A centred popup panel of a size.
    static Engine::UI::Image& Panel(Engine::UI::Widget& root, float width, float height);
    // A title from a text id, `y` below the panel's top edge (negative).
    static Engine::UI::Label& Title(Engine::UI::Widget& panel, const std::string& textId, float size, float y);
    // An empty line of text.
    static Engine::UI::Label& Line(Engine::UI::Widget& panel, const std::string& name, float size, float y);
    // A button with a label.
    static Engine::UI::Button& ButtonAt(Engine::UI::Widget& panel, const std::string& name, const std::string& sprite,
                                        const std::string& text, Engine::Render::Vec2 at, Engine::Render::Vec2 size);
};

} // namespace Presentation::Battle
