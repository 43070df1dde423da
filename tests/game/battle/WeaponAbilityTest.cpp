/*
 * Tests what each weapon ability does to blocks, hero, weapons and enemies. Most cases go through
 * Fire, which puts an overfull weapon in slot 0 and uses it at once; the effects then show in the
 * grid, the action log, the sounds and the opened windows. Where an ability picks targets at
 * random, the test either scripts the pick or uses a seed and checks only counts that hold for any
 * pick.
 */
#include "BattleFixture.h"

namespace Testing
{
namespace
{

using Strings = std::vector<std::string>;

class WeaponAbilityTest : public BattleFixture
{
protected:
    // Replaces slot 0 with a full weapon of the ability and fires it.
    void Fire(const std::string& ability, BlockStatus status, AbilityTarget target, int power,
              BlockColor color = BlockColor::Red)
    {
        Weapon& weapon = SetWeapon(0, color, ability, status, target, 10, 5, 0, power);
        // One above the maximum of 5, so the weapon counts as full.
        weapon.manaCurrent = 6;
        arena->UseWeapon(0);
    }
    int Count(BlockColor color, BlockStatus status) const
    {
        int n = 0;
        // Goes through arena because the fixture's Grid() is not const. Every cell must hold a
        // block here; intensity is ignored.
        for (const Cell* cell : arena->Grid().GetCells())
        {
            n += cell->block->color == color && cell->block->status == status;
        }
        return n;
    }
};

TEST_F(WeaponAbilityTest, AWeaponFiresOnlyWhenFullAndDropsTheChain)
{
    Start({{"brute", BlockColor::Red}});
    Weapon& weapon = SetWeapon(0, BlockColor::Red, "stamina_regen", BlockStatus::None, AbilityTarget::First, 10, 5,
                               0, 4);
    arena->hero->staminaCurrent = 10;
    // One short of the maximum of 5, so the first use must change neither stamina nor mana.
    weapon.manaCurrent = 4;
    arena->UseWeapon(0);
    EXPECT_EQ(arena->hero->staminaCurrent, 10);
    EXPECT_EQ(weapon.manaCurrent, 4);
    ASSERT_TRUE(Draw({{0, 0}, {0, 1}}));
    int queued = 0;
    // Subscribed after the refused use and the drawing, so it counts just the shot that follows.
    arena->EventActionLogQueued.Subscribe([&] { ++queued; });
    weapon.manaCurrent = 9;
    arena->UseWeapon(0);
    EXPECT_EQ(weapon.manaCurrent, 0); // mana above the maximum is lost
    EXPECT_EQ(arena->hero->staminaCurrent, 14);
    EXPECT_EQ(arena->hero->staminaNext, 14); // the preview followed the reset
    EXPECT_EQ(Grid().CurrentChain().Count(), 0);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(hooks.sounds, (Strings{"combat_gain_health"}));
    // Never above the maximum, and never lowering a value already above it.
    weapon.manaCurrent = 5;
    // Power 4 raises 14 to 18; the next shot would reach 22 and stops at the maximum of 20.
    arena->UseWeapon(0);
    EXPECT_EQ(arena->hero->staminaCurrent, 18);
    weapon.manaCurrent = 5;
    arena->UseWeapon(0);
    EXPECT_EQ(arena->hero->staminaCurrent, 20);
    arena->hero->staminaCurrent = 25;
    weapon.manaCurrent = 5;
    arena->UseWeapon(0);
    EXPECT_EQ(arena->hero->staminaCurrent, 25);
    // Empty or out-of-range slots do nothing.
    arena->UseWeapon(7);
    arena->UseWeapon(-1);
}

TEST_F(WeaponAbilityTest, AddPrefersPlainThenDebuffedThenBuffedBlocks)
{
    Start({{"brute", BlockColor::Red}});
    Paint({"RRRB", "BBBB", "BBBB", "BBBB", "RBBB"});
    // Red now has two plain blocks, one debuffed and one buffed. Power 3 takes both plain ones and
    // the Drain, so the Multi block is left.
    Put(0, 2, BlockColor::Red, BlockStatus::Drain);
    Put(4, 0, BlockColor::Red, BlockStatus::Multi);
    int redraws = 0;
    for (Cell* cell : Grid().GetCells())
    {
        // Subscribed after painting, so only the ability's own changes are counted. They are
        // announced by this event and leave the action log empty.
        cell->EventBlockChanged.Subscribe([&] { ++redraws; });
    }
    Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(4));
    Fire("add", BlockStatus::Boost, AbilityTarget::First, 3);
    EXPECT_EQ(Count(BlockColor::Red, BlockStatus::Boost), 3);
    EXPECT_EQ(At(4, 0)->block->status, BlockStatus::Multi);
    EXPECT_EQ(At(0, 2)->block->status, BlockStatus::Boost);
    EXPECT_EQ(redraws, 3);
    EXPECT_TRUE(arena->actionLogs.empty());
    EXPECT_EQ(hooks.sounds, (Strings{"attack_buff"}));
}

TEST_F(WeaponAbilityTest, ConvertSkipsColourlessBlocksAndTheWeaponsOwnColour)
{
    Start({{"brute", BlockColor::Red}});
    Paint({"RRRR", "RRRR", "RRRR", "....", "..GB"});
    Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(4));
    // Only the G and the B qualify, so power 5 converts just two blocks. The six colourless and
    // twelve plain Red blocks stay as they are.
    Fire("convert", BlockStatus::Mana, AbilityTarget::First, 5);
    EXPECT_EQ(Count(BlockColor::Red, BlockStatus::Mana), 2);
    EXPECT_EQ(Count(BlockColor::Colorless, BlockStatus::None), 6);
    EXPECT_EQ(Count(BlockColor::Red, BlockStatus::None), 12);
}

