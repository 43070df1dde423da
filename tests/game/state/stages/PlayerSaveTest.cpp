// The saved JSON of the game-state records, as the save service writes it, and its reading back.
#include "game/foundation/RecordJson.h"
#include "game/state/StateFixture.h"
#include "game/state/StateTestContent.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using StateTest::MakeHero;
using StateTest::MakeStage;
using StateTest::MakeWeapon;
using Utility::Serialization::RecordJson;

// Fixes the saved text literally, so renaming, reordering or retyping a saved member makes these
// tests fail before it can affect existing saves.
class PlayerSaveTest : public StateTest::StateFixture
{
protected:
    PlayerSaveTest()
    {
        // In a level row the last two numbers are the price of that level in shards and soft:
        // unlocking mage takes 5 shards and 100 soft, bow takes 3 shards and no soft.
        content.heroes = {MakeHero("knight", {{1, 100, 10, 5}, {2, 140, 12, 6, 10, 500}}),
                          MakeHero("mage", {{1, 70, 12, 7, 5, 100}})};
        content.weapons = {MakeWeapon("sword", {{1, 5, 4, 1}}), MakeWeapon("bow", {{1, 4, 4, 1, 3, 0}})};
        content.stages = {MakeStage("s1", {"soft", 100}, Content::Common::ItemStack{"orbs", 10}),
                          MakeStage("s2", {"hard", 2})};
        content.constants.startingHeroes = {"knight"};
        content.constants.startingWeapons = {"sword"};
    }

    // The member `name` of the whole record as written, checked to be exactly `expected`.
    void ExpectMember(const std::string& whole, const std::string& name, const std::string& expected)
    {
        // Searches for the name, the colon and the value without spaces between them, as the
        // writer puts them. The expected text should run to its closing bracket, because a shorter
        // one would match as a mere prefix.
        EXPECT_NE(whole.find("\"" + name + "\":" + expected), std::string::npos)
            << name << " is not written as " << expected << "\nin " << whole;
    }
};

TEST_F(PlayerSaveTest, FreshPlayer)
{
    Start();
    auto text = RecordJson::Write(save);

    ExpectMember(
        text, "currencyState",
        R"({"hard":{"type":0,"amount":20,"production":{"hourly":0,"limitMin":0,"limitMax":1000000000,"partial":0}},)"
        R"("soft":{"type":1,"amount":250,"production":{"hourly":0,"limitMin":0,"limitMax":1000000000,"partial":0}},)"
        R"("orbs":{"type":2,"amount":0,"production":{"hourly":0,"limitMin":0,"limitMax":1000000000,"partial":0}}})");
    // The roster lists heroes that are still locked, with level 0; only the starting hero has
    // level 1.
    ExpectMember(text, "heroState", R"({"heroes":[{"id":"knight","level":1},{"id":"mage","level":0}]})");
    ExpectMember(text, "inventoryState", R"({"items":[]})");
    // A side reward not yet claimed is written as the first day of 1970. The daily reset date is
    // the midnight after the fixture's clock, which stands on 12/18/2026.
    ExpectMember(text, "stageState",
                 R"({"stages":[{"id":"s1","done":false,"lastClaim":{"sv":"01/01/1970 00:00:00"}},)"
                 R"({"id":"s2","done":false,"lastClaim":{"sv":"01/01/1970 00:00:00"}}],)"
                 R"("dailyOrbs":{"claimedCount":0,"resetDate":{"sv":"12/19/2026 00:00:00"}}})");
    ExpectMember(text, "weaponState", R"({"weapons":[{"id":"sword","level":1},{"id":"bow","level":0}]})");
}

TEST_F(PlayerSaveTest, PlayerAfterAFewOperationsReadsBackEqual)
{
    Start();
    // Exactly the shards that the two unlocks cost, so both stacks end at 0.
    inventory().AddAmount({{"mage", 5}, {"bow", 3}});
    heroes().UpgradeHero(heroes().heroes[1]);
    weapons().UpgradeWeapon(weapons().weapons[1]);
    // The first completion pays 100 soft as main reward, and the claimed side reward adds 10 orbs,
    // which count toward the daily limit.
    stages().CompleteStage(stages().stages[0], true);
    inventory().AddAmount({"chest_key", 1});
    auto text = RecordJson::Write(save);

    ExpectMember(text, "heroState", R"({"heroes":[{"id":"knight","level":1},{"id":"mage","level":1}]})");
    ExpectMember(text, "weaponState", R"({"weapons":[{"id":"sword","level":1},{"id":"bow","level":1}]})");
    // Used-up stacks stay in the list with amount 0, in the order in which they were first added.
    ExpectMember(
        text, "inventoryState",
        R"({"items":[{"id":"mage","amount":0},{"id":"bow","amount":0},{"id":"chest_key","amount":1}]})");
    ExpectMember(text, "stageState",
                 R"({"stages":[{"id":"s1","done":true,"lastClaim":{"sv":"12/18/2026 00:00:00"}},)"
                 R"({"id":"s2","done":false,"lastClaim":{"sv":"01/01/1970 00:00:00"}}],)"
                 R"("dailyOrbs":{"claimedCount":10,"resetDate":{"sv":"12/19/2026 00:00:00"}}})");
    EXPECT_NE(text.find(R"("soft":{"type":1,"amount":250,)"), std::string::npos); // 250 - 100 + 100

    // Read back, the record writes the same text, and managers built from it see the same state.
    auto read = RecordJson::Read<State::SaveState>(text);
    EXPECT_EQ(RecordJson::Write(read), text);
    // The managers are started again on the record just read, so the checks below see what a
    // returning player would.
    save = read;
    Start();
    EXPECT_EQ(heroes().heroes[1].Level(), 1);
    EXPECT_EQ(weapons().weapons[1].Level(), 1);
    EXPECT_TRUE(stages().stages[0].Done());
    EXPECT_TRUE(stages().stages[1].Unlocked());
    EXPECT_EQ(currency().Orbs()->Amount(), 10);
    EXPECT_EQ(currency().Soft()->Amount(), 250);
    EXPECT_EQ(inventory().GetItem("chest_key").GetAmount(), 1);
    EXPECT_EQ(stages().GetDailyRewardStatus("orbs").claimed, 10);
    // Starting on an existing save must not change it: a starting hero or starting currency
    // granted again would show up here.
    EXPECT_EQ(RecordJson::Write(save), text);
}

} // namespace
