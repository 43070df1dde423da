#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Presentation::Generic
{

// Shows one of two groups by the value of the toggle on its object.
class ToggleTransitionExtraGroups : public Engine::Component
{
public:
    Engine::Ref<Engine::Node> groupOn;
    Engine::Ref<Engine::Node> groupOff;

    // Shows groupOn for true and groupOff for false.
    void Apply(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t listener = 0;
};

} // namespace Presentation::Generic
