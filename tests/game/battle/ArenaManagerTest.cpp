/*
 * Plays out whole battle turns on a small arena and compares the log it writes, line by line, with
 * the expected text. A test usually adjusts the stage, enemy or weapon rows, calls Start to begin
 * a battle on them, draws a chain, checks the previewed "next" values and then commits the turn
 * with Turn. The log holds the records of the latest start or turn, so Describe has to be read
 * before the next one. Several tests write health, waits or slots straight into the running arena
 * to reach a rare state without playing up to it.
 */
#include "BattleFixture.h"
#include "game/battle/ArenaConstants.h"

#include <functional>

namespace Testing
{
namespace
{

using Strings = std::vector<std::string>;

class ArenaManagerTest : public BattleFixture
{
protected:
    // A pass, with a seeded generator for whatever the grid rolls.
    void Turn(uint64_t seed = 3)
    {
        // A new generator is built on each call, so consecutive turns with the default seed
        // restart the same number sequence instead of continuing it.
        Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(seed));
        arena->PerformTurn();
    }
};

// Three cells give two steps of the block multiplier, and the colour relation is applied to that
// product. The rounding happens in float, so moving any part of the calculation to double shifts
// the results by one.
TEST_F(ArenaManagerTest, SegmentDamageAgainstStrongWeakAndNeutralColoursInSinglePrecision)
{
    constants.blockMultiplier = 0.2f;
    arena->weapons[0] =
        &SetWeapon(0, BlockColor::Red, "none", BlockStatus::None, AbilityTarget::First, 45, 5, 0, 0);
    Start({{"goblin", BlockColor::Red}});
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}}));
    const Attack& attack = *Grid().CurrentChain().attacks[0];
    // 0.2f * 2 + 1 is 1.39999998f; times 45 rounds to 63 in single precision (62 in double).
    struct Case
    {
        BlockColor enemy;
        float weakness;
        int32_t damage;
    };
    // Against a strong match the 63 is multiplied by the weakness (x 2 = 126, x 3 = 189); against
    // a weak one it is divided and rounded down (63 / 2 = 31). A weakness of zero or below leaves
    // 63, which also rules out a division by zero. Equal, colourless and unrelated colours ignore
    // it.
    const Case cases[] = {
        {BlockColor::Red, 2.0f, 63},    {BlockColor::Colorless, 2.0f, 63}, {BlockColor::Green, 2.0f, 126},
        {BlockColor::Blue, 2.0f, 31},   {BlockColor::Green, 3.0f, 189},    {BlockColor::Blue, 0.0f, 63},
        {BlockColor::Green, -2.0f, 63}, {BlockColor::Cyan, 2.0f, 63},
    };
    for (const Case& c : cases)
    {
        // The chain is drawn once and only the constant changes, so this relies on the damage
        // being computed from the current constants at each call, not stored when the chain was
        // drawn.
        constants.weaknessMultiplier = c.weakness;
        EXPECT_EQ(arena->GetAttackDamage(attack, c.enemy), c.damage)
            << "enemy " << static_cast<int>(c.enemy) << " weakness " << c.weakness;
    }
    // A boosted cell adds the blocks table's boost to the weapon damage.
    constants.weaknessMultiplier = 2.0f;
    Grid().ResetChain(true);
    Put(0, 3, BlockColor::Red, BlockStatus::Boost);
    ASSERT_TRUE(Draw({{0, 1}, {0, 2}, {0, 3}}));
    // The attack is fetched again because the reset and the new draw made another chain. The boost
    // raises the base from 45 to 48 before multiplying: 1.4 x 48 = 67.2, cut to 67.
    EXPECT_EQ(arena->GetAttackDamage(*Grid().CurrentChain().attacks[0], BlockColor::Red), 67); // 1.4f * 48
}

