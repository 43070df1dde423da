/*
 * Opens the stage details popup and the enemy popup on real and hand-built data and compares them
 * with the stage, the arena loadout and the daily reward counts. The fixture passes the popup a
 * pointer to a stage and a chapter index; later changes to the loadout or to stage progress must
 * reach the popup while it stays open. Pure rules, such as weapon effectiveness and the shrinking
 * side reward, are also tested directly through static methods without a window. The enemy popup
 * is reached from a head on the stage popup or opened with its own list of enemies.
 */
#include "StartedGame.h"

#include "engine/ui/Label.h"
#include "game/battle/ArenaConstants.h"
#include "game/presentation/screens/stages/EnemyDetailsWindow.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"

using Content::BlockColor;
using Presentation::WindowType;
using Presentation::Screens::EnemyDetailsWindow;
using Presentation::Screens::StageDetailsWindow;

namespace
{

class StageDetailsWindowTest : public Testing::StartedGame
{
protected:
    // The record points at the manager's own stage, not a copy, so progress made later shows in
    // the popup. An index past the end throws from at(). The chapter is counted from zero.
    StageDetailsWindow& Open(size_t stageIndex, int chapter = 0)
    {
        auto data = std::make_shared<StageDetailsWindow::Data>();
        data->stage = &State::StageManager::Instance()->stages.at(stageIndex);
        data->chapter = chapter;
        Windows().Open(WindowType::StageDetails, data, 0);
        Settle();
        return WindowOf<StageDetailsWindow>(WindowType::StageDetails);
    }

    std::string Text(const std::string& path)
    {
        auto* label = dynamic_cast<Engine::UI::Label*>(Find(path));
        return label != nullptr ? label->Text() : "<none>";
    }

    // Hidden children are left out, so a row may keep spare entries without changing the count. A
    // path that finds nothing counts as 0.
    size_t ActiveChildren(const std::string& path)
    {
        Engine::UI::Widget* row = Find(path);
        size_t count = 0;
        for (size_t i = 0; row != nullptr && i < row->ChildCount(); ++i)
        {
            count += row->GetNode().Child(i).ActiveSelf();
        }
        return count;
    }
};

} // namespace

TEST_F(StageDetailsWindowTest, TheLoadoutShowsItsWeaponsTheirEffectAndGatesTheFightButton)
{
    // Fills slots 0 to 2 and leaves slot 3 empty, which alone has to keep the fight button
    // disabled.
    GiveLoadout(3);
    auto* stages = State::StageManager::Instance();
    // The stage is unlocked by hand, so a lock cannot be the reason for the disabled button.
    stages->DebugUnlockStage(stages->stages.at(2));
    auto& popup = Open(2);
    const auto colors = popup.stage->EnemyColors();
    auto& arena = *State::ArenaManager::Instance();
    EXPECT_EQ(popup.heroIcon->Sprite(), "icon_hero_" + arena.hero->Id());
    for (size_t slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ(popup.weaponIcons[slot]->icon->Sprite(), "icon_weapon_" + arena.weapons[slot]->Id());
        // The mark in each slot must agree with the static rule applied to the same enemy colours,
        // so the window cannot use a rule of its own.
        EXPECT_EQ(popup.weaponIcons[slot]->effectiveGroup->ActiveSelf(),
                  StageDetailsWindow::IsWeaponEffective(&colors, arena.weapons[slot]->Color()));
    }
    EXPECT_EQ(popup.weaponIcons[3]->icon->Sprite(), "icon_weapon_empty");
    EXPECT_EQ(popup.weaponIcons[3]->background->Sprite(), "icon_weapon_empty_bg");
    EXPECT_FALSE(popup.weaponIcons[3]->effectiveGroup->ActiveSelf());
    EXPECT_FALSE(popup.button->IsInteractable());

    // Filling the slot while the popup is open redraws it.
    GiveLoadout(4);
    // No Settle is needed here: the popup redraws during the change of the loadout itself.
    EXPECT_EQ(popup.weaponIcons[3]->icon->Sprite(), "icon_weapon_" + arena.weapons[3]->Id());
    EXPECT_TRUE(popup.button->IsInteractable());

    // Without a hero nothing can be fought.
    arena.SetHero(nullptr);
    // The weapons are still complete, so the missing hero is what disables the button again.
    EXPECT_EQ(popup.heroIcon->Sprite(), "icon_hero_empty");
    EXPECT_FALSE(popup.button->IsInteractable());
}

