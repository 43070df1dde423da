#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/IPooledListElement.h"

namespace Presentation::Screens
{

// A line drawn between two consecutive nodes of a map page.
class StageListLine : public Engine::Component, public IPooledListElement
{
public:
    // Does nothing: the geometry comes from LinkTo.
    void Refresh() override {}
    // Places the line between two nodes (their positions in the page): at their midpoint, as long as
    // the distance between them and turned along the direction from start to end.
    void LinkTo(const Engine::UI::Widget& start, const Engine::UI::Widget& end);
};

} // namespace Presentation::Screens
