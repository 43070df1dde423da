#pragma once

#include "engine/scene/Component.h"

namespace Presentation::Generic
{

// Turns the element about the screen axis by `speed` degrees per second, in each late update.
class SimpleRotation : public Engine::Component
{
public:
    int speed = -250;

protected:
    void LateUpdate() override;
};

} // namespace Presentation::Generic
