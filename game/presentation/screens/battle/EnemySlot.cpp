/*
 * Shows one enemy position in the arena: its figure, health bar, next-action marks and floating
 * damage. Build creates the parts, Init ties the slot to an arena index, and PlaySpawn or PlayMove
 * gives it an enemy and a figure. The play methods start an animation and return its length in
 * seconds without waiting for it; OnUpdate then carries the slide, the delayed action refresh and
 * the pulse. The refresh methods redraw from the enemy's current state, while PlayDamage puts
 * logged health values over it.
 */
#include "game/presentation/screens/battle/EnemySlot.h"

#include "engine/core/Random.h"
#include "game/battle/ArenaManager.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/screens/battle/CharacterAnimator.h"
#include "game/presentation/screens/battle/FloatingText.h"
#include "game/presentation/screens/battle/ValueBar.h"

#include <cmath>

namespace Presentation::Battle::Arena
{

namespace
{

const Engine::Render::Color Cream = Engine::Render::Color::Rgb(0xFFF8E8);
const Engine::Render::Color Ink = Engine::Render::Color::Rgb(0x2A1F3D);

Engine::UI::Image& Icon(Engine::UI::Widget& parent, const std::string& name, const std::string& sprite,
                        float size, Engine::Render::Vec2 at)
{
    auto& image = parent.Add<Engine::UI::Image>(name);
    image.SetSprite(sprite);
    image.sizeDelta = {size, size};
    image.anchoredPosition = at;
    image.raycastTarget = false;
    return image;
}

// Does nothing when there is no sound manager, so the animations also run without sound.
void PlayDelayed(const std::string& id, float delay)
{
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot(id, delay);
    }
}

} // namespace

void EnemySlot::Build()
{
    sizeDelta = {Size, Size + 70};
    // Everything visible hangs under this body, so a slide moves figure, bar and marks together
    // while the slot keeps its own position.
    auto& content = Add<Engine::UI::Widget>("Body");
    content.Stretch();
    body = &content;
    // A soft light at the enemy's feet: a dark enemy stands out from any floor.
    auto& halo = content.Add<Engine::UI::Image>("Halo");
    halo.SetSprite("fx_halo");
    halo.sizeDelta = {Size * 1.3f, Size * 0.5f};
    halo.anchoredPosition = {0, -Size * 0.1f};
    halo.raycastTarget = false;
    characterParent = &content.Add<Engine::UI::Widget>("Character");
    characterParent->sizeDelta = {Size, Size};
    characterParent->anchoredPosition = {0, 10};
    attackColor = &Icon(content, "HeroAttack", "hero_attack_Red", 52, {-Size * 0.38f, Size * 0.42f});
    statusIcon = &Icon(content, "Status", "attack_enemy_move", 52, {Size * 0.38f, Size * 0.42f});
    // Shares its spot with the status icon; RefreshAction shows at most one of the two.
    enemyAttackBackground = &Icon(content, "Action", "attack_enemy_wait", 56, {Size * 0.38f, Size * 0.42f});
    auto& label = enemyAttackBackground->Add<Engine::UI::Label>("Label");
    label.Stretch();
    label.fontSize = 30;
    label.bold = true;
    label.color = Cream;
    label.shadowColor = Ink.WithAlpha(0.9f);
    label.horizontal = Engine::UI::Label::HAlign::Center;
    enemyAttackLabel = &label;
    enemyDebuffIcon =
        &Icon(content, "Debuff", "attack_debuff_freeze_single", 44, {Size * 0.38f, Size * 0.1f});
    auto& bar = content.Add<ValueBar>("Hp");
    bar.sizeDelta = {Size * 0.95f, 34};
    // Measured from the slot's bottom edge: the centre is 22 above it, and with a height of 34 the
    // bar ends 5 above the edge.
    bar.anchoredPosition = {0, -(Size + 70) / 2 + 22};
    bar.Build("icon_enemy_hp_normal_Red", "icon_enemy_hp_change_Red", 24);
    hpBar = &bar;
    enemyDmgSlot = &content.Add<Engine::UI::Widget>("Damage");
    enemyDmgSlot->sizeDelta = {Size, 60};
    enemyDmgSlot->anchoredPosition = {0, Size * 0.3f};
}

// Needs the parts from Build. It hides the marks but picks no enemy; PlaySpawn looks that up by
// the index stored here.
void EnemySlot::Init(State::ArenaManager& owner, int slotIndex)
{
    arena = &owner;
    index = slotIndex;
    SetName("Enemy-" + std::to_string(slotIndex));
    hpBar->SetActive(false);
    statusIcon->SetActive(false);
    attackColor->SetActive(false);
    enemyAttackBackground->SetActive(false);
    enemyDebuffIcon->SetActive(false);
    attackColor->color = Engine::Render::Color::White();
    pulse = 0;
}

// Destroys the figure's node and clears the pointer, so repeated calls are harmless. PlaySpawn and
// PlayMove call it first so that a slot never holds two figures.
void EnemySlot::OnDispose()
{
    if (figure != nullptr)
    {
        figure->GetNode().Destroy();
        figure = nullptr;
    }
}

