#pragma once

#include "game/battle/Attack.h"
#include "game/battle/Block.h"
#include "game/battle/Cell.h"
#include "game/battle/LogAction.h"

#include <string>

namespace Presentation::Battle
{

// What the action-log player drives on the battle screen. Each Play operation starts an animation
// and answers its length in seconds.
class ActionLogView
{
public:
    virtual ~ActionLogView() = default;
    // Locks or unlocks the grid, the fight button and the weapon buttons.
    virtual void SetReplayLock(bool locked) = 0;
    // Hides the chain drawing of every cell view.
    virtual void EmptyChains() = 0;
    // Whether the screen still holds its enemy slots (a closed screen stops the replay).
    virtual bool HasEnemySlots() const = 0;
    // The hero's attack with a segment; its cells play their use effect.
    virtual float PlayHeroAttack(const State::Attack& attack) = 0;
    // The hero's damage animation; the health bar shows (health, next).
    virtual float PlayHeroDamage(int health, int next) = 0;
    // The health bar shows (health, next).
    virtual void SetHealth(int health, int next) = 0;
    // The stamina bar shows (from, to).
    virtual void SetStamina(int from, int to) = 0;
    // Enemy slot animations.
    virtual float PlayEnemySpawn(int index) = 0;
    virtual float PlayEnemyMove(int from, int to) = 0;
    virtual float PlayEnemyAttack(int index) = 0;
    virtual float PlayEnemyDamage(int index, int from, int to, int effectiveness) = 0;
    virtual float PlayEnemyDeath(int index) = 0;
    // Redraws the next action of an enemy slot.
    virtual void RefreshEnemyAction(int index) = 0;
    // Opens a window without an open record.
    virtual void OpenWindow(State::WindowType type) = 0;
    // A block drops into a cell from rows above (the cell's own block when none is given).
    virtual float PlayCellMove(State::CellPos cell, const State::BlockPtr& block, int rows) = 0;
    // Redraws one cell view.
    virtual void RefreshCell(State::CellPos cell) = 0;
    // Redraws one weapon button.
    virtual void RefreshWeapon(int index) = 0;
    // Plays a sound after a delay in seconds (0: at once).
    virtual void PlaySound(const std::string& id, double delay) = 0;
    // The replay ended: unlock and redraw from the current state.
    virtual void ReplayFinished() = 0;
};

} // namespace Presentation::Battle
