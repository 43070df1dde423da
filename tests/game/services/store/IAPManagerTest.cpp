#include "game/services/store/IAPManager.h"

#include "engine/core/SharedTask.h"
#include "engine/sdk/store/StoreStandIn.h"
#include "game/foundation/PlatformLog.h"
#include "support/GameRuntime.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Engine::Sdk::StoreSdk;
using Engine::Sdk::StoreStandIn;
using External::IAP::IAPManager;
using Choice = StoreStandIn::Choice;
using Reason = IAPManager::FailureReason;
using Status = Engine::Sdk::StoreLedger::Status;
using State::InitManager;
using State::InitPhase;

class IAPManagerTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        // The folder carries the test's name, so tests don't share a ledger, and it is emptied
        // first in case an earlier run left one behind.
        folder = std::filesystem::temp_directory_path() /
                 ("iap-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        store = std::make_shared<StoreStandIn>();
        // The store and the platform log both write into the same vector, so a count of log lines
        // covers the two together.
        store->SetLogSink([this](const std::string& line) { logs.push_back(line); });
        store->SetLedgerFile(folder / "store-ledger.json");
        // One product priced by the store, one the store has no price for.
        store->SetCatalogue({{"com.game.gems1", {5.49, "EUR"}}});
        previousSink = Utility::Logs::PlatformLog::SetSink(
            [this](Utility::Logs::LogType, std::string_view line) { logs.emplace_back(line); });
        // An outcome becomes one line of text with the reason as its number, such as "failed
        // gems_1 4", so a whole sequence can be compared at once.
        succeeded = IAPManager::PurchaseSucceededEvent.Subscribe([this](std::string id)
                                                                 { events.push_back("ok " + id); });
        failed = IAPManager::PurchaseFailedEvent.Subscribe(
            [this](std::string id, Reason reason)
            { events.push_back("failed " + id + " " + std::to_string(static_cast<int>(reason))); });
    }

    void TearDown() override
    {
        // The event handlers and the platform sink hold a pointer to this fixture and are
        // registered in places that outlive it, so they must be removed before it is destroyed.
        // The folder goes last, after the store that was given a ledger file in it has shut down.
        IAPManager::PurchaseSucceededEvent.Unsubscribe(succeeded);
        IAPManager::PurchaseFailedEvent.Unsubscribe(failed);
        Utility::Logs::PlatformLog::SetSink(previousSink);
        store->Shutdown();
        GameRuntimeTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    IAPManager& Manager() { return *IAPManager::Instance(); }

    // Prepares the manager with the stand-in and two products, and runs start-up.
    void StartUp()
    {
        // The step runs as part of the start-up sequence, not here. In each product the first text
        // is the offer id that callers use, the second is the store's id as in the catalogue, and
        // the number is the reference price.
        InitManager::AddProjectStep("managers",
                                    [this]
                                    {
                                        auto* manager = IAPManager::Instance();
                                        manager->SetStore(store);
                                        manager->SetProducts({{"gems_1", "com.game.gems1", 4.99f},
                                                              {"coins_2", "com.game.coins2", 1.99f}});
                                        manager->Prepare();
                                    });
        InitManager::Instance()->Init();
    }

    // Runs frames, letting the stand-in's thread answer between them, until `done` holds.
    bool Pump(const std::function<bool()>& done, int frames = 300)
    {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the loop for the last frame. A condition that is false throughout turns
        // this into a plain run of the given number of frames, which tests use to show that
        // nothing happens.
        for (int i = 0; i < frames; ++i)
        {
            if (done())
            {
                return true;
            }
            store->WaitIdle();
            Frames();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return done();
    }

    void Buy(const std::string& id)
    {
        // Waits for one more event of either kind, so that purchases follow one another. If none
        // comes, the wait runs out and the caller's comparison of events shows the gap.
        const size_t before = events.size();
        Manager().Purchase(id);
        Pump([&] { return events.size() > before; });
    }

    std::shared_ptr<StoreStandIn> store;
    std::filesystem::path folder;
    std::vector<std::string> logs;
    std::vector<std::string> events;
    Utility::Logs::PlatformLog::Sink previousSink;
    Engine::SubscriptionId succeeded = 0;
    Engine::SubscriptionId failed = 0;
};

TEST_F(IAPManagerTest, TheStoreStartsOnlyOnceManagerLinkHasEnded)
{
    // An unfinished task keeps the phase ManagerLink open for as long as the test wants.
    Engine::TaskCompletionSource<> linkHeld;
    InitManager::WaitForAt(InitPhase::ManagerLink, linkHeld.GetTask());
    StartUp();
    Pump([] { return false; }, 20);
    EXPECT_EQ(InitManager::Current(), InitPhase::ManagerLink);
    EXPECT_TRUE(store->ServiceEnvironments().empty());
    EXPECT_TRUE(Manager().refPrices.empty());

    // Finishing the held task lets the phase end, and only then may the store start.
    linkHeld.SetResult();
    ASSERT_TRUE(Pump([&] { return Manager().Initialized(); }));
    EXPECT_EQ(store->ServiceEnvironments(), std::vector<std::string>{"production"});
    EXPECT_EQ(Manager().extensions->StoreName(), "GooglePlay");
}

TEST_F(IAPManagerTest, PricesComeFromTheStoreElseTheReferencePriceElseThreeFifty)
{
    struct Case
    {
        const char* id;
        const char* currency;
        float price;
        const char* text;
    };
    auto check = [&](const std::vector<Case>& cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.id);
            auto [currency, price] = Manager().GetPrice(c.id);
            EXPECT_EQ(currency, c.currency);
            EXPECT_FLOAT_EQ(price, c.price);
            EXPECT_EQ(Manager().GetPriceString(c.id), c.text);
        }
    };
    // Before the configuration is built every id is 3.5 USD.
    check({{"gems_1", "USD", 3.5f, "3.5 USD"}, {"unknown", "USD", 3.5f, "3.5 USD"}});

    // The configuration is built but the store does not start: the reference prices.
    store->ScriptInitializeFailure(StoreSdk::InitializationFailureReason::PurchasingUnavailable);
    StartUp();
    ASSERT_TRUE(Pump([&] { return !Manager().refPrices.empty(); }));
    // The reference prices are there before the store's answer is known, so a few more frames give
    // a start the chance to show before it is ruled out.
    Pump([] { return false; }, 5);
    ASSERT_FALSE(Manager().Initialized());
    // The catalogue has 5.49 EUR for gems_1, but without a started store the reference price of
    // 4.99 counts. An id that isn't among the products falls through to 3.5.
    check({{"gems_1", "USD", 4.99f, "4.99 USD"},
           {"coins_2", "USD", 1.99f, "1.99 USD"},
           {"unknown", "USD", 3.5f, "3.5 USD"}});
    EXPECT_EQ(Manager().GetReferencePriceString("gems_1"), "4.99 USD");
}

