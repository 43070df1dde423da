#pragma once

#include "engine/ui/Widget.h"

namespace Presentation
{

// A graphic that draws nothing but still takes pointer hits: an invisible touch area.
class EmptyGraphic : public Engine::UI::Widget
{
public:
    explicit EmptyGraphic(std::string name = "EmptyGraphic") : Widget(std::move(name)) { raycastTarget = true; }
    // Draws nothing.
    void OnPopulate(Engine::UI::DrawContext&) override {}
};

} // namespace Presentation
