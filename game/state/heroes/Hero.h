#pragma once

#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ItemStack.h"
#include "game/state/heroes/HeroState.h"

#include <cstddef>
#include <string>
#include <vector>

namespace State
{

// The player's view of one hero: its saved level joined with the content rows of its current and
// next level. A missing row answers 0 for its values and an empty cost list.
class Hero
{
public:
    using ParsedHero = Content::ContentHeroes::ParsedHero;
    using ParsedHeroLevel = Content::ContentHeroes::ParsedHeroLevel;

    // Joins entry `index` of the saved roster with the hero's content row.
    Hero(const ParsedHero& content, HeroState& roster, size_t index);

    // The hero's content row.
    const ParsedHero* content;

    // The battle's current and predicted values (written by the battle rules).
    int healthCurrent = 0;
    int healthNext = 0;
    int staminaCurrent = 0;
    int staminaNext = 0;

    // The saved entry.
    HeroState::Hero& Saved() const { return roster->heroes[index]; }
    // The level row of the saved level, or none.
    const ParsedHeroLevel* ContentLevel() const { return contentLevel; }
    // The level row of the next level, or none at the last level.
    const ParsedHeroLevel* ContentUnlock() const { return contentUnlock; }

    // The id, also the shard item id.
    const std::string& Id() const { return Saved().id; }
    // The saved level; 0 while locked.
    int Level() const { return Saved().level; }
    // Whether a next level exists.
    bool CanUpgrade() const { return contentUnlock != nullptr; }
    // The price of the next level (empty when there is none).
    const std::vector<Content::Common::ItemStack>& Costs() const;

    // Values of the current level row (0 without one).
    int HealthMax() const { return contentLevel ? contentLevel->health : 0; }
    int StaminaMax() const { return contentLevel ? contentLevel->stamina : 0; }
    int PassivePower() const { return contentLevel ? contentLevel->passivePower : 0; }
    // Values to show: the current level row, or the next one while there is none (a locked hero).
    int HealthMaxDisplay() const { return DisplayRow() ? DisplayRow()->health : 0; }
    int StaminaMaxDisplay() const { return DisplayRow() ? DisplayRow()->stamina : 0; }
    int PassivePowerDisplay() const { return DisplayRow() ? DisplayRow()->passivePower : 0; }
    // Values of the next level row (0 without one).
    int UpgradeHealthMax() const { return contentUnlock ? contentUnlock->health : 0; }
    int UpgradeStaminaMax() const { return contentUnlock ? contentUnlock->stamina : 0; }
    int UpgradePassivePower() const { return contentUnlock ? contentUnlock->passivePower : 0; }

    // Raises the level by one and finds the two rows again.
    void UpgradeLevel();
    // Locks the hero again (level 0); queues no save.
    void DebugReset();
    // Finds the rows of the saved level and the next one (by their level, not their position).
    void RefreshLevels();

private:
    const ParsedHeroLevel* DisplayRow() const { return contentLevel ? contentLevel : contentUnlock; }

    HeroState* roster;
    size_t index;
    const ParsedHeroLevel* contentLevel = nullptr;
    const ParsedHeroLevel* contentUnlock = nullptr;
};

} // namespace State
