/*
 * Adds speed times the frame's duration to the widget's rotation, so the turn rate does not depend
 * on the frame rate; -250 over 0.02 s adds -5 degrees.
 */
#include "game/presentation/core/SimpleRotation.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace Presentation::Generic
{

void SimpleRotation::LateUpdate()
{
    if (auto* widget = GetNode().GetComponent<Engine::UI::Widget>())
    {
        widget->rotation += static_cast<float>(Engine::Time::Current().DeltaTime()) * static_cast<float>(speed);
    }
}

} // namespace Presentation::Generic