TEST_F(IAPManagerTest, AStartedStorePricesTheProductsItKnows)
{
    StartUp();
    ASSERT_TRUE(Pump([&] { return Manager().Initialized(); }));
    auto [currency, price] = Manager().GetPrice("gems_1");
    EXPECT_EQ(currency, "EUR");
    EXPECT_FLOAT_EQ(price, 5.49f);
    EXPECT_EQ(Manager().GetPriceString("gems_1"), "5.49 EUR");
    // No price in the store, and no product at all: the reference price, then 3.5.
    EXPECT_EQ(Manager().GetPriceString("coins_2"), "1.99 USD");
    EXPECT_EQ(Manager().GetPriceString("unknown"), "3.5 USD");
}

TEST_F(IAPManagerTest, APurchaseBeforeTheStoreStartedFailsInsideTheCall)
{
    Manager().Purchase("gems_1");
    // No frame runs between the call and this check, so the event must be raised inside Purchase.
    EXPECT_EQ(events, std::vector<std::string>{"failed gems_1 0"});
}

TEST_F(IAPManagerTest, EachOutcomeOfAPurchaseIsReportedWithTheOfferId)
{
    StartUp();
    ASSERT_TRUE(Pump([&] { return Manager().Initialized(); }));
    // Scripted choices are used up in order: the first purchase is cancelled (4), the second
    // declined (5). None is left for the last one, which goes through.
    store->ScriptNextChoice(Choice::Cancel);
    store->ScriptNextChoice(Choice::Decline);
    Buy("gems_1");
    Buy("gems_1");
    Buy("coins_2"); // the store has no price for it: unavailable
    Buy("gems_1");
    EXPECT_EQ(events, (std::vector<std::string>{"failed gems_1 4", "failed gems_1 5", "failed coins_2 2",
                                                "ok gems_1"}));
    // The store is told that the purchase is complete.
    ASSERT_TRUE(Pump(
        [&]
        {
            // Completion may follow the success event by some frames, hence the wait. The size of
            // one also shows that the cancelled, declined and unavailable attempts left no
            // transaction.
            auto transactions = store->Transactions();
            return transactions.size() == 1 && transactions[0].status == Status::Completed;
        }));
}