// The first colour is the striking one. There are two separate cycles, Red over Green over Blue
// over Red and Yellow over Cyan over Purple over Yellow; pairs across the cycles are neutral.
TEST_F(ArenaManagerTest, TheColourWheel)
{
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Red, BlockColor::Green), 1);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Red, BlockColor::Blue), -1);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Green, BlockColor::Blue), 1);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Blue, BlockColor::Red), 1);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Yellow, BlockColor::Cyan), 1);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Cyan, BlockColor::Purple), 1);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Purple, BlockColor::Yellow), 1);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Yellow, BlockColor::Purple), -1);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Red, BlockColor::Red), 0);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Colorless, BlockColor::Green), 0);
    EXPECT_EQ(ArenaConstants::ColorMultiplier(BlockColor::Red, BlockColor::Yellow), 0);
}

TEST_F(ArenaManagerTest, LanesOfAFormation)
{
    stageRow.formation = {2, 3, 1};
    Start({{"goblin", BlockColor::Red}, {"goblin", BlockColor::Red}, {"goblin", BlockColor::Red}});
    // Slots are numbered through the lanes in order: 0-1 fall in the first lane, 2-4 in the second
    // and 5 in the third. Slot 6 lies past the total of 2 + 3 + 1 and gives -1.
    const int32_t lanes[] = {0, 0, 1, 1, 1, 2, -1};
    for (int32_t slot = 0; slot < 7; ++slot)
    {
        EXPECT_EQ(arena->EnemyToAttackIndex(slot), lanes[slot]) << slot;
    }
    // The slot list is as long as the formation, even though only three enemies were placed.
    EXPECT_EQ(arena->enemies.size(), 6u);
    // The limit follows the occupied lanes, not the formation: the enemies in slots 0-2 reach only
    // the first two of the three lanes.
    EXPECT_EQ(arena->maxAttacks, 2);
    // The battle start spawns into slots 0-2, then the grid drops in (20 cells) and one flush.
    EXPECT_EQ(Describe(), (Strings{"EnemySpawn 0", "EnemySpawn 1", "EnemySpawn 2", "Flush"}));
}

TEST_F(ArenaManagerTest, ATurnThatKillsMovesAndSpawnsWritesItsRecordsInOrder)
{
    // Archer strikes at once in melee; the goblin behind would enter melee and so holds back.
    enemyKinds[1].melee = {0, 2, "", 0};
    weaponRows[0]->levels[0].stamina = 1; // the red weapon regains 1 stamina per turn
    Start({{"goblin", BlockColor::Blue},
           {"archer", BlockColor::Green},
           {"goblin", BlockColor::Blue},
           {"brute", BlockColor::Red}});
    Paint({"GGGR", "RRRR", "RRRR", "RRRR", "RRRR"});
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}}));
    // The preview looks past the kill: the goblin will be dead, so the archer that moves up into
    // slot 0 is the one that strikes, and the hero is shown losing its 2 damage.
    EXPECT_EQ(arena->enemies[0]->healthNext, -10); // 10 x 2 x strong
    EXPECT_EQ(arena->hero->healthNext, 98);
    EXPECT_EQ(arena->enemies[2]->nextAttack, nullptr);
    Turn();
    // The order is the contract. The chain's cost is paid first (20 - 3 = 17) and mana gained,
    // then the strike, the death and the regeneration follow, then the survivors close up before
    // the queue fills the free slot. Enemies act last, from their new slots, which is why the
    // archer strikes as enemy 0.
    EXPECT_EQ(Describe(), (Strings{"HeroStamina 17->17", "WeaponMana 2", "Flush", "HeroAttack 3",
                                   "EnemyDamage 0 30->-10 e1", "EnemyDeath 0", "HeroStamina 17->18", "Flush",
                                   "EnemyMove 1->0", "EnemyMove 2->1", "EnemySpawn 2", "EnemyAttack 0",
                                   "HeroDamage 98/98", "EnemyWait 1", "EnemyWait 2", "HeroStamina 18->18",
                                   "Flush", "Flush"}));
    EXPECT_EQ(arena->hero->staminaCurrent, 18);
    EXPECT_EQ(arena->weapons[2]->manaCurrent, 3);
    EXPECT_EQ(arena->enemies[0]->Id(), "archer");
    EXPECT_EQ(arena->enemies[2]->Id(), "brute");
    // The kill made during this turn is no longer counted once the turn is over.
    EXPECT_EQ(arena->turnKillCount, 0);
    EXPECT_EQ(arena->remainingTimer, -2);
    // The refill is logged: row 0 of columns 0-2 drops in from one row above.
    const Strings cells = Describe(true);
    EXPECT_NE(std::find(cells.begin(), cells.end(), "CellMove 0,1 n1"), cells.end());
}

