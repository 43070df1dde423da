#pragma once

#include "game/battle/Attack.h"
#include "game/battle/Block.h"
#include "game/battle/Cell.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace State
{

// Base of the records that describe a resolved battle step, in the order it happened. A record
// never changes after it is written; it names cells by position and keeps blocks and segments
// alive, so it stays readable after the chain is cleared or the block replaced.
struct LogAction
{
    virtual ~LogAction() = default;
};

using LogPtr = std::shared_ptr<const LogAction>;
using ActionLog = std::vector<LogPtr>;

// Closes a group: everything since the previous flush is shown before the replay goes on.
struct LogFlush final : LogAction
{
};

// The hero strikes with this chain segment.
struct LogHeroAttack final : LogAction
{
    explicit LogHeroAttack(std::shared_ptr<const Attack> attack) : attack(std::move(attack)) {}
    std::shared_ptr<const Attack> attack;
};

// An enemy's hit left the hero at health; next is the predicted health.
struct LogHeroDamage final : LogAction
{
    LogHeroDamage(int32_t health, int32_t next) : health(health), next(next) {}
    int32_t health;
    int32_t next;
};

// A heal raised the hero to health; next is the predicted health.
struct LogHeroHeal final : LogAction
{
    LogHeroHeal(int32_t health, int32_t next) : health(health), next(next) {}
    int32_t health;
    int32_t next;
};

// The hero's stamina goes from one value to another (equal values set it).
struct LogHeroStamina final : LogAction
{
    LogHeroStamina(int32_t from, int32_t to) : from(from), to(to) {}
    int32_t from;
    int32_t to;
};

// The weapon in a slot has new mana; full when it reaches the maximum.
struct LogWeaponMana final : LogAction
{
    LogWeaponMana(int32_t index, bool full) : full(full), index(index) {}
    bool full;
    int32_t index;
};

// An enemy from the queue entered a slot.
struct LogEnemySpawn final : LogAction
{
    explicit LogEnemySpawn(int32_t index) : index(index) {}
    int32_t index;
};

// The enemy of one slot moved forward to another.
struct LogEnemyMove final : LogAction
{
    LogEnemyMove(int32_t from, int32_t to) : from(from), to(to) {}
    int32_t from;
    int32_t to;
};

// The enemy in a slot strikes.
struct LogEnemyAttack final : LogAction
{
    explicit LogEnemyAttack(int32_t index) : index(index) {}
    int32_t index;
};

// The enemy in a slot waits this turn.
struct LogEnemyWait final : LogAction
{
    explicit LogEnemyWait(int32_t index) : index(index) {}
    int32_t index;
};

// The enemy in a slot went from one health to another; effectiveness is +1 strong, 0, -1 weak.
struct LogEnemyDamage final : LogAction
{
    LogEnemyDamage(int32_t index, int32_t from, int32_t to, int32_t effectiveness)
        : effectiveness(effectiveness), from(from), index(index), to(to)
    {
    }
    int32_t effectiveness;
    int32_t from;
    int32_t index;
    int32_t to;
};

// The enemy in a slot died and left its slot.
struct LogEnemyDeath final : LogAction
{
    explicit LogEnemyDeath(int32_t index) : index(index) {}
    int32_t index;
};

// After the replay, open this window (the summary or the revive window).
struct LogWindow final : LogAction
{
    explicit LogWindow(WindowType windowType) : windowType(windowType) {}
    WindowType windowType;
};

// A block drops into the cell from rows above; without a block the cell's own new block drops in.
struct LogCellMove final : LogAction
{
    LogCellMove(CellPos cell, BlockPtr block, int32_t rows) : block(std::move(block)), cell(cell), rows(rows) {}
    BlockPtr block;
    CellPos cell;
    int32_t rows;
};

// The cell received a debuff block.
struct LogCellDebuff final : LogAction
{
    explicit LogCellDebuff(CellPos cell) : cell(cell) {}
    CellPos cell;
};

} // namespace State
