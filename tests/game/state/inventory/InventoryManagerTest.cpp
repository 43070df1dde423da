/*
 * Checks the inventory as one front for saved items and currencies. Ids that name a currency lead
 * to that currency's own handle, while other non-empty ids get an entry in the save record on
 * first use. Handles may be changed directly, and notices of item changes are gathered until a
 * frame runs. The last test covers random rewards instead, with scripted draws in place of chance.
 */
#include "game/state/inventory/InventoryManager.h"

#include "game/content/tables/RandomReward.h"
#include "game/state/StateFixture.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace
{

using Content::Common::ItemStack;

class InventoryManagerTest : public StateTest::StateFixture
{
};

TEST_F(InventoryManagerTest, CurrencyNamesReachTheCurrencies)
{
    Start();
    for (const char* id : {"soft", "Soft"})
    {
        EXPECT_EQ(inventory().GetItem(id).GetAmount(), StartingSoft) << id;
    }
    EXPECT_EQ(&inventory().GetItem("hard"), &inventory().GetItem("Hard"));
    EXPECT_EQ(&inventory().GetItem("orbs"), &inventory().GetItem("Orbs"));

    // Both spellings add to one handle, so 3 + 4 gives 7, and a negative amount takes away.
    inventory().AddAmount({{"Orbs", 3}, {"orbs", 4}, {"Hard", -5}});
    EXPECT_EQ(currency().Orbs()->Amount(), 7);
    EXPECT_EQ(currency().Hard()->Amount(), StartingHard - 5);
    EXPECT_TRUE(save.inventoryState->items.empty()); // currencies are no saved items
}

TEST_F(InventoryManagerTest, NewIdsBecomeSavedItemsOnceButTheEmptyIdNever)
{
    Start();
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 0);
    EXPECT_TRUE(inventory().CanAfford("knight", 0));
    // Asking is enough to create an entry: this check adds "archer" with amount 0, just as
    // `GetItem` added "knight" above. That is why two items are saved, in order of first mention.
    EXPECT_FALSE(inventory().CanAfford("archer", 1));
    inventory().AddAmount({"knight", 2});
    ASSERT_EQ(save.inventoryState->items.size(), 2u);
    EXPECT_EQ(save.inventoryState->items[0].id, "knight");
    EXPECT_EQ(save.inventoryState->items[0].amount, 2);
    EXPECT_EQ(save.inventoryState->items[1].id, "archer");
    EXPECT_EQ(inventory().GetAllItems().size(), 2u);

    // The empty id can be used like the others but gets no entry, so the record keeps its two
    // items.
    inventory().AddAmount({"", 5});
    inventory().RemoveAmount({"", 5});
    EXPECT_EQ(inventory().GetItem("").GetAmount(), 0);
    EXPECT_TRUE(inventory().CanAfford("", 0));
    EXPECT_FALSE(inventory().CanAfford("", 1));
    EXPECT_EQ(save.inventoryState->items.size(), 2u);
}

TEST_F(InventoryManagerTest, SavedItemsAreFoundAndStacksAreCheckedOneByOne)
{
    save.inventoryState = std::make_shared<State::InventoryState>();
    save.inventoryState->items = {{"knight", 10}};
    Start();

    // Each stack is compared with the full balance by itself, so two stacks of the whole balance
    // pass although their sum is twice as much. A true answer therefore does not mean that a list
    // naming an id twice is covered.
    EXPECT_TRUE(
        inventory().CanAfford(std::vector<ItemStack>{{"soft", StartingSoft}, {"soft", StartingSoft}}));
    EXPECT_FALSE(inventory().CanAfford(std::vector<ItemStack>{{"knight", 10}, {"soft", StartingSoft + 1}}));

    // Removal does not check the balance: 10 - 25 leaves -15, so callers that must not overdraw
    // have to ask `CanAfford` first.
    inventory().RemoveAmount(std::vector<ItemStack>{{"knight", 25}});
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), -15);
    EXPECT_EQ(save.inventoryState->items[0].amount, -15);

    // Amounts saturate instead of wrapping.
    inventory().ChangeAmount("knight", std::numeric_limits<int>::max());
    // The first call left max - 15, so this one would overflow and stops at max.
    inventory().ChangeAmount("knight", std::numeric_limits<int>::max());
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), std::numeric_limits<int>::max());
    // Removing min means adding 2147483648, one more than an int can hold, so plain negation would
    // overflow; the amount ends at max.
    inventory().RemoveAmount({"gem", std::numeric_limits<int>::min()});
    EXPECT_EQ(inventory().GetItem("gem").GetAmount(), std::numeric_limits<int>::max());
}