TEST_F(WeaponAbilityTest, CleanseRemovesDebuffsOnly)
{
    Start({{"brute", BlockColor::Red}});
    Put(0, 0, BlockColor::Red, BlockStatus::Thorns);
    Put(0, 1, BlockColor::Blue, BlockStatus::Freeze, 2);
    Put(0, 2, BlockColor::Red, BlockStatus::Drain);
    Put(0, 3, BlockColor::Red, BlockStatus::Boost);
    Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(4));
    // Three debuffs are present, fewer than the power of 5. Blocks of another colour than the
    // weapon are cleansed too, and the Blue one keeps its colour. Plain Red ends at 20 less the
    // Blue and the Boost block, 18.
    Fire("cleanse", BlockStatus::None, AbilityTarget::First, 5);
    EXPECT_EQ(At(0, 1)->block->status, BlockStatus::None);
    EXPECT_EQ(At(0, 1)->block->color, BlockColor::Blue);
    EXPECT_EQ(Count(BlockColor::Red, BlockStatus::None), 18);
    EXPECT_EQ(At(0, 3)->block->status, BlockStatus::Boost);
}

TEST_F(WeaponAbilityTest, HealthRegenWritesAHealEvenAtFullHealth)
{
    Start({{"brute", BlockColor::Red}});
    Fire("life_regen", BlockStatus::None, AbilityTarget::First, 10);
    EXPECT_EQ(Describe(), (Strings{"HeroHeal 100/100"}));
    arena->hero->healthCurrent = 95;
    arena->PrepareTurn();
    Fire("life_regen", BlockStatus::None, AbilityTarget::First, 10);
    EXPECT_EQ(Describe(), (Strings{"HeroHeal 100/100"}));
    EXPECT_TRUE(hooks.sounds.empty());
}

TEST_F(WeaponAbilityTest, ManaRegenChargesOtherWeaponsUpToTheirMaximum)
{
    Start({{"brute", BlockColor::Red}});
    arena->weapons[1]->manaCurrent = 4;
    arena->weapons[2]->manaCurrent = 9; // above its maximum: kept
    // The firing weapon is left out and ends at 0. Slot 1 would reach 7 and stops at 5, and slot 3
    // goes from 0 to 3.
    Fire("mana_regen", BlockStatus::None, AbilityTarget::All, 3);
    EXPECT_EQ(arena->weapons[0]->manaCurrent, 0);
    EXPECT_EQ(arena->weapons[1]->manaCurrent, 5);
    EXPECT_EQ(arena->weapons[2]->manaCurrent, 9);
    EXPECT_EQ(arena->weapons[3]->manaCurrent, 3);
    ScriptedRandom& random = Script();
    // The pick is among the other weapons, slots 1, 2 and 3, so index 2 is slot 3.
    random.ints = {2};
    Fire("mana_regen", BlockStatus::None, AbilityTarget::Random, 1);
    EXPECT_EQ(arena->weapons[3]->manaCurrent, 4);
    // First is no target for this ability: nothing happens, and nothing is thrown.
    EXPECT_NO_THROW(Fire("mana_regen", BlockStatus::None, AbilityTarget::First, 1));
    EXPECT_EQ(arena->weapons[1]->manaCurrent, 5);
}

