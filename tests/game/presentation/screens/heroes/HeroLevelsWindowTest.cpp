/*
 * Checks the rows of the hero levels window against the hero's content table in a started game.
 * Open hands the window a hero through its Data and settles the interface, and the tests then read
 * the row instances the window built. Two tests look at those rows as drawn, while the last calls
 * Init again on a live row with a hand-made hero, to reach level data the real content does not
 * supply.
 */
#include "HeroScreensFixture.h"
#include "game/presentation/core/InlineSpriteTag.h"

using Presentation::Screens::HeroLevelElement;
using Presentation::Screens::HeroLevelsWindow;

namespace
{

class HeroLevelsWindowTest : public Testing::HeroScreensFixture
{
protected:
    HeroLevelsWindow& Open(const std::string& id)
    {
        auto data = std::make_shared<HeroLevelsWindow::Data>();
        data->hero = &Hero(id);
        Windows().Open(WindowType::HeroLevels, data, 0);
        Settle();
        return WindowOf<HeroLevelsWindow>(WindowType::HeroLevels);
    }
};

} // namespace

TEST_F(HeroLevelsWindowTest, OneRowPerContentLevelMarkingOnlyWhatTheLevelChanges)
{
    auto& table = Open("sir_gawl");
    const auto& levels = Hero("sir_gawl").content->levels;
    const auto& rows = table.levels.Instances();
    // The loop below indexes both lists with the same i, so a difference in size has to stop the
    // test here.
    ASSERT_EQ(rows.size(), levels.size());
    EXPECT_EQ(table.nameLabel->Text(), "Sir Gawl");
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const HeroLevelElement& row = *rows[i];
        const auto& level = levels[i];
        const auto* previous = i > 0 ? &levels[i - 1] : nullptr;
        SCOPED_TRACE("level " + std::to_string(level.level));
        // Compares addresses: the row must point at the content's own entry, not at an equal copy.
        EXPECT_EQ(row.contentLevel, &level);
        EXPECT_EQ(row.levelLabel->Text(), "Level " + std::to_string(level.level));
        EXPECT_EQ(TextOf(row.healthUpgradeLabel.Get()), std::to_string(level.health));
        EXPECT_EQ(row.healthUpgrade->ActiveSelf(), previous == nullptr || previous->health != level.health);
        EXPECT_EQ(row.staminaUpgrade->ActiveSelf(),
                  previous == nullptr || previous->stamina != level.stamina);
        EXPECT_EQ(row.abilityUpgrade->ActiveSelf(),
                  previous == nullptr || previous->passivePower != level.passivePower);
    }
    // The content keeps the stamina of level 1 at level 2: that mark is hidden there.
    ASSERT_EQ(levels[0].stamina, levels[1].stamina);
    EXPECT_FALSE(rows[1]->staminaUpgrade->ActiveSelf());
    EXPECT_TRUE(rows[0]->staminaUpgrade->ActiveSelf());
}

TEST_F(HeroLevelsWindowTest, CostsShowOnlyTheStacksALevelHas)
{
    auto& table = Open("sir_gawl");
    const auto& rows = table.levels.Instances();
    ASSERT_GE(rows.size(), 2u);
    const std::string soft = Presentation::Generic::InlineSpriteTag::GetItem("soft");
    const std::string shard = Presentation::Generic::InlineSpriteTag::GetItem("sir_gawl");
    // With an empty tag the check for soft + "150" would shrink to "150" and pass without an icon.
    ASSERT_FALSE(soft.empty());
    // Level 1 costs shards only.
    EXPECT_FALSE(rows[0]->costSoftLabel->GetNode().ActiveSelf());
    EXPECT_TRUE(rows[0]->costShardLabel->GetNode().ActiveSelf());
    EXPECT_EQ(TextOf(rows[0]->costShardLabel.Get()), shard + "10");
    EXPECT_TRUE(rows[1]->costSoftLabel->GetNode().ActiveSelf());
    EXPECT_EQ(TextOf(rows[1]->costSoftLabel.Get()), soft + "150");
}

TEST_F(HeroLevelsWindowTest, ARowWithoutAPreviousLevelOrCostsIsDrawnSafely)
{
    // A hand-made content row: levels out of order and without any cost.
    Content::ContentHeroes::ParsedHero hero;
    hero.id = "sir_gawl";
    hero.levels = {{3, 50, 10, 5, {}}, {2, 50, 11, 5, {}}};
    auto& table = Open("sir_gawl");
    auto& row = *table.levels.Instances().at(0);
    // Row 0 was drawn for level 1 with its marks and shard cost showing, so the false checks below
    // also prove that Init switches off what an earlier draw left on.
    row.Init(hero, hero.levels[0]);
    // Level 3 follows level 2, wherever that row stands: only the stamina changed.
    EXPECT_FALSE(row.healthUpgrade->ActiveSelf());
    EXPECT_TRUE(row.staminaUpgrade->ActiveSelf());
    EXPECT_FALSE(row.abilityUpgrade->ActiveSelf());
    EXPECT_FALSE(row.costSoftLabel->GetNode().ActiveSelf());
    EXPECT_FALSE(row.costShardLabel->GetNode().ActiveSelf());
    // No level 1 exists in this hero, so level 2 has nothing to compare with and its health counts
    // as changed, although both entries hold 50.
    row.Init(hero, hero.levels[1]);
    EXPECT_TRUE(row.healthUpgrade->ActiveSelf());
}