// Reads the enemy unchecked, so callers make sure there is one.
void EnemySlot::SetBarSprites()
{
    const std::string color(Utility::EnumName(enemy->color));
    hpBar->SetSprites("icon_enemy_hp_normal_" + color, "icon_enemy_hp_change_" + color);
}

void EnemySlot::Slide(Engine::Render::Vec2 from, float duration)
{
    slideFrom = from;
    slideTime = 0;
    slideDuration = duration;
    // Moves the body to the start at once; otherwise it would show at its resting place until the
    // next update.
    body->anchoredPosition = from;
}

float EnemySlot::PlaySpawn()
{
    OnDispose();
    // An index past the end of the list means an empty position. The method still answers 1, so
    // the spawn step takes equally long with or without an enemy.
    enemy =
        arena != nullptr && index < static_cast<int>(arena->enemies.size()) ? arena->enemies[index] : nullptr;
    if (!enemy)
    {
        return 1;
    }
    // Attack indices from 2 up get the ranged figure, whose attack clip has another name.
    const bool ranged = arena->EnemyToAttackIndex(index) >= 2;
    figure = &CharacterAnimator::Spawn(*characterParent, "enemy_" + enemy->Id(),
                                       "icon_enemy_head_" + enemy->Id(), Size * 0.9f, ranged, true);
    // Enemies start their idle at different points so that they do not move in step.
    figure->PlayIdle(Engine::Random::Value());
    Slide({1000, 0}, 1);
    SetBarSprites();
    RefreshHp();
    RefreshAction();
    RefreshHeroAttack();
    return 1;
}

// Takes over the enemy and figure of another slot and empties that slot. The source must not be
// this slot, since the figure held here is destroyed first.
float EnemySlot::PlayMove(EnemySlot& from)
{
    OnDispose();
    enemy = from.enemy;
    figure = from.figure;
    from.enemy = nullptr;
    from.figure = nullptr;
    if (figure != nullptr)
    {
        // The same figure is moved to the new parent instead of being spawned again.
        figure->GetNode().SetParent(&characterParent->GetNode());
    }
    const auto offset = from.WorldPosition() - WorldPosition();
    const float scaleX = PixelScale() > 0 ? PixelScale() : 1;
    // Starts the slide where the enemy stood before. The world offset is divided by the pixel
    // scale to get local units: 300 at a scale of 1.5 gives 200. The fallback of 1 avoids dividing
    // by zero.
    Slide({offset.x / scaleX, offset.y / scaleX}, 0.3f);
    if (enemy)
    {
        SetBarSprites();
    }
    // The action marks are copied as they were shown, not worked out again, so the move itself
    // does not change them. Health is read afresh from the enemy.
    enemyAttackLabel->SetText(from.enemyAttackLabel->Text());
    enemyAttackBackground->SetSprite(from.enemyAttackBackground->Sprite());
    enemyAttackBackground->SetActive(from.enemyAttackBackground->ActiveSelf());
    enemyDebuffIcon->SetSprite(from.enemyDebuffIcon->Sprite());
    enemyDebuffIcon->SetActive(from.enemyDebuffIcon->ActiveSelf());
    statusIcon->SetSprite(from.statusIcon->Sprite());
    statusIcon->SetActive(from.statusIcon->ActiveSelf());
    RefreshHp();
    from.hpBar->SetActive(false);
    from.statusIcon->SetActive(false);
    from.attackColor->SetActive(false);
    from.enemyAttackBackground->SetActive(false);
    from.enemyDebuffIcon->SetActive(false);
    return 0.3f;
}

float EnemySlot::PlayAttack()
{
    if (figure == nullptr)
    {
        return 0;
    }
    figure->SetTrigger("Attack");
    // Holds back the action refresh, so the old mark stays for the first 0.3 seconds of the
    // strike; OnUpdate counts this down.
    actionDelay = 0.3f;
    const float length = figure->ClipLength("Attack");
    // Searching for "Attack" finds either attack clip, and the "Distance" in the ranged one's name
    // picks the sound. A clip of one second plays it after 0.2.
    const bool ranged = figure->ClipName("Attack").find("Distance") != std::string::npos;
    PlayDelayed(ranged ? "attack_ranged" : "attack_melee", length / 5);
    return length;
}

float EnemySlot::PlayDamage(int logFrom, int logTo, int effectiveness)
{
    if (figure == nullptr)
    {
        return 0;
    }
    figure->SetTrigger("Damage");
    RefreshHeroAttack();
    RefreshHp();
    if (enemy)
    {
        // Overrides what RefreshHp has just set, so the bar and number show the logged value even
        // if the enemy's state differs. RefreshHp is still needed to make the bar visible.
        hpBar->Set(logTo, logTo, enemy->HealthMax());
        hpBar->label->SetText(std::to_string(logTo));
    }
    // A drop from 50 to 35 floats up as 15.
    ShowHealthChange(logFrom - logTo, effectiveness);
    return figure->ClipLength("Damage");
}

