#pragma once

#include "engine/scene/Component.h"

namespace Presentation::Generic
{

// Pulses the element's scale between 1 / magnitude and magnitude, in each late update.
class SimplePulse : public Engine::Component
{
public:
    int speed = 20;
    float magnitude = 1.3f;

protected:
    void LateUpdate() override;

private:
    float acc = 0;
};

} // namespace Presentation::Generic