TEST_F(StageDetailsWindowTest, ALockedStageShowsWhyAndCannotBeFought)
{
    // A full loadout leaves the lock as the one reason why the fight cannot start.
    GiveLoadout(4);
    auto& popup = Open(1);
    EXPECT_FALSE(popup.button->IsInteractable());
    ASSERT_NE(popup.lockedLabel.Get(), nullptr);
    EXPECT_TRUE(popup.lockedLabel->ActiveSelf());
    EXPECT_EQ(Text("StageDetails/Frame/Locked"), "Win the previous stage to unlock this one.");
    // Calls the action directly, past the disabled button: the action has to refuse a locked stage
    // by itself.
    popup.ActionFight();
    EXPECT_FALSE(Windows().IsOpen(WindowType::Battle));

    // Winning the stage before it opens this one while the popup is open.
    auto* stages = State::StageManager::Instance();
    // Completing stage 0 unlocks stage 1, and the open popup must follow without being opened
    // again.
    stages->CompleteStage(stages->stages.at(0), false);
    EXPECT_TRUE(popup.button->IsInteractable());
    EXPECT_FALSE(popup.lockedLabel->ActiveSelf());
}

TEST_F(StageDetailsWindowTest, AWeaponIsEffectiveWhenItsMultiplierBeatsAnyEnemyColour)
{
    // Without a colour list, or with an empty one, there is no enemy to be effective against, so
    // the answer is false.
    EXPECT_FALSE(StageDetailsWindow::IsWeaponEffective(nullptr, BlockColor::Red));
    const std::vector<BlockColor> none;
    EXPECT_FALSE(StageDetailsWindow::IsWeaponEffective(&none, BlockColor::Red));
    // Runs through each weapon colour against each enemy colour, so a colour added to the
    // enumeration is covered without a change here.
    for (const auto& weapon : Content::EnumEntries(BlockColor{}))
    {
        for (const auto& enemy : Content::EnumEntries(BlockColor{}))
        {
            // Two colours in the list check that one match is enough, wherever it stands.
            const std::vector<BlockColor> colors{BlockColor::Colorless, enemy.value};
            // A multiplier above 0 counts as effective. The expected value is worked out from the
            // arena's own table, so changing the table does not break the test.
            const bool expected = State::ArenaConstants::ColorMultiplier(weapon.value, BlockColor::Colorless) > 0 ||
                                  State::ArenaConstants::ColorMultiplier(weapon.value, enemy.value) > 0;
            EXPECT_EQ(StageDetailsWindow::IsWeaponEffective(&colors, weapon.value), expected)
                << weapon.name << " on " << enemy.name;
        }
    }
}

TEST_F(StageDetailsWindowTest, TheSideRewardShrinksAndTurnsColourWithTheDailyLimit)
{
    using Engine::Render::Color;
    // Five per win, the amount that the remaining daily allowance may cut down.
    const Content::Common::ItemStack reward("orbs", 5);
    struct Case
    {
        bool limited;
        int claimed, limit, shown;
        // No value means that the label keeps its usual colour.
        std::optional<Color> color;
    };
    // The shown amount is the smaller of 5 and what is left today, never below 0. For 57 of 60
    // that is 3; 70 of 60 would give -10 and shows 0. With 55 of 60 exactly 5 are left, so nothing
    // is cut and no colour is set. Without a limit the counts of -1 are ignored.
    for (Case c : {Case{true, 60, 60, 0, Color{0.64f, 0, 0.02f, 1}}, Case{true, 70, 60, 0, Color{0.64f, 0, 0.02f, 1}},
                   Case{true, 57, 60, 3, Color{0.75f, 0.38f, 0, 1}}, Case{true, 0, 60, 5, std::nullopt},
                   Case{true, 55, 60, 5, std::nullopt}, Case{false, -1, -1, 5, std::nullopt}})
    {
        const auto view = StageDetailsWindow::SideReward(reward, c.limited, c.claimed, c.limit);
        EXPECT_EQ(view.stack.id, "orbs");
        EXPECT_EQ(view.stack.amount, c.shown) << c.claimed << " of " << c.limit;
        EXPECT_EQ(view.color.has_value(), c.color.has_value()) << c.claimed << " of " << c.limit;
        // The expectation above does not stop the test when it fails, so both colours are checked
        // before they are read.
        if (view.color && c.color)
        {
            EXPECT_FLOAT_EQ(view.color->r, c.color->r);
            EXPECT_FLOAT_EQ(view.color->g, c.color->g);
        }
    }

    // On the popup: the daily count used up shows 0 and the limit line.
    State::StageManager::Instance()->DebugSetDailyRewardClaimed("orbs", 1000);
    Open(0);
    EXPECT_TRUE(Find("StageDetails/Frame/Side")->ActiveSelf());
    // The amount has to end in a space and a zero: the first " 0" must start two characters before
    // the end. In a text of 4 characters that is position 2.
    EXPECT_EQ(Text("StageDetails/Frame/Side/SideReward/Amount").find(" 0"), Text("StageDetails/Frame/Side/SideReward/Amount").size() - 2);
    EXPECT_TRUE(Find("StageDetails/Frame/Side/SideLimit")->ActiveSelf());
    const auto status = State::StageManager::Instance()->GetDailyRewardStatus("orbs");
    // The expected line is built from the manager's status, so it holds whatever the content's
    // limit is.
    EXPECT_EQ(Text("StageDetails/Frame/Side/SideLimit"),
              "Today: " + std::to_string(status.claimed) + " / " + std::to_string(status.limit));
    EXPECT_EQ(Text("StageDetails/Frame/Side/SideLabel"),
              "Turn limit: " + std::to_string(State::StageManager::Instance()->stages[0].TimerSide()));
}

