/*
 * Checks that currency handles work on the amounts in the save record: how a fresh or partly
 * filled record is completed, how changes add up and when listeners hear of them. `Start` builds
 * the managers from `save`, so saved values have to be set before it. A change reaches the amount
 * at once, but its event waits for a frame.
 */
#include "game/state/currency/CurrencyManager.h"

#include "game/state/StateFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace
{

using Content::CurrencyType;

class CurrencyManagerTest : public StateTest::StateFixture
{
};

TEST_F(CurrencyManagerTest, FreshRecordStartsAtTheStartingAmounts)
{
    Start();

    ASSERT_TRUE(save.currencyState);
    EXPECT_EQ(save.currencyState->hard->amount, StartingHard);
    EXPECT_EQ(save.currencyState->soft->amount, StartingSoft);
    EXPECT_EQ(save.currencyState->orbs->amount, 0);
    EXPECT_EQ(save.currencyState->orbs->type, CurrencyType::Orbs);
    EXPECT_FALSE(save.currencyState->soft->production);
    EXPECT_EQ(currency().Soft()->Production(), nullptr);
    EXPECT_EQ(&currency().Handle(CurrencyType::Soft), currency().Soft());
    EXPECT_EQ(currency().Energy(), nullptr);
    // `Handle` returns a reference and so cannot answer null as `Energy` does; a value without a
    // currency throws instead.
    EXPECT_THROW(currency().Handle(static_cast<CurrencyType>(3)), std::out_of_range);
    EXPECT_EQ(Content::CurrencyTypeExtensions::ToItemId(CurrencyType::Orbs), "orbs");
}

TEST_F(CurrencyManagerTest, SavedAmountsAreKept)
{
    save.currencyState = std::make_shared<State::CurrencyState>();
    // Only soft is filled in; hard is left empty and gets its starting amount in `Start`.
    save.currencyState->soft = State::CurrencyState::Currency{CurrencyType::Soft, 7, std::nullopt};
    Start();

    EXPECT_EQ(currency().Soft()->Amount(), 7);
    EXPECT_EQ(currency().Hard()->Amount(), StartingHard);
}

TEST_F(CurrencyManagerTest, ChangesAreAnnouncedOncePerFrame)
{
    Start();
    int softEvents = 0;
    int hardEvents = 0;
    currency().Soft()->AmountChangedEvent.Subscribe([&] { ++softEvents; });
    currency().Hard()->AmountChangedEvent.Subscribe([&] { ++hardEvents; });

    currency().Soft()->ChangeAmount(5);
    currency().Soft()->ChangeAmount(-300);
    currency().Soft()->ChangeAmount(1);
    EXPECT_EQ(softEvents, 0); // not before the late-update step
    Frames();
    EXPECT_EQ(softEvents, 1);
    EXPECT_EQ(hardEvents, 0);
    // 5 - 300 + 1 gives -294: all three changes count, though they share one event.
    EXPECT_EQ(currency().Soft()->Amount(), StartingSoft - 294); // may go below zero

    // A change of zero raises no event, even after a frame.
    currency().Soft()->ChangeAmount(0);
    Frames();
    EXPECT_EQ(softEvents, 1);
}

TEST_F(CurrencyManagerTest, CanAffordAndSaturation)
{
    Start();
    auto& soft = *currency().Soft();
    EXPECT_TRUE(soft.CanAfford(StartingSoft));
    EXPECT_FALSE(soft.CanAfford(StartingSoft + 1));

    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    struct Case
    {
        int start;
        int change;
        int expected;
    };
    // The first two sums pass the int range and stop at its ends; the last two fit, so they must
    // come out exact.
    for (auto [start, change, expected] :
         {Case{max - 1, 5, max}, Case{min + 1, -5, min}, Case{max, min, -1}, Case{-10, max, max - 10}})
    {
        soft.Saved().amount = start;
        soft.ChangeAmount(change);
        EXPECT_EQ(soft.Amount(), expected) << start << " + " << change;
    }
}

} // namespace
