#pragma once

#include "game/battle/Attack.h"
#include "game/battle/BattleTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace State
{

// One of an enemy's two attacks and its countdown.
class EnemyAttack
{
public:
    EnemyAttack() = default;
    EnemyAttack(const ParsedEnemyAttack& content, bool ranged)
        : content(&content), ranged(ranged), waitCurrent(content.wait)
    {
    }

    // The content row.
    const ParsedEnemyAttack* content = nullptr;
    // The ranged attack (else melee).
    bool ranged = false;
    // Turns until it strikes; 0 = it strikes at the end of the pending turn.
    int32_t waitCurrent = 0;

    // Turns between strikes.
    int32_t WaitMax() const { return content->wait; }
    // The debuff it lays ("" for none).
    const std::string& DebuffId() const { return content->debuffId; }
    // The debuff's power.
    int32_t DebuffPower() const { return content->debuffPower; }
    // Damage to the hero; the hero sir_gawl takes (100 - passive) * damage / 100, rounded down.
    int32_t Damage(std::string_view heroId, int32_t passivePower) const;
};

// An enemy standing in a slot of the arena.
class Enemy
{
public:
    Enemy(const ParsedEnemy& content, BlockColor color)
        : content(&content), color(color), healthCurrent(content.health), healthNext(content.health),
          melee(content.melee, false), ranged(content.ranged, true)
    {
    }
    // nextAttack points into the enemy itself, so an enemy never moves in memory.
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    // The enemy kind.
    const ParsedEnemy* content;
    // The lane of its slot (set by the preview).
    int32_t col = 0;
    // It entered, or moved from a ranged into a melee lane, since the enemies last acted.
    bool moved = false;
    // Its colour.
    BlockColor color;
    int32_t healthCurrent;
    int32_t healthNext;
    // The segment that hits it in the preview, or none.
    std::shared_ptr<const Attack> attack;
    EnemyAttack melee;
    // The attack it will use at the end of the pending turn, or none.
    EnemyAttack* nextAttack = nullptr;
    EnemyAttack ranged;

    // The kind's health.
    int32_t HealthMax() const { return content->health; }
    // The kind's id.
    const std::string& Id() const { return content->id; }
};

// A main objective: kills of one enemy kind and colour.
class Objective
{
public:
    explicit Objective(const ParsedObjective& content) : remaining(content.amount), content(&content) {}

    // Kills still needed.
    int32_t remaining;
    const ParsedObjective* content;

    const std::string& Id() const { return content->id; }
    BlockColor Color() const { return content->color; }
};

} // namespace State