TEST_F(InventoryManagerTest, SavedItemsNamedLikeACurrencyDoNotHideIt)
{
    save.inventoryState = std::make_shared<State::InventoryState>();
    // One name in each spelling, since both lead to a currency.
    save.inventoryState->items = {{"soft", 9}, {"Hard", 4}};
    Start();

    EXPECT_EQ(inventory().GetItem("soft").GetAmount(), StartingSoft);
    EXPECT_EQ(inventory().GetItem("Hard").GetAmount(), StartingHard);
    ASSERT_EQ(save.inventoryState->items.size(), 2u); // kept in the record, untouched
    EXPECT_EQ(save.inventoryState->items[0].amount, 9);
}

TEST_F(InventoryManagerTest, ChangesAreAnnouncedOncePerFrame)
{
    Start();
    int events = 0;
    // The event is static and the handler captures a local, so the id is kept to unsubscribe at
    // the end.
    auto id = State::InventoryManager::InventoryChangedEvent.Subscribe([&] { ++events; });

    // Five stacks, with one id twice and a currency among them, still make a single event.
    inventory().AddAmount({{"a", 1}, {"b", 1}, {"c", 1}, {"soft", 1}, {"a", 2}});
    EXPECT_EQ(events, 0);
    Frames();
    EXPECT_EQ(events, 1);

    inventory().GetItem("a").ChangeAmount(1); // a saved item changed directly
    Frames();
    EXPECT_EQ(events, 2);
    inventory().GetItem("soft").ChangeAmount(1); // a currency changed directly: only its own notice
    Frames();
    EXPECT_EQ(events, 2);
    State::InventoryManager::InventoryChangedEvent.Unsubscribe(id);
}

TEST_F(InventoryManagerTest, AliasesNeverReplaceAnEntry)
{
    Start();
    // Creates the one entry that the alias calls below can attach to.
    inventory().GetItem("knight");
    inventory().RegisterItemAlias("ghost", "knight_shard"); // neither exists: nothing
    EXPECT_EQ(inventory().GetAllItems().size(), 1u);
    inventory().RegisterItemAlias("knight_shard", "knight"); // swapped: the alias names the item
    EXPECT_EQ(&inventory().GetItem("knight_shard"), &inventory().GetItem("knight"));
    // Both ids already lead somewhere, so neither is pointed elsewhere and the earlier alias still
    // holds.
    inventory().RegisterItemAlias("soft", "knight"); // taken: kept
    EXPECT_EQ(&inventory().GetItem("knight"), &inventory().GetItem("knight_shard"));
}

TEST(RandomRewardTest, DrawsUniformlyAndClonesDeeply)
{
    Content::Common::RandomReward reward{{"hero_random", 2}, {{"knight", 2}, {"mage", 2}, {"archer", 2}}};
    auto scripted = std::make_unique<Testing::ScriptedRandom>();
    // Each draw is an index into `possibleValues`: 2 is "archer", 0 is "knight" and 1 is "mage".
    // The script must be filled before the source takes ownership on the next line.
    scripted->ints = {2, 0, 1};
    Engine::ScopedRandomSource source(std::move(scripted));
    EXPECT_EQ(reward.GetRandom()->id, "archer");
    EXPECT_EQ(reward.GetRandom()->id, "knight");
    EXPECT_EQ(reward.GetRandom()->id, "mage");

    // With no possible values there is nothing to pick, and the result is empty.
    EXPECT_FALSE(Content::Common::RandomReward{}.GetRandom());
    auto copy = reward.Clone();
    // The original keeps its 2 only if the clone owns its own stacks.
    copy.possibleValues[0].amount = 9;
    EXPECT_EQ(reward.possibleValues[0].amount, 2);
}

} // namespace
