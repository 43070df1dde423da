#pragma once

#include "game/foundation/RecordFields.h"

#include <string>
#include <vector>

namespace State
{

// The saved weapon roster: one entry per weapon ever seen, in content order.
struct WeaponState
{
    // One weapon's saved progress.
    struct Weapon
    {
        // The weapon's content id, also the id of its shard item.
        std::string id;
        // Its level; 0 while locked.
        int level = 0;

        RC_RECORD(Weapon, id, level)
    };

    // One entry per weapon, in content order.
    std::vector<Weapon> weapons;

    RC_RECORD(WeaponState, weapons)
};

} // namespace State
