#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"

namespace Presentation::Generic
{

// Shows or hides a target inside a parent, growing or shrinking the parent by the target's height.
class ExtenderLayout : public Engine::Component
{
public:
    Engine::Ref<Engine::UI::Widget> parent;
    Engine::Ref<Engine::UI::Widget> target;

    // Shows (true) or hides the target; nothing when it is already so.
    void SetTargetActive(bool state);
};

} // namespace Presentation::Generic