TEST_F(WeaponAbilityTest, DamageFollowsTheColourWheelAndKillsOpenTheSummary)
{
    // Set before Start, which builds the stage from this row.
    stageRow.objectives = {{"goblin", BlockColor::Blue, 1}};
    Start({{"goblin", BlockColor::Green}, {"goblin", BlockColor::Blue}, {"archer", BlockColor::Red}});
    Fire("dmg", BlockStatus::None, AbilityTarget::All, 10);
    // Red against Green doubles 10 to 20, against Blue halves it to 5, and against Red leaves it
    // at 10. The e value is 1, -1 or 0 to match.
    EXPECT_EQ(Describe(), (Strings{"EnemyDamage 0 30->10 e1", "EnemyDamage 1 30->25 e-1", "EnemyDamage 2 20->10 e0",
                                   "Flush"}));
    EXPECT_EQ(hooks.sounds, (Strings{"combat_spell"}));
    Fire("dmg", BlockStatus::None, AbilityTarget::First, 10);
    // Health is logged below zero, not clamped. The survivors close the gap only after the flush,
    // so indices in later records are the shifted ones.
    EXPECT_EQ(Describe(), (Strings{"EnemyDamage 0 10->-10 e1", "EnemyDeath 0", "Flush", "EnemyMove 1->0",
                                   "EnemyMove 2->1"}));
    EXPECT_EQ(arena->turnKillCount, 1);
    ScriptedRandom& random = Script();
    // After the shift index 1 is the archer. Its 10 health falls to exactly 0, which counts as a
    // death; nobody stands behind it, so no move follows.
    random.ints = {1};
    Fire("dmg", BlockStatus::None, AbilityTarget::Random, 10);
    EXPECT_EQ(Describe(), (Strings{"EnemyDamage 1 10->0 e0", "EnemyDeath 1", "Flush"}));
    EXPECT_TRUE(hooks.windows.empty());
    // The Blue goblin has 25 left and takes 100 x 0.5 = 50. Its death meets the objective and also
    // empties the field.
    Fire("dmg", BlockStatus::None, AbilityTarget::All, 100);
    EXPECT_EQ(hooks.windows, (std::vector<WindowType>{WindowType::Summary}));
    EXPECT_TRUE(arena->VictoryMain());
    // With nobody left the ability changes nothing.
    hooks.windows.clear();
    Fire("dmg", BlockStatus::None, AbilityTarget::All, 100);
    EXPECT_TRUE(arena->actionLogs.empty());
    EXPECT_TRUE(hooks.windows.empty());
}

TEST_F(WeaponAbilityTest, BroskHealsFromAbilityOverkill)
{
    SetHero("brosk", 8);
    Start({{"goblin", BlockColor::Red}});
    arena->hero->healthCurrent = 50;
    arena->PrepareTurn();
    Fire("dmg", BlockStatus::None, AbilityTarget::First, 40);
    // The hit overshoots by 10 and the hero gains 8, its passive value, going from 50 to 58. The
    // heal is logged between the damage and the death.
    EXPECT_EQ(Describe(), (Strings{"EnemyDamage 0 30->-10 e0", "HeroHeal 58/53", "EnemyDeath 0", "Flush"}));
}

TEST_F(WeaponAbilityTest, AnUnknownAbilitySpendsItsMana)
{
    Start({{"brute", BlockColor::Red}});
    // The mana is spent even though no effect follows, so the weapon has to charge again.
    Fire("teleport", BlockStatus::None, AbilityTarget::First, 10);
    EXPECT_EQ(arena->weapons[0]->manaCurrent, 0);
    EXPECT_TRUE(arena->actionLogs.empty());
}

} // namespace
} // namespace Testing
