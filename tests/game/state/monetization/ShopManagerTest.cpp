/*
 * Checks how the shop manager starts, sells, retires and saves its offers, with a recording store
 * and a test clock in place of the real ones. A test first starts the state managers, then builds
 * the shop over a save record and links it, so that the shop works directly on that record.
 * Purchases in currency are settled inside the buying call, while store-paid ones leave a retained
 * record behind until the test plays the store's answer. The later tests cut this path at awkward
 * moments, such as expiry, a cancelled payment or a crash before confirmation, and look at the
 * rewards, the two offer lists and the queued saves.
 */
#include "game/state/monetization/ShopManager.h"

#include "game/foundation/RecordJson.h"
#include "game/state/StateFixture.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using State::ShopManager;
using State::TimedOffer;
using OfferData = ShopManager::OfferData;
using OfferType = ShopManager::OfferType;
using SubType = ShopManager::OfferSubType;
using Content::Common::ItemStack;
using Content::Common::RandomReward;
using Engine::Sdk::StoreSdk;
using External::IAP::IAPManager;
using Utility::DateTime;

// The cost decides how the offer is paid: no value makes it store-paid, while a present but empty
// stack makes it a currency offer that costs nothing. Thus "gems_0" goes through the store and
// "free_pack" does not.
OfferData Offer(std::string id, OfferType type, SubType subType, std::optional<ItemStack> cost,
                int durationHours = 0)
{
    OfferData offer;
    // The id is copied here before the next line moves it into the group id; in the opposite order
    // the offer's own id would be read from a moved-from string.
    offer.id = id;
    offer.groupId = std::move(id);
    offer.type = type;
    offer.subType = subType;
    offer.isIAP = !cost.has_value();
    offer.currencyCost = cost.value_or(ItemStack{});
    offer.staticRewards = {ItemStack{"soft", 500}};
    offer.durationHours = durationHours;
    return offer;
}

// A started store that records the purchases asked of it and answers only when the test says so.
class RecordingController : public StoreSdk::Controller
{
public:
    std::vector<StoreSdk::Product> Products() const override { return {}; }
    std::optional<StoreSdk::Product> WithId(const std::string&) const override { return std::nullopt; }
    // Recording without answering keeps the purchase in flight, so a test can look at the retained
    // record before it calls StorePaid or OnPurchaseFailed.
    void InitiatePurchase(const std::string& productId) override { purchases.push_back(productId); }
    void ConfirmPendingPurchase(const std::string& transactionId) override
    {
        confirmed.push_back(transactionId);
    }

    std::vector<std::string> purchases;
    // Repeats are kept, which lets a test see that a purchase reported twice was also confirmed
    // twice.
    std::vector<std::string> confirmed;
};

class ShopManagerTest : public StateTest::StateFixture
{
protected:
    ShopManagerTest()
    {
        auto randomPack = Offer("lucky_pack", OfferType::Simple, SubType::None, ItemStack{"hard", 10});
        // One draw picks between the two values: index 0 gives 5 of "knight", index 1 gives 7 of
        // "mage".
        randomPack.randomRewards = {RandomReward{{"shard", 1}, {{"knight", 5}, {"mage", 7}}}};
        auto mixLow = Offer("mix_1", OfferType::Special, SubType::SpecialMix, ItemStack{"hard", 2}, 48);
        auto mixHigh = Offer("mix_2", OfferType::Special, SubType::SpecialMix, ItemStack{"hard", 3}, 48);
        // Both offers share a group but keep their own ids, so they can be bought one by one and
        // yet be retired together.
        mixLow.groupId = mixHigh.groupId = "mix";
        mixLow.tier = 1;
        mixHigh.tier = 2;
        auto eq = Offer("eq_1", OfferType::Special, SubType::SpecialEq, std::nullopt, 48);
        // Only this special offer carries a "trigger_val"; the mix offers go without, so that Init
        // meets both a given and a missing threshold.
        eq.extraNumVals = {{"trigger_val", 7}};
        offers = {Offer("gems_0", OfferType::Simple, SubType::None, std::nullopt),
                  randomPack,
                  Offer("free_pack", OfferType::Simple, SubType::None, ItemStack{}),
                  Offer("hot_hero_0", OfferType::Hot, SubType::Hero, std::nullopt, 24),
                  Offer("hot_eq_0", OfferType::Hot, SubType::Equipment, ItemStack{"soft", 100}, 24),
                  mixLow,
                  mixHigh,
                  eq};
    }

