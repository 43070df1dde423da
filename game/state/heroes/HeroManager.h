#pragma once

#include "engine/core/Event.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/state/core/MonoManager.h"
#include "game/state/heroes/Hero.h"
#include "game/state/heroes/HeroState.h"

#include <string>
#include <vector>

namespace State
{

struct SaveState;

// The hero roster: one Hero per hero of the content, in content order, and their upgrades.
class HeroManager : public MonoManager<HeroManager>
{
public:
    // The roster inside the save record.
    HeroState* state = nullptr;
    // One hero per content hero, in content order.
    std::vector<Hero> heroes;

    // Raised after any hero changed level.
    static Engine::Event<> EventHeroesChanged;
    // Raised when a hero reached level 1.
    static Engine::Event<Hero&> EventHeroUnlocked;

    // Builds the roster from the save record and the hero content.
    void Init() override;
    // Nothing to wire.
    void Link() override {}

    // Builds the roster from the given record, content and starting heroes (Init, tests).
    void Build(SaveState& save, const std::vector<Content::ContentHeroes::ParsedHero>& content,
               const std::vector<std::string>& startingHeroes);
    // The hero of an id, or none.
    Hero* Find(const std::string& id);

    // Whether the hero has a next level and every one of its costs can be paid.
    bool CanUpgradeHero(const Hero& hero) const;
    // Pays the next level, raises the level, queues a save and announces the change.
    void UpgradeHero(Hero& hero);
};

} // namespace State
