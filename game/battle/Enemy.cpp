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
    // In whole numbers: a share in floating point lands just below an exact result (60 % off 10 would
    // give 3, not 4). Wide enough that no product overflows; rounded down also below zero.
    const int64_t product = static_cast<int64_t>(100 - static_cast<int64_t>(passivePower)) * content->damage;
    int64_t taken = product / 100;
    if (product % 100 != 0 && product < 0)
    {
        --taken;
    }
    return static_cast<int32_t>(taken);
}

} // namespace State
