/*
 * Drives the assembled battle window in a headless world, from its opening through a turn to
 * victory. Open starts the arena, builds the window on the canvas and opens it, which leaves input
 * locked until the drop-in has been replayed. A test that wants to use the grid, the weapons or
 * the fight button therefore calls RunReplay first. It then acts on the window and compares the
 * views with the arena's state.
 */
#include "game/presentation/screens/battle/BattleWindow.h"

#include "BattleScreenFixture.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/screens/battle/CellGrid.h"
#include "game/presentation/screens/battle/CellSlot.h"
#include "game/presentation/screens/battle/EnemySlot.h"

using namespace Presentation::Battle;
using namespace State;

namespace
{

class BattleWindowTest : public Testing::BattleScreenFixture
{
protected:
    BattleWindow* window = nullptr;

    void Open(const std::vector<std::pair<std::string, BlockColor>>& placed)
    {
        Start(placed);
        auto& rect = canvas->Add<Engine::UI::Widget>("Battle");
        rect.Stretch();
        window = &rect.GetNode().AddComponent<BattleWindow>();
        window->Build();
        window->SetArena(arena.get());
        window->SetData(nullptr);
        window->OnOpen();
    }
    // Runs frames until the replay ends (at most 20 s).
    void RunReplay()
    {
        for (int i = 0; i < 1200 && (window->animationOngoing || window->Player().Running()); ++i)
        {
            Frames(1);
        }
    }
};

} // namespace

TEST_F(BattleWindowTest, LaysOutAColumnPerLaneWithSlotIndicesInFormationOrder)
{
    // Set before Open, which starts the battle and builds the columns. Slots are numbered lane by
    // lane: lane 0 holds slot 0, lane 1 holds 1 and 2, and slots 3, 4 and 5 take a lane each.
    stageRow.formation = {1, 2, 1, 1, 1};
    Open({{"goblin", BlockColor::Red}});
    ASSERT_EQ(window->enemyColumns.size(), 5u);
    ASSERT_EQ(window->enemySlots.size(), 6u);
    EXPECT_EQ(window->enemySlots[2]->Index(), 2);
    EXPECT_EQ(window->enemySlots[2]->Parent()->Name(), "Lane-1");
    EXPECT_EQ(window->enemySlots[5]->Parent()->Name(), "Lane-4");
}

TEST_F(BattleWindowTest, InputIsLockedUntilTheOpeningDropInEnds)
{
    Open({{"goblin", BlockColor::Red}});
    // The lock is up as soon as the window opens, before a single frame has run, so no input can
    // slip in ahead of the replay.
    EXPECT_TRUE(window->animationOngoing);
    EXPECT_FALSE(window->buttonFight->IsInteractable());
    // Blocks stay hidden until they drop in; otherwise the grid would be seen full before its own
    // fall.
    EXPECT_FALSE(window->grid->Slots()[0]->blockGroup->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(window->Player().Running());
    // DrawChain obeys the lock too, although it involves no pointer.
    EXPECT_FALSE(window->grid->DrawChain({{0, 0}, {0, 1}}));
    RunReplay();
    EXPECT_FALSE(window->animationOngoing);
    EXPECT_TRUE(window->buttonFight->IsInteractable());
    EXPECT_TRUE(window->grid->Slots()[0]->blockGroup->ActiveSelf());
    ASSERT_NE(window->enemySlots[0]->GetEnemy(), nullptr);
}

TEST_F(BattleWindowTest, AChainAndTheFightButtonReplayTheTurnToVictory)
{
    Open({{"goblin", BlockColor::Red}});
    RunReplay();
    // Five red cells: enough to kill the goblin in the nearest lane.
    ASSERT_TRUE(window->grid->DrawChain({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}));
    // The chain turns down at its end, so the labels belong to row 1, column 3, and not to the
    // last cell of the top row.
    EXPECT_TRUE(window->grid->GetSlot(At(1, 3))->attackEndGroup->ActiveSelf());
    window->buttonFight->Press();
    // The press locks input at once, with no frame in between, so a second press cannot start
    // another turn.
    EXPECT_TRUE(window->animationOngoing);
    EXPECT_FALSE(window->buttonFight->IsInteractable());
    RunReplay();
    EXPECT_TRUE(arena->VictoryMain());
    EXPECT_EQ(window->enemySlots[0]->GetEnemy(), nullptr);
    EXPECT_TRUE(window->leaveButton->ActiveSelf());
}

TEST_F(BattleWindowTest, ASecondPressOnAWeaponFiresItsAbilityOnlyWhenItIsFull)
{
    Open({{"goblin", BlockColor::Red}});
    RunReplay();
    Weapon& red = *arena->weapons[0];
    red.manaCurrent = red.ManaMax() - 1;
    // One mana short: the first press selects the weapon, the second only drops the selection and
    // spends nothing.
    window->ActionUseWeapon(0);
    EXPECT_EQ(window->selectedAbility, 0);
    window->ActionUseWeapon(0);
    EXPECT_EQ(window->selectedAbility, -1);
    EXPECT_EQ(red.manaCurrent, red.ManaMax() - 1);
    // Another weapon selects that one instead.
    window->ActionUseWeapon(0);
    window->ActionUseWeapon(1);
    EXPECT_EQ(window->selectedAbility, 1);
    red.manaCurrent = red.ManaMax();
    // Takes the selection back from weapon 1, so that the next press counts as the second one on
    // weapon 0.
    window->ActionUseWeapon(0);
    // The weapon is full now: this press empties its mana, the sign that the ability fired, and
    // clears the selection as before.
    window->ActionUseWeapon(0);
    EXPECT_EQ(window->selectedAbility, -1);
    EXPECT_EQ(red.manaCurrent, 0);
}

TEST_F(BattleWindowTest, ARevivedHeroIsShownAtOnce)
{
    Open({{"goblin", BlockColor::Red}});
    RunReplay();
    arena->hero->healthCurrent = 0;
    arena->hero->healthNext = 0;
    // No frame runs between the revival and the reading of the label, so the text must change
    // within this call.
    arena->ReviveHero();
    auto* label = dynamic_cast<Engine::UI::Label*>(window->Rect()->Find("Content/Arena/Bars/Health/Label"));
    ASSERT_NE(label, nullptr);
    // Leading spaces are skipped before comparing; the hero is expected back with half of its 100
    // health.
    EXPECT_EQ(label->PlainText().substr(label->PlainText().find_first_not_of(' ')), "50 / 100");
}
