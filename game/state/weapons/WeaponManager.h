#pragma once

#include "engine/core/Event.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/state/core/MonoManager.h"
#include "game/state/weapons/Weapon.h"
#include "game/state/weapons/WeaponState.h"

#include <string>
#include <vector>

namespace State
{

struct SaveState;

// The weapon roster: one Weapon per weapon of the content, in content order, and their upgrades.
class WeaponManager : public MonoManager<WeaponManager>
{
public:
    // The roster inside the save record.
    WeaponState* state = nullptr;
    // One weapon per content weapon, in content order.
    std::vector<Weapon> weapons;

    // Raised after any weapon changed level.
    static Engine::Event<> EventWeaponsChanged;
    // Raised when a weapon reached level 1.
    static Engine::Event<Weapon&> EventWeaponUnlocked;

    // Builds the roster from the save record and the weapon content.
    void Init() override;
    // Nothing to wire.
    void Link() override {}

    // Builds the roster from the given record, content and starting weapons (Init, tests).
    void Build(SaveState& save, const std::vector<Content::ContentWeapons::ParsedWeapon>& content,
               const std::vector<std::string>& startingWeapons);
    // The weapon of an id, or none.
    Weapon* Find(const std::string& id);

    // Whether the weapon has a next level and every one of its costs can be paid.
    bool CanUpgradeWeapon(const Weapon& weapon) const;
    // Pays the next level, raises the level, queues a save and announces the change.
    void UpgradeWeapon(Weapon& weapon);
};

} // namespace State
