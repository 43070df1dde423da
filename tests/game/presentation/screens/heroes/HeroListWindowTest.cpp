/*
 * Checks the hero list window against the hero roster: tile order, texts, colours, shard bars and
 * the popup a tile opens. The tests change state through Give, SetLevel or UpgradeHero, let the
 * resulting notice reach the open list, and then read its live tiles again. Because a redraw can
 * reorder tiles, they are mostly looked up by hero id instead of by position.
 */
#include "HeroScreensFixture.h"

using Presentation::Screens::HeroDetailsWindow;
using Presentation::Screens::HeroListElement;
using Presentation::Screens::HeroListWindow;

namespace
{

class HeroListWindowTest : public Testing::HeroScreensFixture
{
protected:
    // Keeps the order of the instances, so comparing the result checks the sorting as well as the
    // content.
    std::vector<std::string> ShownIds(const HeroListWindow& list)
    {
        std::vector<std::string> ids;
        for (const auto& tile : list.heroes.Instances())
        {
            ids.push_back(tile->hero->Id());
        }
        return ids;
    }

    // Throws when no tile matches, which ends the test with the missing id instead of returning a
    // reference to nothing.
    HeroListElement& Tile(const HeroListWindow& list, const std::string& id)
    {
        for (const auto& tile : list.heroes.Instances())
        {
            if (tile->hero->Id() == id)
            {
                return *tile;
            }
        }
        throw std::runtime_error("no tile for " + id);
    }
};

} // namespace

TEST_F(HeroListWindowTest, TilesShowTheRosterHighestLevelFirstAndLockedHeroesGrey)
{
    Give("sir_gawl", 5);
    auto& list = OpenList();
    const auto& roster = State::HeroManager::Instance()->heroes;
    // Three heroes leave at least two locked ones behind the leader, enough for their relative
    // order to mean something.
    ASSERT_GE(roster.size(), 3u);
    // The starting hero leads; the locked ones follow in roster order.
    std::vector<std::string> expected{"sir_gawl"};
    for (const auto& hero : roster)
    {
        if (hero.Id() != "sir_gawl")
        {
            expected.push_back(hero.Id());
        }
    }
    EXPECT_EQ(ShownIds(list), expected);
    EXPECT_EQ(list.currentHeroes.size(), roster.size());

    auto& owned = Tile(list, "sir_gawl");
    EXPECT_EQ(owned.icon->Sprite(), "icon_hero_sir_gawl");
    EXPECT_EQ(owned.icon->material, Engine::UI::Image::Material::Normal);
    EXPECT_EQ(TextOf(owned.levelLabel.Get()), "1");
    EXPECT_EQ(TextOf(owned.healthLabel.Get()), "<sprite name=life> 40");
    EXPECT_EQ(TextOf(owned.staminaLabel.Get()), "<sprite name=stamina> 12");
    EXPECT_EQ(TextOf(owned.shardBar.label.Get()), "<sprite name=shard> 5 / 10");
    EXPECT_NEAR(Fill(owned.shardBar), 0.5f, 0.01f);

    // A locked hero: grey, level 0, the first level's numbers.
    auto& locked = Tile(list, "fennic");
    EXPECT_EQ(locked.icon->material, Engine::UI::Image::Material::Grey);
    EXPECT_EQ(TextOf(locked.levelLabel.Get()), "0");
    EXPECT_EQ(TextOf(locked.healthLabel.Get()), "<sprite name=life> 34");
    EXPECT_EQ(TextOf(locked.staminaLabel.Get()), "<sprite name=stamina> 13");
}

TEST_F(HeroListWindowTest, ShardsAndUpgradesRedrawAndReorderTheOpenList)
{
    auto& list = OpenList();
    Give("sir_gawl", 5);
    EXPECT_EQ(TextOf(Tile(list, "sir_gawl").shardBar.label.Get()), "<sprite name=shard> 5 / 10");
    EXPECT_NEAR(Fill(Tile(list, "sir_gawl").shardBar), 0.5f, 0.01f);
    // Fill returns -1 when the bar or its full-width widget is missing, so a 0 here means a real
    // bar that is empty.
    EXPECT_FLOAT_EQ(Fill(Tile(list, "fennic").shardBar), 0);

    // Unlocking and upgrading the last hero of the roster puts it first, with its colour back.
    const std::string last = State::HeroManager::Instance()->heroes.back().Id();
    Give(last, 20);
    Give("soft", 1000);
    auto& roster = *State::HeroManager::Instance();
    // The first call unlocks the hero, level 0 to 1, and the second raises it to 2. One upgrade
    // would only tie with sir_gawl at level 1.
    roster.UpgradeHero(Hero(last));
    roster.UpgradeHero(Hero(last));
    // Give runs frames itself, but UpgradeHero is called directly here, so the list needs this
    // before it is read.
    Frames();
    ASSERT_EQ(Hero(last).Level(), 2);
    EXPECT_EQ(ShownIds(list).front(), last);
    EXPECT_EQ(ShownIds(list).at(1), "sir_gawl");
    EXPECT_EQ(Tile(list, last).icon->material, Engine::UI::Image::Material::Normal);
    EXPECT_EQ(TextOf(Tile(list, last).levelLabel.Get()), "2");

    // Closed, the list no longer follows the roster.
    Windows().Open(WindowType::StageList, nullptr, 0);
    Settle();
    ASSERT_FALSE(Windows().IsOpen(WindowType::HeroList));
    Give("sir_gawl", 3);
    // The inventory now holds 5 + 3 = 8 shards; a list still listening would show 8 / 10.
    EXPECT_EQ(TextOf(Tile(list, "sir_gawl").shardBar.label.Get()), "<sprite name=shard> 5 / 10");
}

TEST_F(HeroListWindowTest, AHeroAtItsLastLevelShowsOnlyItsShardCountAndAFullBarOnceItHasOne)
{
    auto& list = OpenList();
    const int last = Hero("sir_gawl").content->levels.back().level;
    // Announces the change without running a frame, so the tile has to be up to date as soon as
    // the event returns.
    SetLevel("sir_gawl", last);
    auto& tile = Tile(list, "sir_gawl");
    // There is no next level and so no cost to divide by: the label drops its "/ cost" part and
    // the bar is either empty at 0 shards or full from the first one.
    EXPECT_EQ(TextOf(tile.shardBar.label.Get()), "<sprite name=shard> 0");
    EXPECT_FLOAT_EQ(Fill(tile.shardBar), 0);
    Give("sir_gawl", 1);
    EXPECT_EQ(TextOf(tile.shardBar.label.Get()), "<sprite name=shard> 1");
    EXPECT_FLOAT_EQ(Fill(tile.shardBar), 1);
}

TEST_F(HeroListWindowTest, ATilePressOpensThePopupOnItsHeroWithTheListAsShown)
{
    auto& list = OpenList();
    auto& tile = *list.heroes.Instances().at(2);
    tile.ActionSelected();
    Settle();
    ASSERT_TRUE(Windows().IsOpen(WindowType::HeroDetails));
    auto& popup = Details();
    // Both sides are pointers, so the popup must hold the very hero of the tile, not one with
    // equal values.
    EXPECT_EQ(popup.hero, tile.hero);
    EXPECT_EQ(popup.list, list.currentHeroes);
    // The tile is found by its hero's name.
    EXPECT_NE(Find("HeroList/Heroes/Hero-" + tile.hero->Id()), nullptr);
}
