#include "engine/sdk/store/StoreStandIn.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Engine::Sdk::StoreSdk;
using Engine::Sdk::StoreStandIn;
using Reason = StoreSdk::PurchaseFailureReason;
using Choice = StoreStandIn::Choice;
using Status = Engine::Sdk::StoreLedger::Status;

// Records the store's callbacks and the threads they came on; answers each purchase as told.
class RecordingListener : public StoreSdk::Listener
{
public:
    // Keeps the controller, which the tests need for purchases and confirmations; it stays null if
    // the start fails.
    void OnInitialized(std::shared_ptr<StoreSdk::Controller> started,
                       std::shared_ptr<StoreSdk::Extensions>) override
    {
        std::lock_guard lock(mutex);
        controller = std::move(started);
        Note("started");
    }
    void OnInitializeFailed(StoreSdk::InitializationFailureReason reason) override
    {
        std::lock_guard lock(mutex);
        Note("start failed " + std::to_string(static_cast<int>(reason)));
    }
    // Returning Complete closes the transaction. Returning Pending leaves it open, to be delivered
    // again at the next start unless it is confirmed first.
    StoreSdk::ProcessingResult ProcessPurchase(const StoreSdk::PurchaseEvent& purchase) override
    {
        std::lock_guard lock(mutex);
        Note("bought " + purchase.product.id + " " + purchase.transactionId);
        return answer;
    }
    void OnPurchaseFailed(const StoreSdk::Product& product, Reason reason) override
    {
        std::lock_guard lock(mutex);
        Note("failed " + product.id + " " + std::to_string(static_cast<int>(reason)));
    }

    // Empties the journal as it reads it, so a check sees just the lines since the previous Take.
    // The thread ids are kept.
    std::vector<std::string> Take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(journal, {});
    }

    // Guards the journal, the thread ids and the controller, which are written on the store's
    // thread.
    std::mutex mutex;
    std::shared_ptr<StoreSdk::Controller> controller;
    StoreSdk::ProcessingResult answer = StoreSdk::ProcessingResult::Complete;
    std::vector<std::thread::id> threads;

private:
    // Takes no lock itself: the caller must already hold the mutex, which cannot be locked twice
    // by one thread.
    void Note(std::string line)
    {
        journal.push_back(std::move(line));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> journal;
};

class StoreStandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder =
            std::filesystem::temp_directory_path() /
            ("store-standin-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A started stand-in with two configured products, one of them priced in the catalogue.
    std::shared_ptr<StoreStandIn> Start(std::shared_ptr<RecordingListener> listener)
    {
        auto store = std::make_shared<StoreStandIn>();
        store->SetLogSink([this](const std::string& line) { logs.push_back(line); });
        store->SetLedgerFile(folder / "store-ledger.json");
        // Prices are keyed by the store's own id, "com.game.gems", not by the product id "gems_1".
        store->SetCatalogue({{"com.game.gems", {4.99, "EUR"}}});
        StoreSdk::Configuration configuration;
        configuration.products = {
            {"gems_1", StoreSdk::ProductType::Consumable, {{"GooglePlay", "com.game.gems"}}},
            {"unpriced_1", StoreSdk::ProductType::Consumable, {}}};
        // The ledger file, catalogue and log sink are set before this call because starting
        // already reads prices and delivers open purchases.
        store->Initialize(listener, configuration);
        // After this wait the journal holds "started" and the purchases delivered again.
        store->WaitIdle();
        return store;
    }

    // Needs a store that started successfully, since the controller is null otherwise. On return
    // the result is in the journal, unless the purchase was left open.
    void Buy(StoreStandIn& store, RecordingListener& listener, const std::string& id)
    {
        listener.controller->InitiatePurchase(id);
        store.WaitIdle();
    }

    std::filesystem::path folder;
    std::vector<std::string> logs;
};