TEST_F(ArenaManagerTest, APassWritesOnlyTheStaminaRegenerationAndTheEnemies)
{
    weaponRows[0]->levels[0].stamina = 2;
    weaponRows[1]->levels[0].stamina = 1;
    Start({{"brute", BlockColor::Red}});
    arena->hero->staminaCurrent = 14;
    // The stamina was changed behind the arena's back, so the turn is prepared again from the new
    // value before it is committed.
    arena->PrepareTurn();
    Turn();
    // The regeneration of the weapons adds up: 2 + 1 = 3, so 14 becomes 17, and the second pass
    // brings it to 20.
    EXPECT_EQ(Describe(), (Strings{"HeroStamina 14->17", "Flush", "EnemyWait 0", "HeroStamina 17->17",
                                   "Flush", "Flush"}));
    Turn();
    EXPECT_EQ(arena->hero->staminaCurrent, 20);
    // At the maximum nothing about stamina is written.
    Turn();
    // This is the third pass, so the brute's wait of two turns has also run out and its strike
    // appears.
    EXPECT_EQ(Describe(), (Strings{"Flush", "EnemyAttack 0", "HeroDamage 93/93", "Flush", "Flush"}));
}

TEST_F(ArenaManagerTest, AnEnemyWaitsItsTurnsThenStrikesAndStartsOver)
{
    Start({{"brute", BlockColor::Red}}); // melee wait 2, damage 7
    Strings seen;
    for (int turn = 0; turn < 6; ++turn)
    {
        Turn();
        for (const std::string& line : Describe())
        {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test that keeps the enemy records and drops the hero's and the flushes.
            if (line.rfind("Enemy", 0) == 0)
            {
                seen.push_back(line);
            }
        }
    }
    EXPECT_EQ(seen, (Strings{"EnemyWait 0", "EnemyWait 0", "EnemyAttack 0", "EnemyWait 0", "EnemyWait 0",
                             "EnemyAttack 0"}));
    // Two strikes in six turns: 100 - 2 x 7 = 86.
    EXPECT_EQ(arena->hero->healthCurrent, 86);
}

TEST_F(ArenaManagerTest, AReinforcementOnlyTakesASlotLeftEmptyByTheMoves)
{
    Start({{"goblin", BlockColor::Red},
           {"goblin", BlockColor::Red},
           {"archer", BlockColor::Red},
           {"brute", BlockColor::Red}});
    // Emptying the slot directly stands for a death without playing a turn, so only the moving and
    // spawning are exercised.
    arena->enemies[0] = nullptr;
    // Calling SpawnEnemies on its own does not start a new log, so the records of the battle start
    // must be removed by hand.
    arena->actionLogs.clear();
    arena->SpawnEnemies();
    EXPECT_EQ(Describe(), (Strings{"EnemyMove 1->0", "EnemyMove 2->1", "EnemySpawn 2"}));
    EXPECT_EQ(arena->enemies[0]->Id(), "goblin");
    EXPECT_EQ(arena->enemies[1]->Id(), "archer");
    // The flag marks an enemy that has just entered a lane of the other kind, or the field itself,
    // as the spawned brute below. The step from slot 1 to slot 0 stays within melee and leaves it
    // unset.
    EXPECT_TRUE(arena->enemies[1]->moved); // ranged lane into a melee lane
    EXPECT_FALSE(arena->enemies[0]->moved);
    EXPECT_EQ(arena->enemies[2]->Id(), "brute");
    EXPECT_TRUE(arena->enemies[2]->moved);
    EXPECT_TRUE(arena->enemyQueue.empty());
}