    void TearDown() override
    {
        // The event belongs to the class and outlives the fixture, while the handler captures this
        // fixture. Left subscribed, it would be called on a destroyed object by a purchase in a
        // later test.
        ShopManager::EventOfferPurchased.Unsubscribe(grants);
        StateFixture::TearDown();
    }

    ShopManager& Shop() { return *ShopManager::Instance(); }
    IAPManager& Store() { return *IAPManager::Instance(); }

    // Starts the state managers, then the shop (its Init after theirs, its Link last). A new record
    // counts as one where a hot offer has been seen before (so Link starts none) unless it is the first
    // launch.
    void StartShop(bool firstLaunch = false)
    {
        Start();
        // A record already in the save is left as it is. The crash test depends on this when it
        // starts the shop a second time from the text it read back.
        if (!firstLaunch && !save.shopState)
        {
            save.shopState = std::make_shared<State::ShopManagerState>();
            save.shopState->usedHotOfferRewards = {"seen"};
        }
        Shop().Build(save, offers, adContent);
        Shop().Link();
        // Asking also clears the queued flag, so the result is dropped here on purpose: a later
        // check then sees only saves caused by the test's own steps.
        SaveQueued();
        // A test may start the shop twice. Without dropping the earlier handler first, each
        // purchase after the second start would be counted twice.
        ShopManager::EventOfferPurchased.Unsubscribe(grants);
        grants = ShopManager::EventOfferPurchased.Subscribe([this] { ++purchased; });
    }

    // Gives the store purchase manager a started store that knows the store-paid offers.
    void StartStore()
    {
        // Each start gets a new controller with empty lists, so confirmations seen after a
        // simulated restart belong to that run alone.
        controller = std::make_shared<RecordingController>();
        for (const auto& offer : offers)
        {
            if (offer.isIAP)
            {
                Store().refPrices[offer.id] = 2.99f;
            }
        }
        Store().OnInitialized(controller, nullptr);
    }

    // The store reports a paid purchase.
    void StorePaid(const std::string& id, const std::string& transaction)
    {
        // The transaction is passed in by the caller, so the same purchase can be delivered again
        // by repeating the call with the same value.
        Store().ProcessPurchase(
            {StoreSdk::Product{id, id, StoreSdk::ProductType::Consumable, true, std::nullopt}, transaction});
    }

    int Soft() { return currency().Soft()->Amount(); }
    int Hard() { return currency().Hard()->Amount(); }
    // The order of the list is kept, so comparisons check the order of the offers too. Entries
    // must not be null, as each one is dereferenced.
    std::vector<std::string> Ids(const std::vector<std::shared_ptr<TimedOffer>>& list)
    {
        std::vector<std::string> ids;
        for (const auto& offer : list)
        {
            ids.push_back(offer->id);
        }
        return ids;
    }

    std::vector<OfferData> offers;
    Content::ContentShop::AdOfferData adContent;
    std::shared_ptr<RecordingController> controller;
    int purchased = 0;
    Engine::SubscriptionId grants = 0;
};

} // namespace

