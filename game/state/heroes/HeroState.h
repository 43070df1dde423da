#pragma once

#include "game/foundation/RecordFields.h"

#include <string>
#include <vector>

namespace State
{

// The saved hero roster: one entry per hero ever seen, in content order.
struct HeroState
{
    // One hero's saved progress.
    struct Hero
    {
        // The hero's content id, also the id of its shard item.
        std::string id;
        // Its level; 0 while locked.
        int level = 0;

        RC_RECORD(Hero, id, level)
    };

    // One entry per hero, in content order.
    std::vector<Hero> heroes;

    RC_RECORD(HeroState, heroes)
};

} // namespace State