TEST_F(StageDetailsWindowTest, TitlesObjectivesAndEnemiesComeFromTheStage)
{
    // Chapter index 1 shows as the Roman numeral II, while the id of its name keeps the index
    // counted from zero.
    auto& popup = Open(3, 1);
    EXPECT_EQ(Text("StageDetails/Frame/ChapterNumber"), "Chapter II");
    EXPECT_EQ(popup.chapterName->LocalizationId(), "chapter_name_1");
    EXPECT_EQ(Text("StageDetails/Frame/StageBadge/Number"), popup.stage->Id());
    EXPECT_EQ(ActiveChildren("StageDetails/Frame/Objectives"), popup.stage->Objectives().size());
    // One head per kind, in order of first appearance.
    std::vector<std::string> kinds;
    for (const auto& enemy : popup.stage->Enemies())
    {
        // Keeps the first appearance of each id, so the list has the order in which the heads must
        // stand.
        if (std::find(kinds.begin(), kinds.end(), enemy.id) == kinds.end())
        {
            kinds.push_back(enemy.id);
        }
    }
    // The stage must contain some kind twice, otherwise the row would look right even without
    // grouping.
    ASSERT_LT(kinds.size(), popup.stage->Enemies().size());
    ASSERT_EQ(ActiveChildren("StageDetails/Frame/Enemies"), kinds.size());
    Engine::UI::Widget* row = Find("StageDetails/Frame/Enemies");
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        auto* display = row->GetNode().Child(i).GetComponent<Presentation::Screens::EnemyDisplay>();
        EXPECT_EQ(display->icon->Sprite(), "icon_enemy_head_" + kinds[i]);
    }
    // The colour marks show exactly the enemy colours.
    const auto colors = popup.stage->EnemyColors();
    for (const auto& mark : popup.enemyColors)
    {
        // Each mark is checked both ways: on for a colour the stage has, off for one it lacks.
        EXPECT_EQ(mark->GetNode().ActiveSelf(), std::find(colors.begin(), colors.end(), mark->color) != colors.end());
    }

    // A head opens the enemy popup on its kind, which leafs through the kinds and wraps.
    row->GetNode().Child(1).GetComponent<Engine::UI::Button>()->Press();
    Settle();
    ASSERT_TRUE(Windows().IsOpen(WindowType::EnemyDetails));
    auto& enemy = WindowOf<EnemyDetailsWindow>(WindowType::EnemyDetails);
    // The popup gets the list of kinds without repeats, not the stage's full list of enemies.
    ASSERT_EQ(enemy.enemies.size(), kinds.size());
    EXPECT_EQ(enemy.currentEnemy->id, kinds[1]);
    // Starts on the second kind, so one step back reaches the first. A further step left wraps to
    // the last, and a step right from there wraps to the first again.
    enemy.ChangeEnemy(-1);
    EXPECT_EQ(enemy.currentEnemy->id, kinds[0]);
    enemy.ActionLeft();
    EXPECT_EQ(enemy.currentEnemy->id, kinds.back());
    enemy.ActionRight();
    EXPECT_EQ(enemy.currentEnemy->id, kinds[0]);
    EXPECT_EQ(enemy.pic->Sprite(), "icon_enemy_head_" + kinds[0]);
}