TEST_F(ShopManagerTest, InitTakesOrCreatesTheSavedStateDropsUnknownOffersAndSetsTheThresholds)
{
    Start();
    // Link is left out, so what follows shows the work of Init alone, before any offer is started
    // or retired.
    Shop().Build(save, offers);
    ASSERT_TRUE(save.shopState);
    // The manager points at the save's own record and holds no copy, so its changes are in the
    // save without being copied back.
    EXPECT_EQ(Shop().state, save.shopState.get());
    EXPECT_EQ(save.shopState->adOffer.tier, -1);
    // The first SpecialMix offer lacks "trigger_val"; SpecialEq has 7; there is no SpecialFail offer.
    EXPECT_EQ(Shop().specialOfferHeroTriggerMatchCount, ShopManager::missingTriggerValue);
    // The three thresholds show three cases: an offer without the value gives the missing marker,
    // "eq_1" gives its 7, and a kind with no offers gives 0.
    EXPECT_EQ(Shop().specialOfferWeaponTriggerMatchCount, 7);
    EXPECT_EQ(Shop().specialOfferLossInRowTriggerMatchCount, 0);

    State::SaveState saved;
    saved.shopState = std::make_shared<State::ShopManagerState>();
    // The unknown id sits between two known ones, so the check below also shows that its
    // neighbours survive the removal in their order.
    for (const char* id : {"hot_hero_0", "gone_offer", "hot_eq_0"})
    {
        auto offer = std::make_shared<TimedOffer>();
        offer->id = id;
        offer->endTime = DateTime(2026, 12, 19, 9, 0, 0);
        saved.shopState->ongoingTimedOffers.push_back(offer);
    }
    // An empty entry has to be dropped as well; Ids would dereference it otherwise.
    saved.shopState->ongoingTimedOffers.push_back(nullptr);
    Shop().Build(saved, offers);
    EXPECT_EQ(Ids(saved.shopState->ongoingTimedOffers), (std::vector<std::string>{"hot_hero_0", "hot_eq_0"}));
    // A loaded offer has only its id at first. Init ties it to the current content, here to the
    // very object that GetOffer returns.
    EXPECT_EQ(saved.shopState->ongoingTimedOffers[1]->data, Shop().GetOffer("hot_eq_0"));
}

TEST_F(ShopManagerTest, TheSavedRecordReadsBackAsItWasWritten)
{
    State::SaveState record;
    record.shopState = std::make_shared<State::ShopManagerState>();
    auto& shop = *record.shopState;
    auto running = std::make_shared<TimedOffer>();
    running->id = "hot_hero_0";
    running->endTime = DateTime(2026, 12, 19, 9, 4, 28);
    running->rewards = {{"knight", 5}, {"soft", 500}};
    running->presentedToPlayer = true;
    shop.ongoingTimedOffers = {running};
    // The same offer stands in both lists, as it does while a store purchase of a running offer is
    // in flight.
    shop.retainedTimedOffers = {running};
    // The values are given by position: tier, whether the cool-down is active, its end, then the
    // rewards.
    shop.adOffer = {2, true, DateTime(2026, 12, 18, 14, 0, 0), {{"hard", 5}}};
    shop.usedHotOfferRewards = {"knight"};
    shop.specials.tierPerType.Set(SubType::SpecialMix, 2);
    shop.specials.usedHeroes.Set("knight", 3);
    shop.specials.usedWeapons.Set("sword", 1);
    shop.specials.lossesInRow = 4;

    const std::string text = Utility::Serialization::RecordJson::Write(shop);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(
        text.rfind(R"({"ongoingTimedOffers":[{"id":"hot_hero_0","finished":false,"bought":false,"endTime":)",
                   0),
        0u)
        << text;
    EXPECT_NE(
        text.find(
            R"("rewards":[{"id":"knight","amount":5},{"id":"soft","amount":500}],"presentedToPlayer":true)"),
        std::string::npos);
    EXPECT_NE(text.find(R"("adOffer":{"tier":2,"cooldownActive":true,"cooldownEnd":)"), std::string::npos);
    EXPECT_NE(text.find(R"("usedHotOfferRewards":["knight"],"specials":{"queuedOffers":[],"tierPerType":)"),
              std::string::npos);
    auto back = Utility::Serialization::RecordJson::Read<State::ShopManagerState>(text);
    // Writing the read record again and comparing texts covers all written fields at once, without
    // an equality operator for the record.
    EXPECT_EQ(Utility::Serialization::RecordJson::Write(back), text);

    // A save written before the shop had a record still reads, with a fresh shop state.
    auto old = Utility::Serialization::RecordJson::Read<State::SaveState>(R"({"shopState":{}})");
    ASSERT_TRUE(old.shopState);
    EXPECT_TRUE(old.shopState->ongoingTimedOffers.empty());
    EXPECT_TRUE(old.shopState->adOffer.rewards.empty());
}

