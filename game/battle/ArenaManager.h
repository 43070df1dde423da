#pragma once

#include "game/battle/ArenaState.h"
#include "game/battle/BattleContent.h"
#include "game/battle/BattleHooks.h"
#include "engine/core/Event.h"
#include "game/battle/Enemy.h"
#include "game/battle/GridManager.h"
#include "game/battle/LogAction.h"
#include "game/battle/GameBattleHooks.h"
#include "game/state/core/MonoManager.h"
#include "game/state/core/SaveState.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace State
{

// The battle: the loadout, the enemies in their slots, objectives, the turn preview, the turn
// itself, weapon abilities and the end of the battle. Nothing here animates: each step is resolved
// at once and described by the records of actionLogs. The process-wide manager reads the packaged
// content and the save record at start-up; tests and tools make arenas of their own with the
// binding constructor, which also gives them a grid of their own.
class ArenaManager final : public MonoManager<ArenaManager>, public GridHost
{
public:
    // The debug bonus of health and stamina.
    static constexpr int32_t Infinite = 1000000;

    // The process-wide arena: content, grid and save record come at Init.
    ArenaManager();
    // An arena of its own content and hooks, with a grid of its own.
    ArenaManager(const BattleContent& content, BattleHooks& hooks);
    ~ArenaManager() override;
    ArenaManager(const ArenaManager&) = delete;
    ArenaManager& operator=(const ArenaManager&) = delete;

    // Replaces the calls into the rest of the game (before Init for the process-wide arena).
    void SetHooks(BattleHooks& newHooks);
    // The battle grid.
    GridManager& Grid() { return *grid; }
    const GridManager& Grid() const { return *grid; }

    // The stage being fought.
    Stage* stage = nullptr;
    // The loadout hero; its current and next health and stamina hold the battle values.
    Hero* hero = nullptr;
    // The four loadout slots; each weapon's current and next mana hold the battle values.
    std::array<Weapon*, 4> weapons{};
    // One entry per slot of the formation: an enemy or empty.
    std::vector<std::shared_ptr<Enemy>> enemies;
    // Lanes up to the farthest occupied one: the most segments a chain may have.
    int32_t maxAttacks = 1;
    // Turns left for the side objective.
    int32_t remainingTimer = 0;
    // Revives used in this battle.
    int32_t revivalCount = 0;
    // The records of the last resolved step.
    ActionLog actionLogs;
    // Enemies still to enter, first in first out.
    std::deque<std::shared_ptr<Enemy>> enemyQueue;
    // The battle's main objectives.
    std::vector<Objective> objectives;
    // Enemies killed since the last turn ended.
    int32_t turnKillCount = 0;
    // Debug switches.
    bool infiniteHealth = false;
    bool infiniteStamina = false;
    // The saved loadout.
    ArenaState* state = nullptr;

    // Takes the save record's loadout, creating an empty one in the record when it has none.
    void Build(SaveState& save);
    // Resolves the saved ids through the rosters; unknown ids close up toward slot 0.
    void LinkLoadout(const std::function<Hero*(const std::string&)>& findHero,
                     const std::function<Weapon*(const std::string&)>& findWeapon);
    // Sets the loadout hero (or none).
    void SetHero(Hero* newHero);
    // Puts a weapon (or none) into a slot; a weapon of the same colour elsewhere leaves its slot.
    void SetWeapon(Weapon* weapon, int32_t index);

    // Why a battle on the stage cannot start (no hero or four weapons, a content table or the grid
    // missing, an enemy kind or a grid the content cannot play); nothing when it can.
    std::optional<std::string> CannotStart(const Stage& newStage) const;
    // Starts a battle on the stage; throws std::runtime_error (CannotStart's reason), before
    // changing anything, when it cannot start.
    void AttemptStage(Stage& newStage);
    // Computes the preview of the pending chain and raises EventArenaChanged.
    void PrepareTurn();
    // The same for another chain (a search's): the preview as if it were the pending chain.
    void PrepareTurn(const Chain& chain);
    // Damage of one segment against one enemy colour (a whole number, never negative).
    int32_t GetAttackDamage(const Attack& attack, BlockColor enemyColor) const;
    // Moves enemies forward into empty slots and brings in reinforcements.
    void SpawnEnemies();
    // The lane of a slot, or -1 beyond the formation.
    int32_t EnemyToAttackIndex(int32_t index) const;

    // Resolves the pending turn (also without a chain: a pass).
    void PerformTurn();
    // Every objective met.
    bool VictoryMain() const;
    // The stage has a side reward, the arena is empty and the side timer has not run out.
    bool VictorySide() const;
    // The revive window's reward: half health, full stamina; the preview follows.
    void ReviveHero();
    // The summary's confirmation: rewards after a main victory, the tutorial's step.
    void CompleteBattle();
    // Fires the ability of the weapon in a slot when its mana is full.
    void UseWeapon(int32_t index);

    // Debug operations of the console.
    void DebugForceFullWin();
    void DebugForceWin();
    void DebugForceLose();
    void DebugInfiniteHealth();
    void DebugInfiniteStamina();
    void DebugFullMana(Weapon& weapon);
    void DebugFullMana();

    // A new action log is ready to replay.
    Engine::Event<> EventActionLogQueued;
    // A new preview is ready.
    Engine::Event<> EventArenaChanged;
    // The hero or a weapon slot of the loadout changed.
    Engine::Event<> EventLoadoutChanged;

    // ChainHost and GridHost.
    int32_t ChainStaminaCurrent() const override;
    int32_t ChainStaminaMax() const override;
    int32_t ChainMaxAttacks() const override { return maxAttacks; }
    std::string_view GridHeroId() const override;
    int32_t GridHeroPassivePower() const override;
    int32_t GridTurnKillCount() const override { return turnKillCount; }
    std::array<BlockColor, 4> GridLoadoutColors() const override;
    int32_t GridAttackDamage(const Attack& attack, BlockColor enemyColor) const override
    {
        return GetAttackDamage(attack, enemyColor);
    }
    void GridAppendLog(LogPtr record) override { actionLogs.push_back(std::move(record)); }

protected:
    // The packaged content, the process-wide grid and the save record's loadout (at ManagerInit).
    void Init() override;
    // The loadout's ids resolved through the hero and weapon rosters (at ManagerLink).
    void Link() override;

private:
    template <typename T, typename... Args>
    void Log(Args&&... args)
    {
        actionLogs.push_back(std::make_shared<const T>(std::forward<Args>(args)...));
    }
    void KillEnemy(int32_t index);
    void HealFromOverkill(const Enemy& enemy, bool alsoNext);
    int32_t EnemyDamage(const EnemyAttack& attack) const;
    bool ArenaEmpty() const;
    bool IsHero(std::string_view id) const;

    void AddStatus(BlockColor color, BlockStatus status, int32_t count);
    void ConvertStatus(BlockColor color, BlockStatus status, int32_t count);
    void StaminaRegen(int32_t count);
    void ManaRegen(const Weapon& origin, AbilityTarget target, int32_t count);
    void Cleanse(int32_t count);
    void HealthRegen(int32_t count);
    void DealDmg(BlockColor color, AbilityTarget target, int32_t count);
    void SetStatuses(std::vector<Cell*> candidates, BlockColor color, BlockStatus status, int32_t count);

    void BindGrid(GridManager& target);

    const BattleContent* content;
    BattleHooks* hooks;
    GridManager* grid = nullptr;
    std::unique_ptr<GridManager> ownedGrid;
    Engine::SubscriptionId chainSubscription = 0;
    BattleContent tableContent;
    GameBattleHooks defaultHooks;
};

} // namespace State
