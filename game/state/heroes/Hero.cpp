/*
 * Joins a saved hero level with its content rows; the cached row pointers must be refreshed after
 * each level change, as the methods here do.
 */
#include "game/state/heroes/Hero.h"

#include <limits>

namespace State
{

namespace
{

const Hero::ParsedHeroLevel* FindLevel(const Hero::ParsedHero& content, int level)
{
    for (const auto& row : content.levels)
    {
        if (row.level == level)
        {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

Hero::Hero(const ParsedHero& content, HeroState& roster, size_t index)
    : content(&content), roster(&roster), index(index)
{
    RefreshLevels();
}

const std::vector<Content::Common::ItemStack>& Hero::Costs() const
{
    // Gives the returned reference something that outlives the call when there is no next level.
    static const std::vector<Content::Common::ItemStack> none;
    return contentUnlock ? contentUnlock->costs : none;
}

void Hero::UpgradeLevel()
{
    auto& saved = Saved();
    saved.level += 1;
    RefreshLevels();
}

void Hero::DebugReset()
{
    Saved().level = 0;
    RefreshLevels();
}

void Hero::RefreshLevels()
{
    int level = Level();
    contentLevel = FindLevel(*content, level);
    // Guards level + 1 against integer overflow.
    contentUnlock = level == std::numeric_limits<int>::max() ? nullptr : FindLevel(*content, level + 1);
}

} // namespace State
