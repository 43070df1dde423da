/*
 * Computes an enemy attack's damage to the hero, lowered by the passive of one particular hero.
 */
#include "game/battle/Enemy.h"

#include <cmath>

namespace State
{

int32_t EnemyAttack::Damage(std::string_view heroId, int32_t passivePower) const
{
    if (heroId != BattleIds::Gawl)
    {
        return content->damage;
    }
    // Single precision, like every hero passive.
    const float share = 1.0f - static_cast<float>(passivePower) / 100.0f;
    // Damage 10 with passive power 25 gives 7.5, so 7.
    return static_cast<int32_t>(std::floor(share * static_cast<float>(content->damage)));
}

} // namespace State
