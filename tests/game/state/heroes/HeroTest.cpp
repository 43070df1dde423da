#include "game/state/heroes/Hero.h"

#include "game/state/StateTestContent.h"

#include <gtest/gtest.h>

namespace
{

using State::Hero;
using State::HeroState;
using StateTest::LevelRow;
using StateTest::MakeHero;

// Level rows are authored out of order on purpose: rows are found by level, not by position.
const auto knight = MakeHero("knight", {
                                           {2, 140, 12, 6, 10, 500},
                                           {1, 100, 10, 5, 0, 0},
                                           {3, 180, 14, 7, 20, 900},
                                       });

TEST(HeroTest, FindsItsRowsByLevel)
{
    HeroState roster{{{"knight", 2}}};
    Hero hero(knight, roster, 0);

    EXPECT_EQ(hero.HealthMax(), 140);
    EXPECT_EQ(hero.StaminaMax(), 12);
    EXPECT_EQ(hero.PassivePower(), 6);
    EXPECT_TRUE(hero.CanUpgrade());
    EXPECT_EQ(hero.UpgradeHealthMax(), 180);
    EXPECT_EQ(hero.Costs(), (std::vector<Content::Common::ItemStack>{{"knight", 20}, {"soft", 900}}));

    hero.UpgradeLevel();
    EXPECT_EQ(roster.heroes[0].level, 3);
    EXPECT_EQ(hero.HealthMax(), 180);
    EXPECT_FALSE(hero.CanUpgrade());
    EXPECT_TRUE(hero.Costs().empty());
    EXPECT_EQ(hero.UpgradeHealthMax(), 0);
}

TEST(HeroTest, LockedHeroShowsItsFirstLevel)
{
    HeroState roster{{{"knight", 0}}};
    Hero hero(knight, roster, 0);

    EXPECT_EQ(hero.ContentLevel(), nullptr);
    EXPECT_EQ(hero.HealthMax(), 0);
    EXPECT_EQ(hero.HealthMaxDisplay(), 100);
    EXPECT_EQ(hero.StaminaMaxDisplay(), 10);
    EXPECT_EQ(hero.PassivePowerDisplay(), 5);
    EXPECT_TRUE(hero.CanUpgrade());
    EXPECT_TRUE(hero.Costs().empty()); // the first level costs nothing in this content
}

TEST(HeroTest, LevelWithoutRowsAnswersZero)
{
    // A saved level beyond the content (content shrank since the save): no row, no next row.
    HeroState roster{{{"knight", 9}}};
    Hero hero(knight, roster, 0);

    EXPECT_EQ(hero.HealthMax(), 0);
    EXPECT_EQ(hero.HealthMaxDisplay(), 0);
    EXPECT_EQ(hero.UpgradePassivePower(), 0);
    EXPECT_FALSE(hero.CanUpgrade());
    EXPECT_TRUE(hero.Costs().empty());

    hero.DebugReset();
    EXPECT_EQ(hero.Level(), 0);
    EXPECT_EQ(hero.HealthMaxDisplay(), 100);
}

} // namespace
