/*
 * Advances a phase in each late update and turns it into a uniform scale.
 */
#include "game/presentation/core/SimplePulse.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include <numbers>

namespace Presentation::Generic
{

void SimplePulse::LateUpdate()
{
    const float dt = static_cast<float>(Engine::Time::Current().DeltaTime());
    // sin(2 * acc) repeats every pi, so wrapping there causes no jump in the scale and keeps acc
    // small.
    acc = std::fmod(acc + dt * static_cast<float>(speed), std::numbers::pi_v<float>);
    if (auto* widget = GetNode().GetComponent<Engine::UI::Widget>())
    {
        // The exponent runs over -1..1, so a magnitude of 1.3 gives about 0.77 to 1.3.
        const float s = std::pow(magnitude, std::sin(2 * acc));
        widget->scale = {s, s};
    }
}

} // namespace Presentation::Generic
