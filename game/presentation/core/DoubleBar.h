#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace Presentation::Generic
{

// A bar with a current and a predicted value (health, stamina, mana): the normal part shows the
// smaller of the two, the change part the larger, and a tooltip shows the difference.
class DoubleBar : public Engine::Component
{
public:
    Engine::Ref<Engine::UI::Widget> barNormal;
    Engine::Ref<Engine::UI::Widget> barChange;
    Engine::Ref<Engine::UI::Widget> barFull;
    Engine::Ref<Engine::UI::Widget> tooltip;
    Engine::Ref<Engine::UI::Label> labelChange;
    bool horizontal = true;
    bool vertical = false;

    // Sizes both parts against `max` and shows the difference next − current when they differ.
    void Set(int current, int next, int max);
};

} // namespace Presentation::Generic
