#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/presentation/core/WindowType.h"

namespace Presentation::Generic
{

// A tab of the main screens: opens its window (unless the window manager is busy) and shows
// whether its screen is the current one.
class HubButton : public Engine::Component
{
public:
    WindowType parameter = WindowType::None;
    Engine::Ref<Engine::Node> activeGroup;
    Engine::Ref<Engine::Node> inactiveGroup;

    // The press handler.
    void Action();
    // Marks the tab as current (true) or not.
    void Set(bool state);

protected:
    void Start() override;
};

} // namespace Presentation::Generic
