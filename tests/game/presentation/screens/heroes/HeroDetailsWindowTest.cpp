/*
 * Drives the hero details popup inside the started game and checks what it draws and what its
 * upgrade and arrow actions do to the shared hero and inventory managers. A test first sets up
 * shards or a level, then opens the popup through OpenDetails, which waits for it to settle, and
 * calls the popup's actions directly instead of tapping. The popup redraws in place when heroes
 * change, so a reference taken at opening stays good for later checks.
 */
#include "HeroScreensFixture.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/InlineSpriteTag.h"

using Presentation::Screens::HeroDetailsWindow;
using Presentation::Screens::HeroLevelsWindow;

namespace
{

class HeroDetailsWindowTest : public Testing::HeroScreensFixture
{
};

} // namespace

TEST_F(HeroDetailsWindowTest, ALockedHeroIsUnlockedForShardsAloneAndThenOffersItsNextLevel)
{
    // Ten shards are exactly the price of the unlock, so the bar reads 10 / 10 with a full fill
    // and nothing is left afterwards.
    Give("fennic", 10);
    auto& popup = OpenDetails("fennic");
    EXPECT_EQ(popup.icon->Sprite(), "icon_hero_fennic");
    EXPECT_EQ(popup.nameLabel->Text(), "Fennic");
    // Level 0 means locked. The health shown is already 34, the same figure the upgrade label
    // gives, so the unlock promises no gain in health.
    EXPECT_EQ(TextOf(popup.levelLabel.Get()), "0");
    EXPECT_EQ(TextOf(popup.healthLabel.Get()), "34");
    EXPECT_EQ(popup.abilityLabel->Text(), "Mana Spark");
    EXPECT_EQ(popup.descriptionLabel->Text(), "New blocks have a 8% chance to carry Mana");
    ASSERT_TRUE(popup.upgrade->ActiveSelf());
    EXPECT_EQ(HeroDetailsWindow::CostText(Hero("fennic")), "FREE");
    EXPECT_EQ(popup.upgradeCostLabel->Text(), "Unlock FREE");
    // Each language says "free" in its own words.
    QOV::Localization::LocalizationManager::ForceLanguage("de");
    popup.Refresh();
    EXPECT_EQ(popup.upgradeCostLabel->Text(), "Freischalten GRATIS");
    // The forced language is global, so English must come back before the later texts are
    // compared. The German check is an EXPECT, which lets this line run even when that check
    // fails.
    QOV::Localization::LocalizationManager::ForceLanguage("en");
    popup.Refresh();
    EXPECT_EQ(TextOf(popup.healthUpgradeLabel.Get()), "34");
    EXPECT_TRUE(popup.upgradeButton->IsInteractable());
    EXPECT_EQ(TextOf(popup.shardBar.label.Get()), "<sprite name=shard> 10 / 10");
    EXPECT_FLOAT_EQ(Fill(popup.shardBar), 1);

    popup.ActionUpgrade();
    Frames();
    ASSERT_EQ(Hero("fennic").Level(), 1);
    EXPECT_EQ(State::InventoryManager::Instance()->GetItem("fennic").GetAmount(), 0);
    // Redrawn on the change: the next level costs soft currency and shards the player lacks.
    EXPECT_EQ(TextOf(popup.levelLabel.Get()), "1");
    EXPECT_EQ(popup.upgradeCostLabel->Text(),
              "Upgrade " + Presentation::Generic::InlineSpriteTag::GetItem("soft") + " 150");
    EXPECT_EQ(TextOf(popup.healthUpgradeLabel.Get()), "40");
    EXPECT_EQ(popup.abilityUpgradeLabel->Text(), "New blocks have a 10% chance to carry Mana");
    EXPECT_FALSE(popup.upgradeButton->IsInteractable());
    // A refused upgrade changes nothing.
    popup.ActionUpgrade();
    EXPECT_EQ(Hero("fennic").Level(), 1);
}

TEST_F(HeroDetailsWindowTest, AnUpgradePaysBothCostsFromTheInventory)
{
    // Two shards more than the price of 10: the upgrade leaves 2, which the bar then shows against
    // the next level's 20.
    Give("sir_gawl", 12);
    auto& popup = OpenDetails("sir_gawl");
    const int soft = State::InventoryManager::Instance()->GetItem("soft").GetAmount();
    ASSERT_GE(soft, 150);
    EXPECT_TRUE(popup.upgradeButton->IsInteractable());
    popup.ActionUpgrade();
    Frames();
    EXPECT_EQ(Hero("sir_gawl").Level(), 2);
    EXPECT_EQ(State::InventoryManager::Instance()->GetItem("sir_gawl").GetAmount(), 2);
    EXPECT_EQ(State::InventoryManager::Instance()->GetItem("soft").GetAmount(), soft - 150);
    EXPECT_EQ(TextOf(popup.shardBar.label.Get()), "<sprite name=shard> 2 / 20");
}

TEST_F(HeroDetailsWindowTest, AtTheLastLevelTheUpgradeBlockIsHidden)
{
    // The last level is read from the content, so the test holds when levels are added.
    SetLevel("sir_gawl", Hero("sir_gawl").content->levels.back().level);
    auto& popup = OpenDetails("sir_gawl");
    EXPECT_FALSE(popup.upgrade->ActiveSelf());
    // With no next level there is no target, and the label shows the owned amount alone.
    EXPECT_EQ(TextOf(popup.shardBar.label.Get()), "<sprite name=shard> 0");
    // Stepping back a level brings the block back.
    SetLevel("sir_gawl", Hero("sir_gawl").content->levels.back().level - 1);
    // No frame runs after SetLevel, so the popup has to redraw while the change event is being
    // raised.
    EXPECT_TRUE(popup.upgrade->ActiveSelf());
}

TEST_F(HeroDetailsWindowTest, TheArrowsLeafThroughTheListAndWrapAtBothEnds)
{
    // OpenDetails builds its list with the same function, so these indices match the popup's own
    // order.
    const auto order =
        Presentation::Screens::HeroListWindow::OrderedHeroes(State::HeroManager::Instance()->heroes);
    const size_t n = order.size();
    struct Case
    {
        size_t start;
        bool next;
        size_t expected;
    };
    // The first two cases wrap, from the last hero to index 0 and from index 0 to the last; the
    // other two step between 1 and 2 inside the list.
    for (const Case& c : {Case{n - 1, true, 0}, Case{0, false, n - 1}, Case{1, true, 2}, Case{2, false, 1}})
    {
        auto& popup = OpenDetails(order[c.start]->Id());
        c.next ? popup.ActionNext() : popup.ActionBack();
        Settle();
        EXPECT_EQ(Details().hero, order[c.expected]) << "from " << c.start << (c.next ? " next" : " back");
        EXPECT_EQ(Details().list, order);
    }
    // One popup, not a stack of them.
    EXPECT_EQ(Windows().Stack(Presentation::WindowLayer::Top).Count(), 1);
}

TEST_F(HeroDetailsWindowTest, TheInfoButtonOpensTheHerosLevelTable)
{
    auto& popup = OpenDetails("liselle");
    popup.ActionInfo();
    Settle();
    ASSERT_TRUE(Windows().IsOpen(WindowType::HeroLevels));
    auto& table = WindowOf<HeroLevelsWindow>(WindowType::HeroLevels);
    // Compares addresses: the table must show the manager's own hero, not a copy.
    EXPECT_EQ(table.hero, &Hero("liselle"));
    EXPECT_EQ(table.nameLabel->Text(), "Liselle");
}
