/*
 * Checks the rich text tags that put sprites into a line of text, looked up by item id or block
 * status. The lookups read a static table, which the fixture builds before each test and clears
 * afterwards. Anything without a tag gives an empty string, so callers can append the result as it
 * is.
 */
#include "game/presentation/core/InlineSpriteTag.h"

#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentWeapons.h"

#include <gtest/gtest.h>

using Presentation::Generic::InlineSpriteTag;

namespace
{
class InlineSpriteTagTest : public ::testing::Test
{
protected:
    void SetUp() override { InlineSpriteTag::BuildTable(); }
    void TearDown() override { InlineSpriteTag::Clear(); }
};
} // namespace

TEST_F(InlineSpriteTagTest, CurrenciesHeroesWeaponsAndRandomRewardsHaveTags)
{
    EXPECT_EQ(InlineSpriteTag::GetItem("soft"), "<sprite name=soft>");
    // Ids are matched with their exact case.
    EXPECT_EQ(InlineSpriteTag::GetItem("Soft"), "");
    EXPECT_EQ(InlineSpriteTag::GetItem("hero_random"), "<sprite name=shard>");
    EXPECT_EQ(InlineSpriteTag::GetItem("nothing"), "");
    // An unknown id stays empty even with a size, with no offset or size tags wrapped around
    // nothing.
    EXPECT_EQ(InlineSpriteTag::GetItem("nothing", 1.2f), "");
    const auto* heroes = Content::ContentHeroes::Instance();
    const auto* weapons = Content::ContentWeapons::Instance();
    ASSERT_NE(heroes, nullptr);
    ASSERT_NE(weapons, nullptr);
    // Heroes and weapons have no sprites of their own here; every id in both tables maps to the
    // shared shard.
    for (const auto& hero : heroes->data)
    {
        EXPECT_EQ(InlineSpriteTag::GetItem(hero.id), "<sprite name=shard>") << hero.id;
    }
    for (const auto& weapon : weapons->data)
    {
        EXPECT_EQ(InlineSpriteTag::GetItem(weapon.id), "<sprite name=shard>") << weapon.id;
    }
}

TEST_F(InlineSpriteTagTest, SizedTagsCarryAnOffsetAndARoundedSize)
{
    struct Case
    {
        float size;
        const char* expected;
    };
    // The offset is 12 * (1 - size), which lowers enlarged sprites and raises shrunken ones: 1.6
    // gives -7.2 and 0.125 gives 10.5. The size becomes a whole percentage, and the last case pins
    // 12.5 to 12, not 13.
    for (Case c : {Case{1.0f, "<voffset=0.0><size=100%><sprite name=hard></size></voffset>"},
                   Case{1.2f, "<voffset=-2.4><size=120%><sprite name=hard></size></voffset>"},
                   Case{1.6f, "<voffset=-7.2><size=160%><sprite name=hard></size></voffset>"},
                   Case{0.125f, "<voffset=10.5><size=12%><sprite name=hard></size></voffset>"}})
    {
        EXPECT_EQ(InlineSpriteTag::GetItem("hard", c.size), c.expected) << c.size;
    }
}

TEST_F(InlineSpriteTagTest, StatusTags)
{
    EXPECT_EQ(InlineSpriteTag::GetStatus(Content::BlockStatus::Freeze), "<sprite name=st_freeze>");
    // Rock is a real status without a sprite, so it gives the same empty result as None.
    EXPECT_EQ(InlineSpriteTag::GetStatus(Content::BlockStatus::Rock), "");
    EXPECT_EQ(InlineSpriteTag::GetStatus(Content::BlockStatus::None), "");
}
