/*
 * Shows an enemy kind's head sprite and keeps its press action; each Set replaces both, so a
 * reused entry drops its earlier action.
 */
#include "game/presentation/screens/stages/EnemyDisplay.h"

#include "game/presentation/screens/popups/ScreenKit.h"

namespace Presentation::Screens
{

void EnemyDisplay::Set(const std::string& id, std::function<void()> action)
{
    enemyId = id;
    Kit::ShowSprite(icon.Get(), "icon_enemy_head_" + id);
    pressedAction = std::move(action);
}

void EnemyDisplay::ActionPressed()
{
    if (pressedAction)
    {
        pressedAction();
    }
}

} // namespace Presentation::Screens
