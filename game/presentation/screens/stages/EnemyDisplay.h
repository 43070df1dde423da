#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/presentation/core/IPooledListElement.h"

#include <functional>
#include <string>

namespace Presentation::Screens
{

// An enemy kind's head in the stage popup; a press opens the enemy popup.
class EnemyDisplay : public Engine::Component, public IPooledListElement
{
public:
    Engine::Ref<Engine::UI::Image> icon;
    // Run when pressed; may be empty.
    std::function<void()> pressedAction;
    // The kind shown.
    std::string enemyId;

    // Shows "icon_enemy_head_" + id and keeps the action.
    void Set(const std::string& id, std::function<void()> action);
    // The press handler: runs the kept action when there is one.
    void ActionPressed();
    // Does nothing.
    void Refresh() override {}
};

} // namespace Presentation::Screens