TEST_F(ArenaManagerTest, KillingTheLastEnemyEndsTheBattleAndObjectivesDecideTheVictory)
{
    // The objective asks for a blue goblin while the stage holds a red one, so clearing the field
    // can end the battle but can never meet it.
    stageRow.objectives = {{"goblin", BlockColor::Blue, 1}};
    stageRow.rewardSide = ItemStack{"orbs", 5};
    stageRow.timerSide = 1;
    Start({{"goblin", BlockColor::Red}});
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}})); // 10 x 2.5 = 25 < 30
    Turn();
    ASSERT_TRUE(arena->enemies[0]);
    // The goblin is left with 5 health, so the 20 damage of three cells finishes it in the second
    // turn.
    ASSERT_TRUE(Draw({{1, 0}, {1, 1}, {1, 2}}));
    Turn();
    EXPECT_EQ(Describe().back(), "Flush");
    // The summary window is asked for whenever the field is cleared, before the closing flush and
    // regardless of whether the objectives were met.
    EXPECT_EQ(Describe()[Describe().size() - 2], "Window 501");
    EXPECT_FALSE(arena->VictoryMain()); // a red goblin does not count for a blue objective
    EXPECT_FALSE(arena->VictorySide()); // two turns against a limit of one
    arena->CompleteBattle();
    // Without the main victory, completing the battle reports nothing to the hooks.
    EXPECT_TRUE(hooks.completed.empty());
}

TEST_F(ArenaManagerTest, TheSideObjectiveLimitIsInclusive)
{
    stageRow.objectives = {{"goblin", BlockColor::Red, 1}};
    stageRow.rewardSide = ItemStack{"orbs", 5};
    // The order matters: the battle completed after the loop is the one with limit 0, which is why
    // the hook receives a missed side objective.
    for (int32_t timer : {1, 0})
    {
        stageRow.timerSide = timer;
        Start({{"goblin", BlockColor::Red}});
        ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}})); // 10 x 3 = 30
        Turn();
        EXPECT_TRUE(arena->VictoryMain());
        EXPECT_EQ(arena->VictorySide(), timer == 1) << timer;
    }
    arena->CompleteBattle();
    ASSERT_EQ(hooks.completed.size(), 1u);
    EXPECT_EQ(hooks.completed[0], (std::pair<std::string, bool>{"s1", false}));
    stageRow.rewardSide.reset();
    // A limit of five turns would easily be met in one, so only the absent reward can make the
    // side victory fail.
    stageRow.timerSide = 5;
    Start({{"goblin", BlockColor::Red}});
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}}));
    Turn();
    EXPECT_FALSE(arena->VictorySide()); // no side reward
}

TEST_F(ArenaManagerTest, AFallenHeroIsOfferedOneReviveThenTheSummary)
{
    Start({{"brute", BlockColor::Red}});
    int changes = 0;
    arena->EventArenaChanged.Subscribe([&] { ++changes; });
    arena->hero->healthCurrent = 7;
    // With its wait at zero the brute strikes in this very turn, and its 7 damage takes the hero
    // to exactly 0, which already counts as fallen.
    arena->enemies[0]->melee.waitCurrent = 0;
    Turn();
    EXPECT_EQ(arena->hero->healthCurrent, 0);
    EXPECT_EQ(Describe()[Describe().size() - 2], "Window 502");
    // Turns raise this event too, so the counter is cleared to measure the revive alone.
    changes = 0;
    arena->ReviveHero();
    // The revive restores half of the 100 health and all of the stamina.
    EXPECT_EQ(arena->hero->healthCurrent, 50);
    EXPECT_EQ(arena->hero->staminaCurrent, 20);
    EXPECT_EQ(changes, 1);
    arena->hero->healthCurrent = 3;
    arena->enemies[0]->melee.waitCurrent = 0;
    arena->PrepareTurn();
    Turn();
    // The single revive is spent, so the second fall goes straight to the summary instead of the
    // offer seen above.
    EXPECT_EQ(Describe()[Describe().size() - 2], "Window 501");
}

TEST_F(ArenaManagerTest, InTheTutorialTheHeroCannotFall)
{
    hooks.tutorialFinished = false;
    Start({{"brute", BlockColor::Red}});
    arena->hero->healthCurrent = 7;
    arena->enemies[0]->melee.waitCurrent = 0;
    Turn();
    // The blow that would have felled the hero puts it back at half health, with no window asked
    // for, so the battle simply goes on.
    EXPECT_EQ(arena->hero->healthCurrent, 50);
    for (const std::string& line : Describe())
    {
        EXPECT_EQ(line.rfind("Window", 0), std::string::npos);
    }
    arena->CompleteBattle();
    EXPECT_EQ(hooks.tutorialSteps, 1);
    EXPECT_EQ(hooks.completed.size(), 1u); // no objectives: a main victory
}

