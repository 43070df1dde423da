#pragma once

#include "game/battle/ResourceBattleHooks.h"

namespace State
{

// The hooks of the game's own arena: grid templates from the resources, stage rewards through the
// stage manager and saves through the save service. Sound, windows and the tutorial stay silent
// (the tutorial counts as finished) until those services exist.
class GameBattleHooks : public ResourceBattleHooks
{
public:
    void CompleteStage(Stage& stage, bool sideVictory) override;
    void EnqueueSave() override;
};

} // namespace State
