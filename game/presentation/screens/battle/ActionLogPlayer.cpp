/*
 * Steps through a list of log records and turns them into calls on an ActionLogView, spread over
 * frames. Start takes the list, locks the view and runs a first Update; later Update calls count
 * the wait down and hand due records to PlayNext, which adds the pause before the next one. Finish
 * drops the view pointer and the list, then unlocks the view and reports the end. The view pointer
 * doubles as the running flag, and it is a bare pointer, so the view must outlive the replay.
 */
#include "game/presentation/screens/battle/ActionLogPlayer.h"

#include <algorithm>

namespace Presentation::Battle
{

using namespace State;

void ActionLogPlayer::Start(ActionLogView& target, ActionLog records)
{
    view = &target;
    list = std::move(records);
    next = 0;
    wait = 0;
    elapsed = 0;
    flushDuration = 0;
    cellLog = false;
    debuffLog = false;
    // Locked before Update(0), because an empty list finishes inside that call; locking afterwards
    // would leave the view locked.
    view->SetReplayLock(true);
    view->EmptyChains();
    // Records without a wait before them play at once, in the frame the replay starts.
    Update(0);
}

void ActionLogPlayer::Update(float dt)
{
    if (view == nullptr)
    {
        return;
    }
    elapsed += dt;
    // With a wait of 0.05 and a frame of 0.07 this leaves -0.02, so a following step of 0.1 ends
    // up as 0.08.
    wait -= dt;
    // A wait that ended inside the frame carries its overshoot, so record times do not drift.
    while (view != nullptr && wait <= 1e-6)
    {
        // The last record's step is waited out, but the rest of its animation is not, unless a
        // flush record closes the list.
        if (next >= list.size() || !view->HasEnemySlots())
        {
            Finish();
            return;
        }
        PlayNext();
    }
}

void ActionLogPlayer::PlayNext()
{
    const LogAction* record = list[next++].get();
    float g = 0;
    float step = 0;
    if (dynamic_cast<const LogFlush*>(record) != nullptr)
    {
        if (flushDuration > 0)
        {
            wait += flushDuration;
        }
        flushDuration = 0;
        // The next cell move after a flush may sound again. debuffLog is left alone here, since an
        // enemy attack resets it.
        cellLog = false;
        return;
    }
    if (const auto* attack = dynamic_cast<const LogHeroAttack*>(record))
    {
        g = attack->attack ? view->PlayHeroAttack(*attack->attack) : 0;
        step = 0.6f * g;
    }
    else if (const auto* damage = dynamic_cast<const LogHeroDamage*>(record))
    {
        g = view->PlayHeroDamage(damage->health, damage->next);
        step = g / 3;
        view->PlaySound("attack_take_damage", g / 5);
    }
    else if (const auto* heal = dynamic_cast<const LogHeroHeal*>(record))
    {
        view->SetHealth(heal->health, heal->next);
        g = 0.1f;
        step = 0.033333335f;
        view->PlaySound("combat_gain_health", 0.02);
    }
    else if (const auto* stamina = dynamic_cast<const LogHeroStamina*>(record))
    {
        view->SetStamina(stamina->from, stamina->to);
    }
    else if (const auto* spawn = dynamic_cast<const LogEnemySpawn*>(record))
    {
        g = view->PlayEnemySpawn(spawn->index);
        step = g / 10;
    }
    else if (const auto* move = dynamic_cast<const LogEnemyMove*>(record))
    {
        g = view->PlayEnemyMove(move->from, move->to);
        step = g / 5;
    }
    else if (const auto* enemyAttack = dynamic_cast<const LogEnemyAttack*>(record))
    {
        g = view->PlayEnemyAttack(enemyAttack->index);
        step = g / 3;
        debuffLog = false;
    }
    else if (const auto* enemyWait = dynamic_cast<const LogEnemyWait*>(record))
    {
        view->RefreshEnemyAction(enemyWait->index);
    }
    else if (const auto* enemyDamage = dynamic_cast<const LogEnemyDamage*>(record))
    {
        g = view->PlayEnemyDamage(enemyDamage->index, enemyDamage->from, enemyDamage->to,
                                  enemyDamage->effectiveness);
    }
    else if (const auto* death = dynamic_cast<const LogEnemyDeath*>(record))
    {
        g = view->PlayEnemyDeath(death->index);
    }
    else if (const auto* window = dynamic_cast<const LogWindow*>(record))
    {
        view->OpenWindow(window->windowType);
    }
    else if (const auto* cellMove = dynamic_cast<const LogCellMove*>(record))
    {
        g = view->PlayCellMove(cellMove->cell, cellMove->block, cellMove->rows);
        step = 0.005f;
        if (!cellLog)
        {
            view->PlaySound("menu_upgrade_hero", 0.2);
            cellLog = true;
        }
    }
    else if (const auto* debuff = dynamic_cast<const LogCellDebuff*>(record))
    {
        view->RefreshCell(debuff->cell);
        step = 0.1f;
        if (!debuffLog)
        {
            view->PlaySound("attack_debuff", 0);
            debuffLog = true;
        }
    }
    else if (const auto* mana = dynamic_cast<const LogWeaponMana*>(record))
    {
        view->RefreshWeapon(mana->index);
        if (mana->full)
        {
            view->PlaySound("combat_spell_charge", 0);
        }
    }
    // Here g is the record's animation length and step the pause before the next record. Hero
    // damage lasting 0.9 s gives a step of 0.3 and a flushDuration of 0.9; a cell debuff after it
    // (g 0, step 0.1) lowers that to 0.8.
    flushDuration = std::max(flushDuration - step, g);
    if (step > 0)
    {
        wait += step;
    }
}

void ActionLogPlayer::Finish()
{
    ActionLogView* target = view;
    // Cleared before the callbacks, so Running() is already false in them and a Start made from
    // ReplayFinished keeps its new view.
    view = nullptr;
    list.clear();
    target->SetReplayLock(false);
    target->ReplayFinished();
}

} // namespace Presentation::Battle
