/*
 * Builds one Hero per content row on top of the saved roster and handles paid upgrades. Build
 * appends a level 0 entry for each row the save lacks, while saved entries without a content row
 * stay in the save but get no Hero. UpgradeHero checks, takes the cost, raises the level, queues a
 * save and then raises the events. Heroes point into the content rows and the saved state, so both
 * must outlive them.
 */
#include "game/state/heroes/HeroManager.h"

#include "game/content/tables/ContentConstants.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"
#include "game/state/inventory/InventoryManager.h"

#include <algorithm>

namespace State
{

Engine::Event<> HeroManager::EventHeroesChanged;
Engine::Event<Hero&> HeroManager::EventHeroUnlocked;

void HeroManager::Init()
{
    const auto* table = Content::ContentHeroes::Instance();
    const auto* constants = Content::ContentConstants::Instance();
    static const std::vector<Content::ContentHeroes::ParsedHero> noHeroes;
    static const std::vector<std::string> noIds;
    Build(SaveManager::Instance()->state(), table ? table->data : noHeroes,
          constants ? constants->data.startingHeroes : noIds);
}

void HeroManager::Build(SaveState& save, const std::vector<Content::ContentHeroes::ParsedHero>& content,
                        const std::vector<std::string>& startingHeroes)
{
    if (!save.heroState)
    {
        save.heroState = std::make_shared<HeroState>();
    }
    state = save.heroState.get();
    // Pointers handed out by Find stop being valid here.
    heroes.clear();

    // Entries are found or appended first and the heroes made afterwards, so that no hero ever
    // sees the saved list grow under it.
    std::vector<size_t> entries;
    entries.reserve(content.size());
    for (const auto& row : content)
    {
        auto found = std::find_if(state->heroes.begin(), state->heroes.end(),
                                  [&](const HeroState::Hero& entry) { return entry.id == row.id; });
        // For a missing id this equals the list size, which is the index the appended entry gets.
        size_t index = static_cast<size_t>(found - state->heroes.begin());
        if (found == state->heroes.end())
        {
            state->heroes.push_back({row.id, 0});
        }
        auto& entry = state->heroes[index];
        if (std::find(startingHeroes.begin(), startingHeroes.end(), row.id) != startingHeroes.end())
        {
            // A saved level 0 becomes 1, while a saved 4 stays 4.
            entry.level = std::max(entry.level, 1);
        }
        entries.push_back(index);
    }
    heroes.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i)
    {
        heroes.emplace_back(content[i], *state, entries[i]);
    }
}

Hero* HeroManager::Find(const std::string& id)
{
    for (auto& hero : heroes)
    {
        if (hero.Id() == id)
        {
            return &hero;
        }
    }
    return nullptr;
}

bool HeroManager::CanUpgradeHero(const Hero& hero) const
{
    if (!hero.CanUpgrade())
    {
        return false;
    }
    return InventoryManager::Instance()->CanAfford(hero.Costs());
}

void HeroManager::UpgradeHero(Hero& hero)
{
    if (!CanUpgradeHero(hero))
    {
        return;
    }
    // Must precede UpgradeLevel, after which Costs names the price of the following level.
    InventoryManager::Instance()->RemoveAmount(hero.Costs());
    hero.UpgradeLevel();
    SaveManager::Instance()->EnqueueSave();
    EventHeroesChanged.Raise();
    // Level 1 after the increment means the hero was at 0, that is, locked.
    if (hero.Level() == 1)
    {
        EventHeroUnlocked.Raise(hero);
    }
}

} // namespace State