float EnemySlot::PlayDeath()
{
    if (figure == nullptr)
    {
        return 0;
    }
    figure->SetTrigger("Death");
    // The enemy is let go at once, so later refreshes keep the marks hidden. The figure stays to
    // play its death clip until OnDispose destroys it.
    enemy = nullptr;
    hpBar->SetActive(false);
    statusIcon->SetActive(false);
    attackColor->SetActive(false);
    enemyAttackBackground->SetActive(false);
    enemyDebuffIcon->SetActive(false);
    const float length = figure->ClipLength("Death");
    PlayDelayed("enemy_death", length / 5);
    return length;
}

void EnemySlot::RefreshHp()
{
    if (!enemy)
    {
        hpBar->SetActive(false);
        return;
    }
    hpBar->Set(enemy->healthCurrent, enemy->healthNext, enemy->HealthMax());
    hpBar->label->SetText(std::to_string(enemy->healthCurrent));
    hpBar->SetActive(true);
}

void EnemySlot::RefreshAction()
{
    if (!enemy)
    {
        statusIcon->SetActive(false);
        enemyAttackBackground->SetActive(false);
        enemyDebuffIcon->SetActive(false);
        return;
    }
    enemyAttackBackground->SetActive(true);
    // Checked before the next attack: an enemy whose pending health is zero or less shows the kill
    // mark instead of what it would have done.
    if (enemy->healthNext <= 0)
    {
        enemyAttackLabel->SetText("");
        enemyAttackBackground->SetSprite("attack_enemy_wait");
        enemyAttackBackground->SetActive(false);
        enemyDebuffIcon->SetActive(false);
        statusIcon->SetSprite("hero_attack_kill");
        statusIcon->SetActive(true);
        return;
    }
    if (const State::EnemyAttack* next = enemy->nextAttack)
    {
        const bool waiting = next->waitCurrent > 0;
        // With a hero present the damage takes the hero's id and passive power into account;
        // without one the attack's base damage is shown.
        const int damage = arena != nullptr && arena->hero != nullptr
                               ? next->Damage(arena->GridHeroId(), arena->GridHeroPassivePower())
                               : next->content->damage;
        // The label holds turns to wait or damage, told apart by the sprite: a wait of 2 shows 2
        // on the wait sprite, a wait of 0 shows the damage.
        enemyAttackLabel->SetText(std::to_string(waiting ? next->waitCurrent : damage));
        enemyAttackBackground->SetSprite(waiting ? "attack_enemy_wait" : "attack_enemy_dmg");
        // The debuff appears only once the wait is over, next to the damage it comes with.
        const bool debuff = !waiting && !next->DebuffId().empty();
        enemyDebuffIcon->SetActive(debuff);
        if (debuff)
        {
            enemyDebuffIcon->SetSprite("attack_debuff_" + next->DebuffId());
        }
        statusIcon->SetActive(false);
        return;
    }
    // With no attack chosen, the move mark takes the place of the action mark.
    enemyAttackLabel->SetText("");
    enemyAttackBackground->SetSprite("attack_enemy_wait");
    enemyAttackBackground->SetActive(false);
    enemyDebuffIcon->SetActive(false);
    statusIcon->SetSprite("attack_enemy_move");
    statusIcon->SetActive(true);
}

void EnemySlot::RefreshHeroAttack()
{
    if (enemy && enemy->attack)
    {
        attackColor->SetSprite("hero_attack_" + std::string(Utility::EnumName(enemy->attack->color)));
        attackColor->SetActive(true);
    }
    else
    {
        attackColor->SetActive(false);
    }
}

void EnemySlot::ShowHealthChange(int delta, int effectiveness)
{
    // Unchanged health gets no floating number.
    if (delta == 0)
    {
        return;
    }
    auto& text = enemyDmgSlot->Add<FloatingText>(effectiveness < 0   ? "damage_float_resist"
                                                 : effectiveness > 0 ? "damage_float_effective"
                                                                     : "damage_float");
    text.Build(effectiveness);
    text.Set(std::to_string(delta));
}

void EnemySlot::OnUpdate(float dt, float unscaledDt)
{
    Widget::OnUpdate(dt, unscaledDt);
    if (slideDuration > 0)
    {
        slideTime += dt;
        const float t = std::min(1.0f, slideTime / slideDuration);
        // A half cosine that starts and ends gently. From an offset of 1000 the body is at about
        // 854 after a quarter of the time, 500 at half and 0 at the end.
        const float eased = -(std::cos(3.14159265f * t) - 1) / 2;
        body->anchoredPosition = {slideFrom.x * (1 - eased), slideFrom.y * (1 - eased)};
        if (t >= 1)
        {
            slideDuration = 0;
        }
    }
    // A negative delay means nothing is pending, so the refresh runs once, on the update that
    // takes it below zero.
    if (actionDelay >= 0)
    {
        actionDelay -= dt;
        if (actionDelay < 0)
        {
            RefreshAction();
        }
    }
    // The hero's attack mark fades back and forth between opaque and 0.75.
    pulse += dt;
    // The alpha is 1 at pulse 0, 0.75 at 0.4 and 1 again at 0.8 seconds.
    attackColor->color.a = 0.875f + 0.125f * std::cos(pulse / 0.4f * 3.14159265f);
}

} // namespace Presentation::Battle::Arena
