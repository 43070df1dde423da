#include "game/state/currency/ProductionHandler.h"

#include "game/state/StateFixture.h"

#include <gtest/gtest.h>

namespace
{

class ProductionHandlerTest : public StateTest::StateFixture
{
protected:
    // Gives the soft currency a production that last paid out `minutesAgo` minutes ago.
    State::ProductionHandler& Produce(int amount, int hourly, double partial, int limitMax, double minutesAgo)
    {
        save.currencyState = std::make_shared<State::CurrencyState>();
        State::CurrencyState::Production production;
        production.hourly = hourly;
        production.partial = partial;
        production.limitMax = limitMax;
        production.LastRefresh = State::SerializableDateTime(now.AddMinutes(-minutesAgo));
        save.currencyState->soft =
            State::CurrencyState::Currency{Content::CurrencyType::Soft, amount, production};
        Start();
        return *currency().Soft()->Production();
    }
};

TEST_F(ProductionHandlerTest, PaysWholeUnitsAndKeepsTheFraction)
{
    // Built with 6 minutes due: 10 an hour gives 1.0, plus the 0.5 kept.
    auto& production = Produce(0, 10, 0.5, 1000000000, 6);
    EXPECT_EQ(currency().Soft()->Amount(), 1);
    EXPECT_DOUBLE_EQ(production.Partial(), 0.5);

    // Within the same second nothing more is due.
    production.Generate();
    EXPECT_EQ(currency().Soft()->Amount(), 1);
}

TEST_F(ProductionHandlerTest, StopsAtTheUpperLimit)
{
    auto& production = Produce(98, 10, 0, 100, 60);
    EXPECT_EQ(currency().Soft()->Amount(), 100);
    EXPECT_DOUBLE_EQ(production.Partial(), 0);

    // An amount already above the limit is not pulled back.
    currency().Soft()->ChangeAmount(50);
    now = now.AddHours(1);
    production.Generate();
    EXPECT_EQ(currency().Soft()->Amount(), 150);
}

TEST_F(ProductionHandlerTest, RateZeroNeverChangesTheAmount)
{
    auto& production = Produce(40, 0, 0, 1000000000, 600);
    now = now.AddDays(3);
    Frames(130); // two seconds of payouts
    production.Generate();
    EXPECT_EQ(currency().Soft()->Amount(), 40);
    EXPECT_EQ(production.TimeTillChange().Ticks(), 0);
    EXPECT_EQ(production.TimeTillMax().Ticks(), 0);
}

TEST_F(ProductionHandlerTest, PaysOutEverySecondOfGameTime)
{
    Produce(0, 3600, 0, 1000000000, 0); // one unit per second
    EXPECT_EQ(currency().Soft()->Amount(), 0);
    now = now.AddSeconds(1);
    Frames(61);
    EXPECT_EQ(currency().Soft()->Amount(), 1);
    EXPECT_NEAR(currency().Soft()->Production()->TimeTillChange().TotalSeconds(), 1.0, 1e-3);
}

} // namespace