TEST_F(ShopManagerTest, ACurrencyOfferIsPaidAndGrantedAtOnceOrRefusedWithoutChange)
{
    StartShop();
    auto scripted = std::make_unique<Testing::ScriptedRandom>();
    // Set up after the shop has started, so the start cannot use up the draw. Index 1 selects the
    // second value of "lucky_pack", the 7 of "mage".
    scripted->ints = {1};
    Engine::ScopedRandomSource random(std::move(scripted));

    // Freshly rolled rewards: the one draw of the random reward first, then the static rewards.
    ASSERT_TRUE(Shop().TryBuyOffer("lucky_pack"));
    EXPECT_EQ(Hard(), StartingHard - 10);
    EXPECT_EQ(inventory().GetItem("mage").GetAmount(), 7);
    EXPECT_EQ(Soft(), StartingSoft + 500);
    EXPECT_EQ(purchased, 1);
    EXPECT_TRUE(SaveQueued());

    // A free offer costs nothing.
    ASSERT_TRUE(Shop().TryBuyOffer("free_pack"));
    EXPECT_EQ(Soft(), StartingSoft + 1000);
    EXPECT_EQ(purchased, 2);
    SaveQueued();

    // Refused: an unknown offer, one that cannot be paid (10 hard left), a running offer that has finished.
    StartStore();
    Shop().StartTimedOffer("hot_eq_0");
    // Setting the flag by hand leaves the offer in the list, so the refusal must come from the
    // flag and not from the offer being absent.
    Shop().state->ongoingTimedOffers.back()->finished = true;
    SaveQueued();
    for (const char* id : {"no_such_offer", "lucky_pack", "hot_eq_0"})
    {
        SCOPED_TRACE(id);
        if (std::string(id) == "lucky_pack")
        {
            // Takes the balance from 10 to 9, one short of the price of 10. The balances are read
            // after this, so the removal does not count as a change made by the refused purchase.
            inventory().RemoveAmount(ItemStack{"hard", 1});
        }
        const int hard = Hard();
        const int soft = Soft();
        EXPECT_FALSE(Shop().TryBuyOffer(id));
        EXPECT_EQ(Hard(), hard);
        EXPECT_EQ(Soft(), soft);
    }
    EXPECT_EQ(purchased, 2);
    // The store was started beforehand so that this can show that no refused offer reached it.
    EXPECT_TRUE(controller->purchases.empty());
    EXPECT_FALSE(SaveQueued());
}