TEST_F(StageDetailsWindowTest, TheEnemyPopupShowsAttacksAndTheDebuffOfEitherRange)
{
    using Enemy = EnemyDetailsWindow::ParsedEnemy;
    // Each enemy has an id, its health, then its melee and its ranged attack. An attack lists the
    // turns between attacks, the damage, the debuff id and the debuff's strength; an empty id
    // means no debuff.
    Enemy rangedOnly{"slime", 7, {1, 0, "", 0}, {2, 3, "freeze_single", 2}};
    Enemy meleeFirst{"imp", 4, {1, 2, "thorns_single", 4}, {3, 1, "rock_row", 1}};
    Enemy plain{"goblin", 3, {1, 1, "", 0}, {2, 0, "", 0}};
    auto data = std::make_shared<EnemyDetailsWindow::Data>();
    // The list holds pointers to the locals above, so they have to live as long as the popup uses
    // them.
    data->enemies = {&rangedOnly, &meleeFirst, &plain};
    Windows().Open(WindowType::EnemyDetails, data, 0);
    Settle();
    auto& popup = WindowOf<EnemyDetailsWindow>(WindowType::EnemyDetails);
    // No kind asked for: the first.
    ASSERT_EQ(popup.currentEnemy, &rangedOnly);
    EXPECT_EQ(Text("EnemyDetails/Frame/Health/Amount"), "7");
    EXPECT_EQ(Text("EnemyDetails/Frame/Name"), "Slime");
    // Melee damage is 0 for this enemy, which hides its damage block, while its waiting time is
    // still shown further down.
    EXPECT_FALSE(popup.melee.effectDamageGroup->ActiveSelf());
    EXPECT_TRUE(popup.ranged.effectDamageGroup->ActiveSelf());
    EXPECT_EQ(Text("EnemyDetails/Frame/Ranged/Damage/Amount"), "3");
    EXPECT_EQ(Text("EnemyDetails/Frame/Melee/Wait"), "Turns between attacks: 1");
    EXPECT_FALSE(popup.melee.effectStatusGroup->ActiveSelf());
    EXPECT_TRUE(popup.ranged.effectStatusGroup->ActiveSelf());
    EXPECT_EQ(popup.ranged.effectStatusIcon->Sprite(), "attack_debuff_freeze_single");
    // The details come from the ranged attack here, because the melee attack has no debuff.
    ASSERT_TRUE(popup.statusDetailsGroup->ActiveSelf());
    EXPECT_EQ(popup.statusDetailsName->LocalizationId(), "debuff_freeze_single");
    EXPECT_EQ(popup.statusDetailsDesc->LocalizationId(), "debuff_freeze_single_desc");
    // The debuff's strength fills the placeholder in its description, here the 2 from the ranged
    // attack.
    EXPECT_EQ(popup.statusDetailsDesc->LocalizationParams(), std::vector<std::string>{"2"});

    popup.ActionRight();
    EXPECT_EQ(Text("EnemyDetails/Frame/Name"), "Imp");
    // Both attacks of this enemy carry a debuff, and the melee one takes precedence: thorns with
    // strength 4, not rock with 1.
    EXPECT_EQ(popup.statusDetailsName->LocalizationId(), "debuff_thorns_single");
    EXPECT_EQ(popup.statusDetailsDesc->LocalizationParams(), std::vector<std::string>{"4"});
    popup.ActionRight();
    // With no debuff on either attack the details block must disappear and not keep the previous
    // enemy's text.
    EXPECT_FALSE(popup.statusDetailsGroup->ActiveSelf());
}

TEST_F(StageDetailsWindowTest, AStageWithoutSideRewardHidesTheSideBlock)
{
    Open(0);
    // Confirms that the block is visible for the unchanged stage, so that hiding it below is a
    // real change.
    EXPECT_TRUE(Find("StageDetails/Frame/Side")->ActiveSelf());
    auto content = State::StageManager::Instance()->stages[0].content;
    // Works on a copy, because the content behind the pointer is used by the manager's own stage.
    Content::ContentStages::ParsedStage bare = *content;
    bare.rewardSide.reset();
    State::StageState saved;
    // The stage built below has index 0, so the saved state needs one entry for it.
    saved.stages.resize(1);
    State::Stage stage(bare, saved, 0, nullptr);
    auto data = std::make_shared<StageDetailsWindow::Data>();
    data->stage = &stage;
    Windows().Open(WindowType::StageDetails, data, 0);
    Settle();
    EXPECT_FALSE(Find("StageDetails/Frame/Side")->ActiveSelf());
    // The popup's record points at the local stage, so the popup is closed and settled before that
    // stage goes out of scope.
    Windows().CloseTop(WindowType::StageDetails);
    Settle();
}