TEST_F(StoreStandInTest, StartsWithTheCatalogueAndAnswersOnItsOwnThread)
{
    auto listener = std::make_shared<RecordingListener>();
    auto store = Start(listener);
    EXPECT_EQ(listener->Take(), std::vector<std::string>{"started"});
    ASSERT_TRUE(listener->controller);
    auto priced = listener->controller->WithId("gems_1");
    ASSERT_TRUE(priced && priced->metadata);
    EXPECT_EQ(priced->storeSpecificId, "com.game.gems");
    EXPECT_EQ(priced->metadata->isoCurrencyCode, "EUR");
    EXPECT_DOUBLE_EQ(priced->metadata->localizedPrice, 4.99);
    auto unpriced = listener->controller->WithId("unpriced_1");
    ASSERT_TRUE(unpriced);
    // A product missing from the catalogue is still listed, but without price data.
    EXPECT_FALSE(unpriced->metadata);
    // An id that was not configured gives null.
    EXPECT_FALSE(listener->controller->WithId("other"));
    EXPECT_NE(listener->threads.at(0), std::this_thread::get_id());

    bool servicesOk = false;
    store->ScriptServices(false);
    // The flag is set from the negated result, so it turns true only if the callback ran and
    // reported the scripted failure.
    store->InitializeServices("production", [&](bool ok, const std::string&) { servicesOk = !ok; });
    store->WaitIdle();
    EXPECT_TRUE(servicesOk);
    // The environment is recorded even though the start of the services failed.
    EXPECT_EQ(store->ServiceEnvironments(), std::vector<std::string>{"production"});
}

TEST_F(StoreStandInTest, EachScriptedChoiceGivesItsAnswer)
{
    auto listener = std::make_shared<RecordingListener>();
    auto store = Start(listener);
    listener->Take();
    // Scripted choices queue up and are used in order: the first purchase is cancelled (reason 4),
    // the second declined (reason 5).
    store->ScriptNextChoice(Choice::Cancel);
    store->ScriptNextChoice(Choice::Decline);
    Buy(*store, *listener, "gems_1");
    Buy(*store, *listener, "gems_1");
    Buy(*store, *listener, "gems_1"); // nothing scripted: bought
    Buy(*store, *listener, "unpriced_1");
    Buy(*store, *listener, "other");
    // A product without a price and an unknown product fail with the same reason, 2. The one
    // success is T1, so the failures before it used up no id.
    EXPECT_EQ(listener->Take(),
              (std::vector<std::string>{"failed gems_1 4", "failed gems_1 5", "bought gems_1 T1",
                                        "failed unpriced_1 2", "failed other 2"}));
    // Failed purchases leave nothing in the ledger.
    ASSERT_EQ(store->Transactions().size(), 1u);
    EXPECT_EQ(store->Transactions()[0].status, Status::Completed);

    // Left pending: no answer now, and the product cannot be bought again until it is paid.
    store->ScriptNextChoice(Choice::LeavePending);
    Buy(*store, *listener, "gems_1");
    EXPECT_TRUE(listener->Take().empty());
    Buy(*store, *listener, "gems_1");
    EXPECT_EQ(listener->Take(), std::vector<std::string>{"failed gems_1 1"});
}

