#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"

namespace Presentation::Generic
{

// A bar filled by one value against a maximum.
class SingleBar : public Engine::Component
{
public:
    Engine::Ref<Engine::UI::Widget> barFill;
    Engine::Ref<Engine::UI::Widget> barFull;
    bool horizontal = true;
    bool vertical = false;

    // Sizes the fill to clamp(current ÷ max, 0, 1) of the full bar.
    void Set(int current, int max);
};

} // namespace Presentation::Generic
