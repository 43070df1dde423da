#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace State
{
class Stage;
}

namespace Presentation::Screens
{

class StageListWindow;

// One stage node of the map: shows whether its stage is locked, open or done; a press opens the stage.
class StageListElement : public Engine::Component
{
public:
    Engine::Ref<Engine::Node> activeGroup;
    Engine::Ref<Engine::Node> doneGroup;
    Engine::Ref<Engine::Node> lockedGroup;
    // The owning map.
    StageListWindow* parent = nullptr;
    // The bound stage; null until bound.
    const State::Stage* stage = nullptr;

    // Binds the node to a stage of the map, then refreshes.
    void Init(StageListWindow* owner, const State::Stage* bound);
    // Shows the groups by the stage's state; nothing while unbound.
    void Refresh();
    // The node's press: the map's stage selection.
    void ActionSelected();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SubscriptionId subscription = 0;
};

} // namespace Presentation::Screens
