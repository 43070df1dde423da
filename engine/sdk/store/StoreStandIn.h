#pragma once

// A stand-in of the in-app store that runs without a network or an account.
//
// Implemented features:
// - every call and callback of StoreSdk; callbacks are raised in call order on one worker thread
//   of the stand-in;
// - a catalogue of prices and currencies by store-specific id; a configured product missing from
//   it cannot be bought and has no price;
// - a ledger of transactions in a file that survives restarts: purchases paid but not confirmed,
//   and purchases left pending (paid at the next start), are delivered again when the store starts;
// - scripted mode: the platform services' and the store's start, the choice of each next purchase
//   (buy, cancel, decline, leave pending) and a purchase reported twice are set by the caller;
// - interactive mode: a chooser decides each purchase (the desktop asks the player in a dialog).
// Missing features:
// - the dialog of interactive mode is the chooser's to draw; no receipts, refunds or subscriptions.

#include "engine/sdk/store/StoreLedger.h"
#include "engine/sdk/store/StoreSdk.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Sdk
{

class StoreStandIn final : public StoreSdk, public std::enable_shared_from_this<StoreStandIn>
{
public:
    // What the buyer does with a purchase.
    enum class Choice
    {
        Buy = 0,
        Cancel = 1,
        Decline = 2,
        LeavePending = 3
    };

    // The price of a product in the catalogue.
    struct Price
    {
        double amount = 0;
        std::string currency;
    };

    // Decides a purchase (interactive mode): called on the worker thread with the product; it hands
    // the choice back through `done` (from any thread; only the first choice counts).
    using Chooser = std::function<void(const Product& product, std::function<void(Choice)> done)>;

    // A stand-in that acts as the store named `storeName` (whose store-specific ids it reads).
    explicit StoreStandIn(std::string storeName = "GooglePlay");
    ~StoreStandIn() override;
    StoreStandIn(const StoreStandIn&) = delete;
    StoreStandIn& operator=(const StoreStandIn&) = delete;

    void InitializeServices(const std::string& environment,
                            std::function<void(bool ok, const std::string& error)> done) override;
    void Initialize(std::shared_ptr<Listener> listener, Configuration configuration) override;

    // --- set-up ---
    // The prices by store-specific id.
    void SetCatalogue(std::map<std::string, Price> catalogue);
    // Where the ledger is kept (empty: in memory only); read at Initialize.
    void SetLedgerFile(std::filesystem::path file);
    // Where log lines go (standard error by default).
    void SetLogSink(StoreLedger::LogSink sink);

    // --- the script ---
    // Whether the platform services start (default yes).
    void ScriptServices(bool ok);
    // Makes the store's start fail with the reason (none: it starts).
    void ScriptInitializeFailure(std::optional<InitializationFailureReason> reason);
    // Queues the choice of the next purchase; without a queued choice a purchase is bought.
    void ScriptNextChoice(Choice choice);
    // Delivers a transaction of the ledger once more, as a store that reports a purchase twice.
    void ScriptDeliverAgain(const std::string& transactionId);
    // Switches to interactive mode (null: back to the script).
    void SetChooser(Chooser chooser);

    // --- the record ---
    // Waits until every job posted so far has run (a chooser's open question does not count).
    void WaitIdle();
    // The ledger's transactions now.
    std::vector<StoreLedger::Transaction> Transactions() const;
    // The environment names the services were started with, in order.
    std::vector<std::string> ServiceEnvironments() const;
    // Stops the worker; later calls and answers are dropped with a log line.
    void Shutdown();

private:
    class StandInController;
    class StandInExtensions;

    void Post(std::function<void()> job);
    void Run();
    void Log(const std::string& line) const;
    void Start();
    void Purchase(const std::string& productId);
    void Finish(const Product& product, Choice choice);
    void Deliver(const std::string& transactionId);
    void Confirm(const std::string& transactionId);
    void Fail(const Product& product, PurchaseFailureReason reason);
    std::optional<Product> FindProduct(const std::string& id) const;
    std::vector<Product> ProductsNow() const;

    const std::string storeName;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool stopping = false;

    std::map<std::string, Price> catalogue;
    std::filesystem::path ledgerFile;
    // Its own lock: the ledger logs while the state's lock is held.
    mutable std::mutex logMutex;
    StoreLedger::LogSink logSink;
    bool servicesOk = true;
    std::optional<InitializationFailureReason> initializeFailure;
    std::deque<Choice> choices;
    Chooser chooser;

    std::shared_ptr<Listener> listener;
    std::vector<Product> products;
    bool started = false;
    // The product whose purchase waits for the buyer's choice, if any.
    std::optional<std::string> asking;
    std::unique_ptr<StoreLedger> ledger;
    std::vector<std::string> environments;

    // Last: started once every other member exists.
    std::thread worker;
};

} // namespace Engine::Sdk