TEST_F(ShopManagerTest, AStorePaidOfferIsRetainedUntilTheStoreAnswersAndGrantedOncePerPurchase)
{
    StartShop();
    StartStore();
    // Rewards handed in here take the place of a roll and are stored with the running offer, so
    // the amounts granted later are known in advance.
    Shop().StartTimedOffer("hot_hero_0", std::vector<ItemStack>{{"knight", 5}, {"soft", 500}});
    SaveQueued();

    ASSERT_TRUE(Shop().TryBuyOffer("hot_hero_0"));
    EXPECT_EQ(controller->purchases, std::vector<std::string>{"hot_hero_0"});
    EXPECT_EQ(Ids(Shop().state->retainedTimedOffers), std::vector<std::string>{"hot_hero_0"});
    // Both lists share one object, so a mark set through one is seen through the other, and the
    // record lives on when the running list lets go of it.
    EXPECT_EQ(Shop().state->retainedTimedOffers[0], Shop().state->ongoingTimedOffers[0]);
    // The retained record must get into the save while the purchase is open, or a restart would
    // forget the rewards that were promised.
    EXPECT_TRUE(SaveQueued());
    // Asked again while the first is in flight: refused before the store hears of it.
    EXPECT_FALSE(Shop().TryBuyOffer("hot_hero_0"));
    EXPECT_EQ(Shop().state->retainedTimedOffers.size(), 1u);
    EXPECT_EQ(controller->purchases.size(), 1u);

    // A failure releases the record; the offer runs on and can be bought again.
    Store().OnPurchaseFailed(
        {"hot_hero_0", "hot_hero_0", StoreSdk::ProductType::Consumable, true, std::nullopt},
        IAPManager::FailureReason::UserCancelled);
    EXPECT_TRUE(Shop().state->retainedTimedOffers.empty());
    EXPECT_EQ(Ids(Shop().state->ongoingTimedOffers), std::vector<std::string>{"hot_hero_0"});
    EXPECT_FALSE(Shop().state->ongoingTimedOffers[0]->finished);
    EXPECT_EQ(purchased, 0);
    ASSERT_TRUE(Shop().TryBuyOffer("hot_hero_0"));
    SaveQueued();

    // The success grants the rewards rolled at the start, once, also when the store reports it twice.
    StorePaid("hot_hero_0", "T1");
    // The second delivery finds nothing more to grant but is still confirmed, as the two "T1"
    // entries below show; a store may go on delivering a purchase until it is confirmed.
    StorePaid("hot_hero_0", "T1");
    EXPECT_EQ(purchased, 1);
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 5);
    EXPECT_EQ(Soft(), StartingSoft + 500);
    EXPECT_TRUE(Shop().state->ongoingTimedOffers.empty());
    EXPECT_TRUE(Shop().state->retainedTimedOffers.empty());
    EXPECT_EQ(controller->confirmed, (std::vector<std::string>{"T1", "T1"}));
    EXPECT_TRUE(SaveQueued());

    // A store-paid offer without a timed offer gets fresh rewards; a success for an id the content lacks is
    // ignored.
    StorePaid("gems_0", "T2");
    EXPECT_EQ(Soft(), StartingSoft + 1000);
    Shop().IAPPurchased("no_such_offer");
    EXPECT_EQ(purchased, 2);
}

TEST_F(ShopManagerTest, ASuccessAfterTheOfferExpiredStillGrantsTheRetainedRecord)
{
    StartShop();
    StartStore();
    Shop().StartTimedOffer("hot_hero_0", std::vector<ItemStack>{{"knight", 5}});
    ASSERT_TRUE(Shop().TryBuyOffer("hot_hero_0"));
    // Holding the record here keeps it alive after both lists have dropped it, so its flags can
    // still be read at the end.
    auto record = Shop().state->retainedTimedOffers.at(0);

    // The offer's timer retires it once its end has passed.
    now = now.AddHours(24).AddSeconds(1);
    Frames(2);
    EXPECT_TRUE(Shop().state->ongoingTimedOffers.empty());
    EXPECT_TRUE(record->finished);
    SaveQueued();

    StorePaid("hot_hero_0", "T1");
    EXPECT_TRUE(record->bought);
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 5);
    EXPECT_EQ(Soft(), StartingSoft); // the rolled rewards, not the offer's static ones
    EXPECT_TRUE(Shop().state->retainedTimedOffers.empty());
    EXPECT_TRUE(SaveQueued());
}

TEST_F(ShopManagerTest, WithoutAStartedStoreAPurchaseIsReleasedAtOnce)
{
    StartShop();
    Shop().StartTimedOffer("hot_hero_0");
    // The call still reports success, since the request was accepted. The failure comes back
    // before it returns, so the record is already released while the offer runs on.
    ASSERT_TRUE(Shop().TryBuyOffer("hot_hero_0"));
    EXPECT_TRUE(Shop().state->retainedTimedOffers.empty());
    EXPECT_EQ(Shop().state->ongoingTimedOffers.size(), 1u);
    EXPECT_EQ(purchased, 0);
}

