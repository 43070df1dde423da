/*
 * Pins the integer rules of item stack arithmetic, along with validity and the printed form.
 */
#include "game/content/tables/ItemStack.h"

#include <gtest/gtest.h>
#include <limits>

using Content::Common::ItemStack;

TEST(ItemStackTest, ArithmeticMakesNewStacks)
{
    const ItemStack soft("soft", 7);
    EXPECT_EQ((soft / 2).amount, 3);
    EXPECT_EQ((soft / -2).amount, -3);
    EXPECT_EQ((soft / 0).amount, 0);
    EXPECT_EQ((soft * 3), ItemStack("soft", 21));
    EXPECT_EQ(soft, ItemStack("soft", 7));
    // Twice the maximum is 4294967294, which is -2 modulo 2^32.
    EXPECT_EQ((ItemStack("x", std::numeric_limits<int32_t>::max()) * 2).amount, -2); // wraps
    // The true quotient does not fit, and plain int32 division would be undefined behaviour.
    EXPECT_EQ((ItemStack("x", std::numeric_limits<int32_t>::min()) / -1).amount,
              std::numeric_limits<int32_t>::min());
}

TEST(ItemStackTest, ValidityLooksAtTheIdOnly)
{
    EXPECT_FALSE(ItemStack("", 5).IsValid());
    EXPECT_TRUE(ItemStack("hard", 0).IsValid());
    EXPECT_FALSE(ItemStack().IsValid());
    // The literal is split because a hex escape would otherwise swallow the digits of 250.
    EXPECT_EQ(ItemStack("soft", 250).ToString(), "soft \xC3\x97"
                                                 "250");
}
