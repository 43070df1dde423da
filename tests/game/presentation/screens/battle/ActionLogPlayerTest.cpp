/*
 * Checks when and in what order the replay of an action log calls its view. The fixture fills a
 * log, starts the player with a view that records calls stamped with the player's clock, and steps
 * it in 1 ms frames; the tests then compare the recorded text. The lengths returned by the view's
 * Play methods feed back into the player, so they decide how long a flush holds the next group.
 * Expected times can thus be worked out by hand from the steps between records and those lengths.
 */
#include "game/presentation/screens/battle/ActionLogPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Presentation::Battle;
using namespace State;

namespace
{

// Writes every call with the replay's clock ("0.60 EnemyDamage 0"); Play calls answer set lengths.
class RecordingView final : public ActionLogView
{
public:
    // Read for its clock on each write; while it is null the stamp is 0.000.
    const ActionLogPlayer* player = nullptr;
    std::vector<std::string> calls;
    // Lengths in seconds that the Play calls report back. The attack outlasts the 0.6 s step to
    // the damage, so the first test can tell a step from a length.
    float attackLength = 1;
    float damageLength = 0.5f;
    float heroDamageLength = 0.6f;
    // Set to false by a test to imitate a screen that closed while the replay was running.
    bool hasSlots = true;
    bool locked = false;

    // Three decimals match the 1 ms frames, so an event due between two frames shows the later
    // one: 0.1333 s appears as 0.134.
    void Write(const std::string& what)
    {
        char time[16];
        std::snprintf(time, sizeof time, "%.3f ", player != nullptr ? player->Elapsed() : 0.0);
        calls.push_back(time + what);
    }
    void SetReplayLock(bool state) override
    {
        locked = state;
        Write(state ? "Lock" : "Unlock");
    }
    void EmptyChains() override { Write("EmptyChains"); }
    bool HasEnemySlots() const override { return hasSlots; }
    float PlayHeroAttack(const Attack&) override { return Play("HeroAttack", attackLength); }
    float PlayHeroDamage(int h, int n) override
    {
        return Play("HeroDamage " + std::to_string(h) + "/" + std::to_string(n), heroDamageLength);
    }
    void SetHealth(int h, int n) override { Write("Health " + std::to_string(h) + "/" + std::to_string(n)); }
    void SetStamina(int f, int t) override { Write("Stamina " + std::to_string(f) + "->" + std::to_string(t)); }
    float PlayEnemySpawn(int i) override { return Play("EnemySpawn " + std::to_string(i), 1); }
    float PlayEnemyMove(int f, int t) override { return Play("EnemyMove " + std::to_string(f) + "->" + std::to_string(t), 0.3f); }
    float PlayEnemyAttack(int i) override { return Play("EnemyAttack " + std::to_string(i), 0.9f); }
    float PlayEnemyDamage(int i, int, int, int) override { return Play("EnemyDamage " + std::to_string(i), damageLength); }
    float PlayEnemyDeath(int i) override { return Play("EnemyDeath " + std::to_string(i), 0.8f); }
    void RefreshEnemyAction(int i) override { Write("EnemyWait " + std::to_string(i)); }
    void OpenWindow(WindowType t) override { Write("Window " + std::to_string(static_cast<int>(t))); }
    float PlayCellMove(CellPos c, const BlockPtr&, int rows) override
    {
        // A drop takes 0.2 s a row: 8 rows report 1.6 s, 1 row 0.2 s.
        return Play("CellMove " + std::to_string(c.row) + "," + std::to_string(c.col), rows * 0.2f);
    }
    void RefreshCell(CellPos c) override { Write("CellDebuff " + std::to_string(c.row) + "," + std::to_string(c.col)); }
    void RefreshWeapon(int i) override { Write("Weapon " + std::to_string(i)); }
    void PlaySound(const std::string& id, double delay) override
    {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", delay);
        Write("Sound " + id + " +" + text);
    }
    void ReplayFinished() override { Write("Finished"); }

private:
    float Play(const std::string& what, float length)
    {
        Write(what);
        return length;
    }
};

class ActionLogPlayerTest : public ::testing::Test
{
protected:
    ActionLogPlayer player;
    RecordingView view;
    ActionLog log;

    // Linked before Start, since Start already writes the lock.
    ActionLogPlayerTest() { view.player = &player; }

    template <class T, class... A>
    void Add(A&&... args)
    {
        log.push_back(std::make_shared<const T>(std::forward<A>(args)...));
    }
    void AddAttack()
    {
        // Static, so the content outlives each attack built from it.
        static const BattleContent content;
        log.push_back(std::make_shared<const LogHeroAttack>(std::make_shared<const Attack>(content)));
    }

    // Runs the replay at 1 ms frames until it ends (or 30 s pass).
    void Run()
    {
        player.Start(view, log);
        Finish();
    }
    // Split from Run so that a test can act between Start and the first update. The frame cap ends
    // a replay that hangs.
    void Finish()
    {
        for (int frame = 0; frame < 30000 && player.Running(); ++frame)
        {
            player.Update(0.001f);
        }
    }
    // The calls that contain a word.
    std::vector<std::string> Calls(const std::string& word) const
    {
        std::vector<std::string> out;
        for (const auto& call : view.calls)
        {
            // The match is case-sensitive: "CellDebuff" finds the cell refreshes and not the
            // attack_debuff sound.
            if (call.find(word) != std::string::npos)
            {
                out.push_back(call);
            }
        }
        return out;
    }
};

} // namespace