TEST_F(StoreStandInTest, UnconfirmedAndPendingPurchasesAreDeliveredAgainAfterARestart)
{
    {
        auto listener = std::make_shared<RecordingListener>();
        auto store = Start(listener);
        listener->answer = StoreSdk::ProcessingResult::Pending;
        Buy(*store, *listener, "gems_1");
        store->ScriptNextChoice(Choice::LeavePending);
        // T1 is still unconfirmed, yet this purchase is accepted: only one awaiting payment blocks
        // the product, and that would have added a failure line.
        Buy(*store, *listener, "gems_1");
        EXPECT_EQ(listener->Take(), (std::vector<std::string>{"started", "bought gems_1 T1"}));
    }
    {
        // T1 was not confirmed and T2 has been paid meanwhile: both are delivered.
        auto listener = std::make_shared<RecordingListener>();
        // Set before Start because the open purchases are delivered while the store starts.
        listener->answer = StoreSdk::ProcessingResult::Pending;
        auto store = Start(listener);
        EXPECT_EQ(listener->Take(),
                  (std::vector<std::string>{"started", "bought gems_1 T1", "bought gems_1 T2"}));
        listener->controller->ConfirmPendingPurchase("T1");
        listener->controller->ConfirmPendingPurchase("T1"); // again: not an error
        listener->controller->ConfirmPendingPurchase("T9");
        // The log is filled through the store, so wait before reading it.
        store->WaitIdle();
        // Just the unknown T9 is logged; the repeated confirmation of T1 passes silently.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("T9"), std::string::npos);
    }
    {
        auto listener = std::make_shared<RecordingListener>();
        auto store = Start(listener);
        // T1 was confirmed and stays away. T2 was delivered but not confirmed, so it comes once
        // more, and the listener's default answer now completes it.
        EXPECT_EQ(listener->Take(), (std::vector<std::string>{"started", "bought gems_1 T2"}));
        auto transactions = store->Transactions();
        ASSERT_EQ(transactions.size(), 2u);
        EXPECT_EQ(transactions[0].status, Status::Completed);
        EXPECT_EQ(transactions[1].status, Status::Completed);
    }
}

TEST_F(StoreStandInTest, AChooserAnswersOnceFromAnyThreadAndBlocksASecondPurchaseMeanwhile)
{
    auto listener = std::make_shared<RecordingListener>();
    auto store = Start(listener);
    listener->Take();
    std::function<void(Choice)> answer;
    std::string asked;
    std::mutex mutex;
    // Keeps the answer function for later, so the purchase stays undecided after the chooser
    // returns.
    store->SetChooser(
        [&](const StoreSdk::Product& product, std::function<void(Choice)> done)
        {
            std::lock_guard lock(mutex);
            asked = product.storeSpecificId;
            answer = std::move(done);
        });
    Buy(*store, *listener, "gems_1");
    Buy(*store, *listener, "gems_1");
    // The first purchase is still waiting for its answer, so this line belongs to the second one.
    EXPECT_EQ(listener->Take(), std::vector<std::string>{"failed gems_1 1"});
    {
        std::lock_guard lock(mutex);
        // The chooser is handed the full product, with the store's id already looked up.
        EXPECT_EQ(asked, "com.game.gems");
    }
    std::thread other([&] { answer(Choice::Buy); });
    other.join();
    answer(Choice::Cancel); // a second answer counts for nothing
    store->WaitIdle();
    EXPECT_EQ(listener->Take(), std::vector<std::string>{"bought gems_1 T1"});
}

TEST_F(StoreStandInTest, AStartThatFailsAndCallsAfterShutdownAnswerNothingElse)
{
    auto listener = std::make_shared<RecordingListener>();
    auto store = std::make_shared<StoreStandIn>();
    store->SetLogSink([this](const std::string& line) { logs.push_back(line); });
    store->ScriptInitializeFailure(StoreSdk::InitializationFailureReason::AppNotKnown);
    store->Initialize(listener, {{{"gems_1", StoreSdk::ProductType::Consumable, {}}}});
    store->WaitIdle();
    // The scripted reason reaches the listener as 2, and no "started" line appears beside it.
    EXPECT_EQ(listener->Take(), std::vector<std::string>{"start failed 2"});

    store->Shutdown();
    store->Initialize(listener, {{{"gems_1", StoreSdk::ProductType::Consumable, {}}}});
    store->WaitIdle();
    // After shutdown the listener hears nothing, not even a failure; the refusal shows up as a
    // single log line.
    EXPECT_TRUE(listener->Take().empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("after shutdown"), std::string::npos);
}

} // namespace