TEST_F(IAPManagerTest, APurchaseReportedTwiceOrOfAnUnknownProductGrantsNothingMore)
{
    StartUp();
    ASSERT_TRUE(Pump([&] { return Manager().Initialized(); }));
    Buy("gems_1");
    ASSERT_EQ(events, std::vector<std::string>{"ok gems_1"});
    // Clears the lines of start-up and of the first purchase, so the counts below cover only the
    // repeated and unknown deliveries.
    logs.clear();

    // T1 is the transaction of the purchase just made. Its second delivery must leave a log line
    // naming it, but no second event.
    store->ScriptDeliverAgain("T1");
    Pump([&] { return !logs.empty(); });
    EXPECT_EQ(events.size(), 1u);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("T1"), std::string::npos) << logs[0];

    StoreSdk::Product unknown{"elsewhere_1", "elsewhere_1", StoreSdk::ProductType::Consumable, true,
                              std::nullopt};
    // Calls the manager's store callbacks directly with a product that was not given to
    // SetProducts.
    Manager().ProcessPurchase({unknown, "T77"});
    Manager().OnPurchaseFailed(unknown, Reason::Unknown);
    EXPECT_EQ(events.size(), 1u);
    // One line for the repeated delivery and one for each of the two direct calls.
    EXPECT_EQ(logs.size(), 3u);
}

TEST_F(IAPManagerTest, AnAnswerAfterShutdownIsIgnoredAndThePurchaseStaysOpen)
{
    StartUp();
    ASSERT_TRUE(Pump([&] { return Manager().Initialized(); }));
    std::function<void(Choice)> answer;
    // Keeps the store's question open by storing the callback instead of answering it, so the
    // manager can be shut down in the middle of a purchase.
    store->SetChooser([&](const StoreSdk::Product&, std::function<void(Choice)> done)
                      { answer = std::move(done); });
    Manager().Purchase("gems_1");
    store->WaitIdle();
    ASSERT_TRUE(answer);

    // The destruction and the frame after it come before the answer, so the answer arrives when
    // the manager has already shut down.
    Manager().GetNode().Destroy();
    Frames();
    logs.clear();
    answer(Choice::Buy);
    store->WaitIdle();
    Frames(2);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("shut down"), std::string::npos) << logs[0];
    auto transactions = store->Transactions();
    ASSERT_EQ(transactions.size(), 1u);
    // Paid rather than Completed: the buyer's choice was recorded, but the manager did not confirm
    // the purchase to the store.
    EXPECT_EQ(transactions[0].status, Status::Paid);
}

} // namespace
