/*
 * Forwards won stages and save requests to their managers. While a manager has no instance, the
 * request is dropped without any notice.
 */
#include "game/battle/GameBattleHooks.h"

#include "game/state/core/SaveManager.h"
#include "game/state/stages/StageManager.h"

namespace State
{

void GameBattleHooks::CompleteStage(Stage& stage, bool sideVictory)
{
    if (StageManager* stages = StageManager::Instance())
    {
        stages->CompleteStage(stage, sideVictory);
    }
}

void GameBattleHooks::EnqueueSave()
{
    if (SaveManager* save = SaveManager::Instance())
    {
        save->EnqueueSave();
    }
}

} // namespace State
