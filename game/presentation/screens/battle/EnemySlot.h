#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/battle/Enemy.h"

#include <memory>

namespace State
{
class ArenaManager;
}

namespace Presentation::Battle::Arena
{

class CharacterAnimator;
class ValueBar;

// One place of the enemy formation: the enemy's figure, health bar, next action, the hero's attack
// mark and floating damage numbers. Play operations answer their animation's length in seconds.
class EnemySlot : public Engine::UI::Widget
{
public:
    // The slot's edge in the arena's units.
    static constexpr float Size = 150;

    explicit EnemySlot(std::string name = "Enemy") : Widget(std::move(name)) {}
    // Builds the parts.
    void Build();
    // Keeps the arena and the slot index; hides the bar, the status icon and the attack mark.
    void Init(State::ArenaManager& arena, int index);
    // The arena's enemy at this index enters from the right; 1 second.
    float PlaySpawn();
    // Takes over the enemy and figure of another slot; 0.3 seconds.
    float PlayMove(EnemySlot& from);
    // The enemy strikes; the attack clip's length.
    float PlayAttack();
    // The enemy is hit from one health to another; the damage clip's length.
    float PlayDamage(int logFrom, int logTo, int effectiveness);
    // The enemy dies and is forgotten; the death clip's length.
    float PlayDeath();
    // Redraws the health bar.
    void RefreshHp();
    // Redraws the next action (wait, damage, debuff, kill mark).
    void RefreshAction();
    // Redraws the hero's attack mark.
    void RefreshHeroAttack();
    // A floating number of a health change (none for 0).
    void ShowHealthChange(int delta, int effectiveness);
    // Frees the figure.
    void OnDispose();
    // The enemy shown, or null.
    const std::shared_ptr<State::Enemy>& GetEnemy() const { return enemy; }
    // The slot index.
    int Index() const { return index; }

    void OnUpdate(float dt, float unscaledDt) override;

    // The parts, for tests and the snapshot.
    Engine::UI::Label* enemyAttackLabel = nullptr;
    Engine::UI::Image* enemyAttackBackground = nullptr;
    Engine::UI::Image* enemyDebuffIcon = nullptr;
    Engine::UI::Image* statusIcon = nullptr;
    Engine::UI::Image* attackColor = nullptr;
    ValueBar* hpBar = nullptr;
    Engine::UI::Widget* enemyDmgSlot = nullptr;

private:
    void SetBarSprites();
    void Slide(Engine::Render::Vec2 from, float duration);

    State::ArenaManager* arena = nullptr;
    int index = 0;
    std::shared_ptr<State::Enemy> enemy;
    CharacterAnimator* figure = nullptr;
    Engine::UI::Widget* characterParent = nullptr;
    Engine::UI::Widget* body = nullptr;
    Engine::Render::Vec2 slideFrom{0, 0};
    float slideTime = 0, slideDuration = 0, pulse = 0, actionDelay = -1;
};

} // namespace Presentation::Battle::Arena
