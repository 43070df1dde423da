#pragma once

#include "game/content/tables/ContentWeapons.h"
#include "game/content/tables/ItemStack.h"
#include "game/state/weapons/AbilityText.h"
#include "game/state/weapons/WeaponState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace State
{

// The player's view of one weapon: its saved level joined with the content rows of its current and
// next level. A missing row answers 0 for its values and an empty cost list.
class Weapon
{
public:
    using ParsedWeapon = Content::ContentWeapons::ParsedWeapon;
    using ParsedWeaponLevel = Content::ContentWeapons::ParsedWeaponLevel;

    // Joins entry `index` of the saved roster with the weapon's content row.
    Weapon(const ParsedWeapon& content, WeaponState& roster, size_t index);

    // The weapon's content row.
    const ParsedWeapon* content;

    // The battle's current and predicted mana (written by the battle rules).
    int manaCurrent = 0;
    int manaNext = 0;

    // The saved entry.
    WeaponState::Weapon& Saved() const { return roster->weapons[index]; }
    // The level row of the saved level, or none.
    const ParsedWeaponLevel* ContentLevel() const { return contentLevel; }
    // The level row of the next level, or none at the last level.
    const ParsedWeaponLevel* ContentUnlock() const { return contentUnlock; }

    // The id, also the shard item id.
    const std::string& Id() const { return Saved().id; }
    // The saved level; 0 while locked.
    int Level() const { return Saved().level; }
    // "icon_weapon_" + id.
    std::string IconId() const { return "icon_weapon_" + Id(); }
    // The colour whose blocks charge the weapon.
    // The content row's colour, icon layout and ability.
    Content::BlockColor Color() const { return content->type; }
    bool IsExtended() const { return content->isExtended; }
    const std::string& AbilityMain() const { return content->abilityMain; }
    Content::BlockStatus AbilityStatus() const { return content->abilityStatus; }
    Content::AbilityTarget AbilityTarget() const { return content->abilityTarget; }
    // Whether a next level exists.
    bool CanUpgrade() const { return contentUnlock != nullptr; }
    // The price of the next level (empty when there is none).
    const std::vector<Content::Common::ItemStack>& Costs() const;

    // Values of the current level row (0 without one).
    int Damage() const { return contentLevel ? contentLevel->damage : 0; }
    int ManaMax() const { return contentLevel ? contentLevel->mana : 0; }
    int StaminaRegen() const { return contentLevel ? contentLevel->stamina : 0; }
    int AbilityPower() const { return contentLevel ? contentLevel->power : 0; }
    // Values to show: the current level row, or the next one while there is none (a locked weapon).
    int DamageDisplay() const { return DisplayRow() ? DisplayRow()->damage : 0; }
    int ManaMaxDisplay() const { return DisplayRow() ? DisplayRow()->mana : 0; }
    int StaminaRegenDisplay() const { return DisplayRow() ? DisplayRow()->stamina : 0; }
    int AbilityPowerDisplay() const { return DisplayRow() ? DisplayRow()->power : 0; }
    // Values of the next level row (0 without one).
    int UpgradeDamage() const { return contentUnlock ? contentUnlock->damage : 0; }
    int UpgradeManaMax() const { return contentUnlock ? contentUnlock->mana : 0; }
    int UpgradeStaminaRegen() const { return contentUnlock ? contentUnlock->stamina : 0; }
    int UpgradeSkillPower() const { return contentUnlock ? contentUnlock->power : 0; }

    // Raises the level by one and finds the two rows again.
    void UpgradeLevel();
    // Locks the weapon again (level 0) and queues a save.
    void DebugReset();
    // Finds the rows of the saved level and the next one (by their level, not their position).
    void RefreshLevels();

    // The description of the ability with the current level row (the next one while locked).
    AbilityText GetAbilityTranslation(std::optional<int> powerOverride = std::nullopt) const;
    // The description of any weapon's ability with one of its level rows (none counts as power 0).
    static AbilityText GetAbilityTranslation(const ParsedWeapon& content, const ParsedWeaponLevel* level,
                                             std::optional<int> powerOverride = std::nullopt);

private:
    const ParsedWeaponLevel* DisplayRow() const { return contentLevel ? contentLevel : contentUnlock; }

    WeaponState* roster;
    size_t index;
    const ParsedWeaponLevel* contentLevel = nullptr;
    const ParsedWeaponLevel* contentUnlock = nullptr;
};

} // namespace State