// The damage comes 0.6 s after the attack, and both hits share that moment. The flush is reached
// at 0.6 s and waits for the longest length reported, the attack's 1 s against the hits' 0.5 s, so
// the stamina shows at 1.6 s.
TEST_F(ActionLogPlayerTest, DamageStartsAfterTheAttackStepAndTheFlushWaitsForTheLongestAnimation)
{
    AddAttack();
    Add<LogEnemyDamage>(0, 30, 10, 0);
    Add<LogEnemyDamage>(1, 30, 10, 0);
    Add<LogFlush>();
    Add<LogHeroStamina>(5, 7);
    Run();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"0.000 Lock", "0.000 EmptyChains", "0.000 HeroAttack",
                                                    "0.600 EnemyDamage 0", "0.600 EnemyDamage 1",
                                                    "1.600 Stamina 5->7", "1.600 Unlock", "1.600 Finished"}));
}

// Cells start 0.005 s apart, so the fourth begins at 0.015 s and the flush is reached at 0.020 s.
// Adding the 8-row drop of 1.6 s puts the second group at 1.620 s.
TEST_F(ActionLogPlayerTest, BattleStartDropsEveryCellAndPlaysTheFallSoundOnce)
{
    for (int col = 0; col < 4; ++col)
    {
        Add<LogCellMove>(CellPos{7, col}, nullptr, 8);
    }
    Add<LogFlush>();
    Add<LogCellMove>(CellPos{0, 0}, nullptr, 1);
    Add<LogFlush>();
    Run();
    EXPECT_EQ(Calls("CellMove"), (std::vector<std::string>{"0.000 CellMove 7,0", "0.005 CellMove 7,1",
                                                           "0.010 CellMove 7,2", "0.015 CellMove 7,3",
                                                           "1.620 CellMove 0,0"}));
    // Once per flush group, 0.2 s after its first cell.
    EXPECT_EQ(Calls("Sound"), (std::vector<std::string>{"0.000 Sound menu_upgrade_hero +0.20",
                                                        "1.620 Sound menu_upgrade_hero +0.20"}));
    // The last group waits its 0.2 s drop after its 0.005 s step.
    EXPECT_EQ(Calls("Finished"), std::vector<std::string>{"1.825 Finished"});
}

// Three debuffs follow the first attack and one follows the second, yet two sounds are expected:
// an enemy attack allows the sound again, with no flush between the two.
TEST_F(ActionLogPlayerTest, DebuffSoundPlaysOncePerAttackingEnemy)
{
    Add<LogEnemyAttack>(0);
    Add<LogCellDebuff>(CellPos{0, 0});
    Add<LogCellDebuff>(CellPos{0, 1});
    Add<LogCellDebuff>(CellPos{0, 2});
    Add<LogEnemyAttack>(1);
    Add<LogCellDebuff>(CellPos{1, 0});
    Run();
    EXPECT_EQ(Calls("attack_debuff").size(), 2u);
    EXPECT_EQ(Calls("CellDebuff").size(), 4u);
}

TEST_F(ActionLogPlayerTest, RecordsWithSoundsAndStepsFollowTheirTable)
{
    // Records may overlap: the heal shows 0.2 s into the damage's 0.6 s animation.
    Add<LogHeroDamage>(80, 80);
    Add<LogHeroHeal>(90, 90);
    Add<LogFlush>();
    // Only the weapon passed true brings the charge sound. The wait and the window share the frame
    // of both weapons, as these records add no time of their own.
    Add<LogWeaponMana>(2, true);
    Add<LogWeaponMana>(3, false);
    Add<LogEnemyWait>(1);
    Add<LogWindow>(WindowType::Summary);
    Run();
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "0.000 Lock", "0.000 EmptyChains", "0.000 HeroDamage 80/80",
                              "0.000 Sound attack_take_damage +0.12", "0.200 Health 90/90",
                              "0.200 Sound combat_gain_health +0.02",
                              // The flush waits the damage's 0.6 s less the heal's 1/30 s step.
                              "0.800 Weapon 2", "0.800 Sound combat_spell_charge +0.00", "0.800 Weapon 3",
                              "0.800 EnemyWait 1", "0.800 Window 501", "0.800 Unlock", "0.800 Finished"}));
}

TEST_F(ActionLogPlayerTest, AHealIsShownForATenthOfASecondBeforeTheFlushEnds)
{
    Add<LogHeroHeal>(90, 90);
    Add<LogFlush>();
    Add<LogHeroStamina>(1, 1);
    Run();
    // 1/30 s step, then the heal's 0.1 s: the first 1 ms frame after 0.1333 s.
    EXPECT_EQ(Calls("Stamina"), std::vector<std::string>{"0.134 Stamina 1->1"});
}

TEST_F(ActionLogPlayerTest, AClosedScreenStopsTheReplayAndStillUnlocks)
{
    Add<LogEnemySpawn>(0);
    Add<LogEnemySpawn>(1);
    player.Start(view, log);
    EXPECT_TRUE(view.locked);
    // With the slots gone, the next update ends the replay with the usual closing calls: it
    // unlocks and reports the finish once, and the second spawn is not shown.
    view.hasSlots = false;
    player.Update(0.2f);
    EXPECT_FALSE(player.Running());
    EXPECT_FALSE(view.locked);
    EXPECT_EQ(Calls("EnemySpawn").size(), 1u);
    EXPECT_EQ(Calls("Finished").size(), 1u);
}

TEST_F(ActionLogPlayerTest, ReplaysACopySoTheArenaMayWriteItsNextLog)
{
    Add<LogEnemySpawn>(0);
    Add<LogEnemySpawn>(1);
    player.Start(view, log);
    // Emptied between Start and the first update: a player that kept only a reference to the log
    // would lose the second spawn here.
    log.clear();
    Finish();
    EXPECT_EQ(Calls("EnemySpawn").size(), 2u);
}
