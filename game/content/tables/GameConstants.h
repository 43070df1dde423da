#pragma once

#include <string_view>

// Game-wide constant ids.
namespace Constants::GameConstants
{

// Scene names.
namespace Scene
{
inline constexpr std::string_view InitialLoader = "InitialLoader";
inline constexpr std::string_view Main = "Main";
inline constexpr std::string_view SceneLoader = "SceneLoader";
} // namespace Scene

// Ids shown for a random hero, shard or weapon reward.
namespace Items
{
inline constexpr std::string_view RandomHeroId = "hero_random";
inline constexpr std::string_view RandomShardId = "shard_random";
inline constexpr std::string_view RandomWeaponId = "eq_random";
} // namespace Items

// The weapon ability kinds.
namespace Abilities
{
inline constexpr std::string_view Add = "add";
inline constexpr std::string_view Cleanse = "cleanse";
inline constexpr std::string_view Convert = "convert";
inline constexpr std::string_view Damage = "dmg";
inline constexpr std::string_view RegenLife = "life_regen";
inline constexpr std::string_view RegenMana = "mana_regen";
inline constexpr std::string_view RegenStamina = "stamina_regen";
} // namespace Abilities

// The heroes with special rules in the battle and the tutorial.
namespace Hero
{
inline constexpr std::string_view Gawl = "sir_gawl";
inline constexpr std::string_view Fennic = "fennic";
inline constexpr std::string_view Liselle = "liselle";
inline constexpr std::string_view Brosk = "brosk";
inline constexpr std::string_view Umbrek = "umbrek";
} // namespace Hero

// The character animator's clip, trigger and state names (the animator addresses them by name).
namespace Animation
{
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view AttackDistance = "AttackDistance";
inline constexpr std::string_view Damage = "Damage";
inline constexpr std::string_view Death = "Death";
inline constexpr std::string_view Idle = "Base.Idle";
} // namespace Animation

} // namespace Constants::GameConstants
