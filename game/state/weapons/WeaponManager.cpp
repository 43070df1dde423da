/*
 * Matches the weapon content against the saved roster and sells level upgrades. Init collects the
 * save record and tables and passes them to Build, which adds absent entries and then creates the
 * Weapon views. UpgradeWeapon takes the price from the inventory, raises the level through the
 * Weapon, queues a save and then raises the events, so listeners already find the new level.
 */
#include "game/state/weapons/WeaponManager.h"

#include "game/content/tables/ContentConstants.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"
#include "game/state/inventory/InventoryManager.h"

#include <algorithm>

namespace State
{

Engine::Event<> WeaponManager::EventWeaponsChanged;
Engine::Event<Weapon&> WeaponManager::EventWeaponUnlocked;

void WeaponManager::Init()
{
    const auto* table = Content::ContentWeapons::Instance();
    const auto* constants = Content::ContentConstants::Instance();
    // Named empties instead of temporaries let the table's own vector be passed on by reference;
    // every Weapon keeps a pointer to its content row, which a temporary copy would leave
    // dangling.
    static const std::vector<Content::ContentWeapons::ParsedWeapon> noWeapons;
    static const std::vector<std::string> noIds;
    Build(SaveManager::Instance()->state(), table ? table->data : noWeapons,
          constants ? constants->data.startingWeapons : noIds);
}

void WeaponManager::Build(SaveState& save, const std::vector<Content::ContentWeapons::ParsedWeapon>& content,
                          const std::vector<std::string>& startingWeapons)
{
    if (!save.weaponState)
    {
        save.weaponState = std::make_shared<WeaponState>();
    }
    state = save.weaponState.get();
    // A rebuild destroys the old Weapon objects, so pointers obtained from Find before it must not
    // be used afterwards.
    weapons.clear();

    // Entries are found or appended first and the weapons made afterwards, so that no weapon ever
    // sees the saved list grow under it.
    std::vector<size_t> entries;
    entries.reserve(content.size());
    for (const auto& row : content)
    {
        auto found = std::find_if(state->weapons.begin(), state->weapons.end(),
                                  [&](const WeaponState::Weapon& entry) { return entry.id == row.id; });
        // For an unknown id this equals the list's size, which is the position the appended entry
        // will take: with 3 entries it is 3.
        size_t index = static_cast<size_t>(found - state->weapons.begin());
        if (found == state->weapons.end())
        {
            state->weapons.push_back({row.id, 0});
        }
        // The reference is taken only after the possible append, which may move the entries.
        auto& entry = state->weapons[index];
        if (std::find(startingWeapons.begin(), startingWeapons.end(), row.id) != startingWeapons.end())
        {
            // A starting weapon is lifted from 0 to 1, while a saved level of 4 stays 4.
            entry.level = std::max(entry.level, 1);
        }
        entries.push_back(index);
    }
    weapons.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i)
    {
        weapons.emplace_back(content[i], *state, entries[i]);
    }
}

Weapon* WeaponManager::Find(const std::string& id)
{
    for (auto& weapon : weapons)
    {
        if (weapon.Id() == id)
        {
            return &weapon;
        }
    }
    return nullptr;
}

bool WeaponManager::CanUpgradeWeapon(const Weapon& weapon) const
{
    if (!weapon.CanUpgrade())
    {
        return false;
    }
    return InventoryManager::Instance()->CanAfford(weapon.Costs());
}

void WeaponManager::UpgradeWeapon(Weapon& weapon)
{
    if (!CanUpgradeWeapon(weapon))
    {
        return;
    }
    // Payment must come before the level is raised, because Costs follows the next row: going from
    // level 2 to 3 costs what row 3 says, and afterwards Costs already answers for row 4.
    InventoryManager::Instance()->RemoveAmount(weapon.Costs());
    weapon.UpgradeLevel();
    SaveManager::Instance()->EnqueueSave();
    EventWeaponsChanged.Raise();
    // Level 1 right after an upgrade means the weapon was locked before, so later upgrades do not
    // raise this event.
    if (weapon.Level() == 1)
    {
        EventWeaponUnlocked.Raise(weapon);
    }
}

} // namespace State