TEST_F(ShopManagerTest, BuyingTheLowerSpecialSubofferKeepsTheGroupAndTheHigherTier)
{
    StartShop();
    // A stored tier of 2 stands above the tier 1 bought next. The purchase must not lower it, or
    // the player would fall back down the ladder.
    Shop().state->specials.tierPerType.Set(SubType::SpecialMix, 2);
    Shop().StartTimedOffer("mix_1");
    Shop().StartTimedOffer("mix_2");

    ASSERT_TRUE(Shop().TryBuyOffer("mix_1"));
    // The bought offer stays listed, marked as finished, for as long as the other one of its group
    // can still be bought.
    ASSERT_EQ(Ids(Shop().state->ongoingTimedOffers), (std::vector<std::string>{"mix_1", "mix_2"}));
    EXPECT_TRUE(Shop().state->ongoingTimedOffers[0]->bought);
    EXPECT_TRUE(Shop().state->ongoingTimedOffers[0]->finished);
    EXPECT_EQ(Shop().state->specials.tierPerType.At(SubType::SpecialMix), 2);
    EXPECT_FALSE(Shop().TryBuyOffer("mix_1"));

    // The other suboffer stays buyable; once bought, the whole group is retired.
    ASSERT_TRUE(Shop().TryBuyOffer("mix_2"));
    EXPECT_TRUE(Shop().state->ongoingTimedOffers.empty());
    EXPECT_EQ(Shop().state->specials.tierPerType.At(SubType::SpecialMix), 2);
    EXPECT_EQ(purchased, 2);
}

TEST_F(ShopManagerTest, LinkRetiresOffersThatEndedWhileTheGameWasClosed)
{
    Start();
    Shop().Build(save, offers);
    // Without an earlier hot offer on record, Link would start new ones and they would turn up in
    // the list checked below.
    Shop().state->usedHotOfferRewards = {"seen"};
    Shop().StartTimedOffer("hot_hero_0");
    Shop().StartTimedOffer("mix_1");
    // After 30 hours the 24-hour hot offer is 6 hours past its end, while the 48-hour mix offer
    // has 18 hours left and needs a timer to end it.
    now = now.AddHours(30);
    Shop().Link();
    EXPECT_EQ(Ids(Shop().state->ongoingTimedOffers), std::vector<std::string>{"mix_1"});
    EXPECT_TRUE(Shop().state->ongoingTimedOffers[0]->timer);
}

namespace
{

// Storage that keeps the test's record as it was when the save service wrote it.
class KeptStorage : public State::ISaveHandler
{
public:
    // Keeps a reference and not a copy, so the record must outlive the storage. The test later
    // assigns a new value to the same object, which leaves the reference valid.
    explicit KeptStorage(State::SaveState& live) : live(live) {}
    State::SaveLoadResult Load() override { return {}; }
    // Turning the record into text at once freezes it at the moment of the write; later changes in
    // memory do not reach the text, just as they would not reach a disk.
    void Save(State::SaveState&) override { text = Utility::Serialization::RecordJson::Write(live); }

    State::SaveState& live;
    std::string text;
};

} // namespace