TEST_F(ArenaManagerTest, ThornsCountInThePreviewAndInTheCommittedTurn)
{
    Start({{"brute", BlockColor::Red}});
    Put(0, 1, BlockColor::Red, BlockStatus::Thorns);
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}}));
    // The brute is still waiting, so the whole loss of 4 comes from the thorns cell in the chain.
    EXPECT_EQ(arena->hero->healthNext, 96);
    Turn();
    const Strings log = Describe();
    const auto damage = std::find(log.begin(), log.end(), "EnemyDamage 0 200->180 e0");
    ASSERT_NE(damage, log.end());
    // The thorns hurt the hero directly after the blow they belong to, and the final health shows
    // that the previewed loss is taken once, not twice.
    EXPECT_EQ(*(damage + 1), "HeroDamage 96/96");
    EXPECT_EQ(arena->hero->healthCurrent, 96);
}

TEST_F(ArenaManagerTest, HeroPassives)
{
    // brosk: overkill heals, limited by the passive and the room below the maximum.
    SetHero("brosk", 5);
    Start({{"goblin", BlockColor::Blue}});
    // Set before drawing, because the preview starts from the current health. The heal is the
    // smallest of the overkill (10), the passive (5) and the missing health (10).
    arena->hero->healthCurrent = 90;
    Paint({"GGGG", "RRRR", "RRRR", "RRRR", "RRRR"});
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}})); // 40 against 30: overkill 10
    EXPECT_EQ(arena->hero->healthNext, 95);      // +5 healed; the dying goblin does not strike
    Turn();
    const Strings log = Describe();
    EXPECT_NE(std::find(log.begin(), log.end(), "HeroHeal 95/95"), log.end());

    // sir_gawl: enemy damage (100 - p) * damage / 100, rounded down.
    SetHero("sir_gawl", 30);
    Start({{"goblin", BlockColor::Red}});
    EXPECT_EQ(arena->hero->healthNext, 100 - 3); // floor(0.7f * 5)

    // umbrek with 100: no debuff is ever laid, the damage still lands.
    enemyKinds[0].melee = {0, 5, "rock_single", 3};
    SetHero("umbrek", 100);
    Start({{"goblin", BlockColor::Red}});
    // Installed after Start, so that filling the grid does not use up the scripted numbers.
    ScriptedRandom& random = Script();
    // The values are taken in order. The 0.99 goes to the resist roll, the hardest case for a
    // passive of 100, which must still resist.
    random.floats = {0.0f, 0.99f};
    arena->PerformTurn(); // pass: one roll for the refill's stamina chance, one for the resist
    EXPECT_EQ(Describe(), (Strings{"Flush", "EnemyAttack 0", "HeroDamage 95/95", "Flush", "Flush"}));
}

// Works on the attack alone, without an arena. The product is formed before the division: 40 x 10
// / 100 = 4, and 70 x 5 / 100 = 3 with the rest dropped.
TEST(EnemyAttackTest, GawlReductionIsExactInWholeNumbers)
{
    struct Case
    {
        int32_t passive;
        int32_t damage;
        int32_t taken;
    };
    // 60 % of 10 is where single precision went wrong (0.4f * 10 gives 3.9999...).
    for (const Case& c : {Case{60, 10, 4}, Case{30, 5, 3}, Case{0, 7, 7}, Case{100, 9, 0}, Case{70, 10, 3},
                          Case{10, 30, 27}, Case{99, 1000000, 10000}})
    {
        Content::ContentEnemies::ParsedEnemyAttack content;
        content.damage = c.damage;
        State::EnemyAttack attack(content, false);
        EXPECT_EQ(attack.Damage("sir_gawl", c.passive), c.taken) << c.passive << " % of " << c.damage;
        // The passive value counts only for the hero that owns this reduction; with another id the
        // damage passes through whole.
        EXPECT_EQ(attack.Damage("brosk", c.passive), c.damage);
    }
}

