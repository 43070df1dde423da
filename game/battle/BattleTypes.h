#pragma once

// The content records, roster objects and shared enumerations the battle rules read, gathered
// under the names the rules use.
#include "game/content/tables/AbilityTarget.h"
#include "game/content/tables/BlockColor.h"
#include "game/content/tables/BlockStatus.h"
#include "game/content/tables/ContentBlocks.h"
#include "game/content/tables/ContentConstants.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/content/tables/GameConstants.h"
#include "game/content/tables/ItemStack.h"
#include "game/presentation/core/WindowType.h"
#include "game/state/heroes/Hero.h"
#include "game/state/stages/Stage.h"
#include "game/state/weapons/Weapon.h"

namespace State
{
using BlockColor = Content::BlockColor;
using BlockStatus = Content::BlockStatus;
using AbilityTarget = Content::AbilityTarget;
using ItemStack = Content::Common::ItemStack;
using ParsedBlocks = Content::ContentBlocks::ParsedBlocks;
using ParsedConstants = Content::ContentConstants::ParsedConstants;
using ParsedEnemy = Content::ContentEnemies::ParsedEnemy;
using ParsedEnemyAttack = Content::ContentEnemies::ParsedEnemyAttack;
using ParsedStage = Content::ContentStages::ParsedStage;
using ParsedObjective = Content::ContentStages::ParsedObjective;
using ParsedHero = Content::ContentHeroes::ParsedHero;
using ParsedWeapon = Content::ContentWeapons::ParsedWeapon;
using WindowType = Presentation::WindowType;
} // namespace State

namespace State
{
// The hero ids with special battle rules and the weapon ability kinds.
namespace BattleIds
{
using namespace Constants::GameConstants::Hero;
using namespace Constants::GameConstants::Abilities;
} // namespace BattleIds
} // namespace State

namespace State
{
// The content row of a stage.
inline const ParsedStage& StageContent(const Stage& stage)
{
    return *stage.content;
}
} // namespace State