TEST_F(ShopManagerTest, APurchaseRedeliveredAfterACrashBetweenGrantAndConfirmationIsGrantedOnce)
{
    auto storage = std::make_shared<KeptStorage>(save);
    // The handler has to be in place before StartShop brings up the managers, so that the writes
    // of this test go to the kept text.
    State::SaveManager::ResetForTests();
    State::SaveManager::RegisterHandler(storage);
    // Paid purchases are written also while the tutorial runs.
    State::SaveManager::Instance()->SetTutorialFinishedQuery([] { return false; });
    StartShop();
    StartStore();
    Shop().StartTimedOffer("hot_hero_0", std::vector<ItemStack>{{"knight", 5}});
    ASSERT_TRUE(Shop().TryBuyOffer("hot_hero_0"));

    // The store's success reaches the shop; the game dies before the store hears the confirmation.
    storage->text.clear();
    // Calling the shop directly goes around the store manager, so no confirmation is sent; this is
    // the state a crash would leave behind.
    Shop().IAPPurchased("hot_hero_0");
    ASSERT_FALSE(storage->text.empty()) << "written before the confirmation";
    EXPECT_EQ(purchased, 1);

    // The next start: the record as written, the store delivers the purchase again.
    save = Utility::Serialization::RecordJson::Read<State::SaveState>(storage->text);
    StartShop();
    purchased = 0;
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 5);
    ASSERT_EQ(Shop().state->retainedTimedOffers.size(), 1u);
    // Retained and bought together mean that the rewards were granted but the store has not
    // finished. This pair is what tells a redelivery from a first delivery after a restart.
    EXPECT_TRUE(Shop().state->retainedTimedOffers[0]->bought);
    StartStore();
    StorePaid("hot_hero_0", "T1");
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 5);
    // The redelivery is confirmed and the record released, yet the amount stays at 5 and no
    // purchase is announced.
    EXPECT_EQ(purchased, 0);
    EXPECT_EQ(controller->confirmed, std::vector<std::string>{"T1"});
    EXPECT_TRUE(Shop().state->retainedTimedOffers.empty());

    // A crash before the grant was written: the purchase is granted at the redelivery, once.
    ASSERT_TRUE(Shop().TryBuyOffer("gems_0"));
    // An offer that is not running also gets a retained record, which is what makes the second
    // request below fail.
    EXPECT_EQ(Shop().state->retainedTimedOffers.size(), 1u);
    EXPECT_FALSE(Shop().TryBuyOffer("gems_0")) << "one purchase of an offer at a time";
    // The store refusing another purchase while this one is pending leaves the record in flight.
    Shop().IAPPurchaseFailed("gems_0", IAPManager::FailureReason::ExistingPurchasePending);
    EXPECT_EQ(Shop().state->retainedTimedOffers.size(), 1u);
    EXPECT_TRUE(Shop().IsPurchasePending("gems_0"));
    StorePaid("gems_0", "T2");
    EXPECT_EQ(purchased, 1);
    EXPECT_TRUE(Shop().state->retainedTimedOffers.empty());
    ASSERT_TRUE(Shop().TryBuyOffer("gems_0")) << "buyable again once answered";
}

TEST_F(ShopManagerTest, TheShopStateIsWrittenExactlyAndReadsBackEqual)
{
    State::ShopManagerState shop;
    auto running = std::make_shared<TimedOffer>();
    running->id = "hot_hero_0";
    running->endTime = DateTime(2026, 12, 19, 9, 4, 28);
    running->rewards = {{"knight", 5}};
    shop.ongoingTimedOffers = {running};
    shop.adOffer = {1, false, DateTime(2026, 12, 18, 14, 0, 0), {{"hard", 5}}};
    shop.usedHotOfferRewards = {"knight"};
    shop.specials.tierPerType.Set(SubType::SpecialMix, 2);
    shop.specials.usedHeroes.Set("knight", 3);
    shop.specials.lossesInRow = 1;
    const std::string text = Utility::Serialization::RecordJson::Write(shop);
    // The expected text fixes names, order and formats. Maps are written as two parallel lists,
    // and an enum key as its number: SpecialMix with tier 2 becomes key 12 and value 2, so
    // renumbering the enum would change the meaning of existing saves.
    EXPECT_EQ(text, R"({"ongoingTimedOffers":[{"id":"hot_hero_0","finished":false,"bought":false,)"
                    R"("endTime":{"sv":"12/19/2026 09:04:28"},"rewards":[{"id":"knight","amount":5}],)"
                    R"("presentedToPlayer":false}],"retainedTimedOffers":[],"adOffer":{"tier":1,)"
                    R"("cooldownActive":false,"cooldownEnd":{"sv":"12/18/2026 14:00:00"},)"
                    R"("rewards":[{"id":"hard","amount":5}]},"usedHotOfferRewards":["knight"],)"
                    R"("specials":{"queuedOffers":[],"tierPerType":{"m_keys":[12],"m_values":[2]},)"
                    R"("usedHeroes":{"m_keys":["knight"],"m_values":[3]},"usedWeapons":{"m_keys":[],)"
                    R"("m_values":[]},"lossesInRow":1}})");
    auto back = Utility::Serialization::RecordJson::Read<State::ShopManagerState>(text);
    EXPECT_EQ(Utility::Serialization::RecordJson::Write(back), text);
    // Comparing the values themselves shows that the rewards were read into the right fields,
    // which equal texts alone would not spell out.
    EXPECT_EQ(back.ongoingTimedOffers.at(0)->rewards, running->rewards);
    EXPECT_EQ(back.specials.usedHeroes.At("knight"), 3);
}