TEST_F(ArenaManagerTest, WeaponManaIsNotCappedAndFullIsMarked)
{
    Start({{"brute", BlockColor::Red}});
    arena->weapons[0]->manaCurrent = 4;
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}, {0, 2}}));
    // Each of the three cells adds one mana to the 4 already held, and the total may run past the
    // full mark.
    EXPECT_EQ(arena->weapons[0]->manaNext, 7);
    Turn();
    EXPECT_EQ(Describe()[0], "HeroStamina 17->17");
    EXPECT_EQ(Describe()[1], "WeaponMana 0 full");
    EXPECT_EQ(arena->weapons[0]->manaCurrent, 7);
    // A mana block adds the blocks table's mana.
    Put(1, 1, BlockColor::Red, BlockStatus::Mana);
    ASSERT_TRUE(Draw({{1, 0}, {1, 1}}));
    EXPECT_EQ(arena->weapons[0]->manaNext, 7 + 2 + 2);
}

TEST_F(ArenaManagerTest, ABattleThatCannotStartSaysWhyAndChangesNothing)
{
    struct Case
    {
        // Some cases spoil the stage row they are given, while others ignore it and spoil the
        // fixture's constants, tables or loadout through the captured reference.
        std::function<void(ParsedStage&)> breakIt;
        std::string reason;
    };
    const std::vector<Case> cases{
        {[](ParsedStage& row) { row.enemies = {{"dragon", BlockColor::Red}}; },
         "Stage s1 places the enemy \"dragon\", which the enemies table lacks"},
        {[](ParsedStage& row) { row.formation = {1, 2000000000}; },
         "Stage s1: the formation lane 2 must have 1 to 6 slots, not 2000000000"},
        {[&](ParsedStage&) { constants.gridRows = 100000; }, "The grid's side must be 3 to 12, not 100000"},
        {[&](ParsedStage&) { content.enemies = nullptr; },
         "A battle needs the constants, blocks and enemies tables and a grid"},
        {[&](ParsedStage&) { arena->weapons[3] = nullptr; }, "A battle needs a hero and four weapons in the loadout"},
    };
    // A battle in progress, which a refused one leaves as it is.
    MakeStage();
    arena->AttemptStage(*stage);
    Stage* fought = arena->stage;
    // A copy of the list of cell pointers, so a grid that was rebuilt during a refused start would
    // compare unequal.
    const auto cells = Grid().GetCells();
    for (const auto& c : cases)
    {
        const ParsedConstants keptConstants = constants;
        const auto* keptEnemies = content.enemies;
        Weapon* keptWeapon = arena->weapons[3];
        ParsedStage row = stageRow;
        c.breakIt(row);
        Stage other(row, stageRoster, 0, nullptr);
        // The same reason can be asked for without starting; the attempt itself throws.
        EXPECT_EQ(arena->CannotStart(other), c.reason);
        EXPECT_THROW(arena->AttemptStage(other), std::runtime_error);
        EXPECT_EQ(arena->stage, fought) << c.reason;
        EXPECT_EQ(Grid().GetCells(), cells) << c.reason;
        // Everything a case may have spoiled is put back before the next one, which would
        // otherwise report the earlier fault instead of its own.
        constants = keptConstants;
        content.enemies = keptEnemies;
        arena->weapons[3] = keptWeapon;
    }
}

TEST_F(ArenaManagerTest, JokersTakeAColourOfTheStage)
{
    stageRow.jokerColors = {BlockColor::Cyan, BlockColor::Purple};
    stageRow.enemies = {{"goblin", BlockColor::Colorless}};
    MakeStage();
    // The stage is made and started by hand so that the seeded generator covers the colour roll.
    // Only membership in the joker colours is checked, so the test does not depend on which one
    // the seed picks.
    Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(1));
    arena->AttemptStage(*stage);
    const BlockColor color = arena->enemies[0]->color;
    EXPECT_TRUE(color == BlockColor::Cyan || color == BlockColor::Purple);
}

} // namespace
} // namespace Testing
