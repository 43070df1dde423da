#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/screens/battle/ActionLogPlayer.h"
#include "game/presentation/screens/battle/ActionLogView.h"

#include <vector>

namespace State
{
class ArenaManager;
}

namespace Presentation::Battle
{

class CellGrid;
namespace Arena
{
class CharacterAnimator;
class EnemySlot;
class ObjectiveEntry;
class ValueBar;
class WeaponSlot;
} // namespace Arena

// The screen of a battle: the arena with the hero and the enemy slots in lane columns, the
// objectives and side timer, the hero's bars, the weapon buttons, the fight button and the grid.
// It shows current and predicted values, starts turns and abilities, and replays every action log
// while its input is locked.
class BattleWindow : public Window, public ActionLogView
{
public:
    // The screen's authored settings.
    static WindowSettings Settings();

    explicit BattleWindow(WindowSettings settings = Settings());
    // Builds the widget tree on the window's rectangle.
    void Build();
    // Uses the given arena (the process-wide one unless set).
    void SetArena(State::ArenaManager* arena) { arenaOverride = arena; }
    // The arena given with SetArena, or null for the process-wide one.
    State::ArenaManager* ArenaOverride() const { return arenaOverride; }

    void SetData(std::shared_ptr<IData> data) override;
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    void BackCustomBehaviour() override;
    Engine::Task<> AnimationCustom(float duration, float startRatio, float endRatio,
                                   Engine::CancellationToken token) override;
    void SetActive(bool state) override;

    // Fires the ability of a slot's weapon.
    virtual void UseWeaponAbility(int index);
    // The fight button: resolves the turn.
    virtual void ActionPerformTurn();
    // The weapon buttons: a full weapon fires, else "menu_button" plays.
    void ActionUseWeapon(int index);
    // The leave button: asks before giving up the battle.
    void ActionLeave();
    // Starts replaying the arena's action log.
    void AnimateActionLog();
    // Closes the ability popup and forgets the selected weapon.
    void DeselectAbility();

    // The weapon slot whose ability popup is open, or -1.
    int selectedAbility = -1;

    // True while an action log is replayed.
    bool animationOngoing = false;
    // Whether the screen is open (its content shown).
    bool IsShown() const;
    // The replay.
    const ActionLogPlayer& Player() const { return player; }
    // The parts, for tests, the snapshot and the automation driver.
    CellGrid* grid = nullptr;
    std::vector<Arena::EnemySlot*> enemySlots;
    std::vector<Engine::UI::Widget*> enemyColumns;
    std::vector<Arena::WeaponSlot*> weaponSlots;
    Engine::UI::Button* buttonFight = nullptr;
    Engine::UI::Button* leaveButton = nullptr;
    Arena::CharacterAnimator* hero = nullptr;

    // ActionLogView.
    void SetReplayLock(bool locked) override;
    void EmptyChains() override;
    bool HasEnemySlots() const override { return !enemySlots.empty(); }
    float PlayHeroAttack(const State::Attack& attack) override;
    float PlayHeroDamage(int health, int next) override;
    void SetHealth(int health, int next) override;
    void SetStamina(int from, int to) override;
    float PlayEnemySpawn(int index) override;
    float PlayEnemyMove(int from, int to) override;
    float PlayEnemyAttack(int index) override;
    float PlayEnemyDamage(int index, int from, int to, int effectiveness) override;
    float PlayEnemyDeath(int index) override;
    void RefreshEnemyAction(int index) override;
    void OpenWindow(State::WindowType type) override;
    float PlayCellMove(State::CellPos cell, const State::BlockPtr& block, int rows) override;
    void RefreshCell(State::CellPos cell) override;
    void RefreshWeapon(int index) override;
    void PlaySound(const std::string& id, double delay) override;
    void ReplayFinished() override;

protected:
    void Update() override;
    // Adds the grid view to its area (a tutorial grid in the tutorial's battle screen).
    virtual CellGrid& AddGrid(Engine::UI::Widget& area);
    State::ArenaManager* ArenaOf() const;

    // The group of everything the screen shows, hidden while it is closed.
    Engine::UI::Widget* arenaGroup = nullptr;
    // The upper part of the screen: the fighters and their bars.
    Engine::UI::Widget* arenaArea = nullptr;

private:
    // Shows the chapter's scene and floor behind the fighters.
    void RefreshPlace();
    void RefreshObjectives();
    void RefreshBars();
    void BuildEnemySlots();
    void ClearFigures();
    Arena::EnemySlot* SlotAt(int index) const;

    State::ArenaManager* arenaOverride = nullptr;
    State::ArenaManager* subscribed = nullptr;
    Engine::SubscriptionId arenaSub = 0, logSub = 0;
    ActionLogPlayer player;
    bool replayPending = false;
    Engine::UI::Widget* characterParent = nullptr;
    Engine::UI::Widget* enemyArea = nullptr;
    Engine::UI::Widget* objectiveGroup = nullptr;
    std::vector<Arena::ObjectiveEntry*> objectives;
    Engine::UI::Label* sideTimer = nullptr;
    Engine::UI::Label* incomingLabel = nullptr;
    Engine::UI::Label* stageLabel = nullptr;
    Engine::UI::Image* backdropImage = nullptr;
    Engine::UI::Image* floorImage = nullptr;
    Engine::UI::Image* sceneImage = nullptr;
    Arena::ValueBar* healthBar = nullptr;
    Arena::ValueBar* staminaBar = nullptr;
    Engine::UI::Label* staminaRegen = nullptr;
    Engine::UI::Widget* weaponGroup = nullptr;
};

} // namespace Presentation::Battle
