/*
 * Plays the store on one worker thread: calls from the game are posted to a queue, and the
 * listener is called from the jobs that run there. Initialize builds the product list, then loads
 * the ledger, reports the start and delivers paid purchases that are still open. A purchase passes
 * through checks, a choice (from the chooser, the script or the default), an entry in the ledger
 * and a delivery, and ends with its confirmation. The mutex guards the shared state and is
 * released before the listener or the chooser is called, as both may call back.
 */
#include "engine/sdk/store/StoreStandIn.h"

#include <cstdio>
#include <iostream>

namespace Engine::Sdk
{

// The controller and the extensions refer to the stand-in weakly: a game that keeps them after the
// stand-in has gone calls into nothing.
class StoreStandIn::StandInController final : public StoreSdk::Controller
{
public:
    explicit StandInController(std::weak_ptr<StoreStandIn> store) : store(std::move(store)) {}

    std::vector<Product> Products() const override
    {
        auto live = store.lock();
        return live ? live->ProductsNow() : std::vector<Product>{};
    }

    std::optional<Product> WithId(const std::string& id) const override
    {
        auto live = store.lock();
        return live ? live->FindProduct(id) : std::nullopt;
    }

    void InitiatePurchase(const std::string& productId) override
    {
        if (auto live = store.lock())
        {
            live->Post([raw = live.get(), productId] { raw->Purchase(productId); });
        }
    }

    void ConfirmPendingPurchase(const std::string& transactionId) override
    {
        if (auto live = store.lock())
        {
            live->Post([raw = live.get(), transactionId] { raw->Confirm(transactionId); });
        }
    }

private:
    std::weak_ptr<StoreStandIn> store;
};

class StoreStandIn::StandInExtensions final : public StoreSdk::Extensions
{
public:
    explicit StandInExtensions(std::string name) : name(std::move(name)) {}
    std::string StoreName() const override { return name; }

private:
    std::string name;
};

namespace
{

// Two decimals, a space and the currency: 4.5 and "EUR" give "4.50 EUR". Text beyond 63 characters
// is cut off, and the decimal sign follows the C locale.
std::string FormatPrice(double amount, const std::string& currency)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", amount, currency.c_str());
    return text;
}

} // namespace

// The worker starts running in the initialiser list, so it has to be declared after the members
// that Run uses.
StoreStandIn::StoreStandIn(std::string storeName) : storeName(std::move(storeName)), worker([this] { Run(); })
{
}

StoreStandIn::~StoreStandIn()
{
    Shutdown();
}

// Stops the worker and drops the jobs still queued; on any thread but the worker it also waits for
// the running job to end. A later call finds the thread no longer joinable and returns at once.
void StoreStandIn::Shutdown()
{
    {
        std::lock_guard lock(mutex);
        if (stopping && !worker.joinable())
        {
            return;
        }
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable())
    {
        // A listener or chooser may call this from the worker itself, and a thread that joins
        // itself gets an exception, so it is detached instead.
        if (worker.get_id() != std::this_thread::get_id())
        {
            worker.join();
        }
        else
        {
            worker.detach();
        }
    }
    // WaitIdle also ends on stopping, so its waiters have to be woken even if jobs were dropped.
    idle.notify_all();
}

void StoreStandIn::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex);
        if (!stopping)
        {
            queue.push_back(std::move(job));
            wake.notify_one();
            return;
        }
    }
    Log("[StoreStandIn] A call after shutdown was dropped.");
}

void StoreStandIn::Run()
{
    std::unique_lock lock(mutex);
    for (;;)
    {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping)
        {
            queue.clear();
            return;
        }
        auto job = std::move(queue.front());
        queue.pop_front();
        // The queue is already empty while its last job runs; busy keeps WaitIdle from returning
        // during that time.
        busy = true;
        // Jobs lock the mutex themselves and call the listener, so running one with the lock held
        // would deadlock.
        lock.unlock();
        job();
        lock.lock();
        busy = false;
        if (queue.empty())
        {
            idle.notify_all();
        }
    }
}

// Must not be called from a job or a listener callback: busy is set there, so the wait would not
// end before a shutdown. A chooser that has not answered yet does not count as work, so this can
// return with a question still open.
void StoreStandIn::WaitIdle()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return stopping || (queue.empty() && !busy); });
}

// Uses logMutex and not mutex because the ledger's Save logs while mutex is held. For the same
// reason a sink must not call a method that locks mutex, such as Transactions.
void StoreStandIn::Log(const std::string& line) const
{
    StoreLedger::LogSink sink;
    {
        std::lock_guard lock(logMutex);
        // Copied so that the sink runs without logMutex and may itself call SetLogSink.
        sink = logSink;
    }
    if (sink)
    {
        sink(line);
    }
    else
    {
        std::cerr << line << '\n';
    }
}

// --- set-up and script ---

void StoreStandIn::SetCatalogue(std::map<std::string, Price> value)
{
    std::lock_guard lock(mutex);
    catalogue = std::move(value);
}

void StoreStandIn::SetLedgerFile(std::filesystem::path file)
{
    std::lock_guard lock(mutex);
    ledgerFile = std::move(file);
}

void StoreStandIn::SetLogSink(StoreLedger::LogSink sink)
{
    std::lock_guard lock(logMutex);
    logSink = std::move(sink);
}

void StoreStandIn::ScriptServices(bool ok)
{
    std::lock_guard lock(mutex);
    servicesOk = ok;
}

// The reason stays in force for each later start until it is set to none, unlike the queued
// choices, which are used up.
void StoreStandIn::ScriptInitializeFailure(std::optional<InitializationFailureReason> reason)
{
    std::lock_guard lock(mutex);
    initializeFailure = reason;
}

// One choice is used by each purchase that passes its checks. A purchase that fails them takes
// none, nor does one that goes to the chooser.
void StoreStandIn::ScriptNextChoice(Choice choice)
{
    std::lock_guard lock(mutex);
    choices.push_back(choice);
}

// The status is not checked, so even a completed transaction reaches the listener again, which
// lets a test see how the game handles a duplicate delivery.
void StoreStandIn::ScriptDeliverAgain(const std::string& transactionId)
{
    Post([this, transactionId] { Deliver(transactionId); });
}

void StoreStandIn::SetChooser(Chooser value)
{
    std::lock_guard lock(mutex);
    chooser = std::move(value);
}

// A copy taken under the lock; empty until the first successful start has loaded a ledger.
std::vector<StoreLedger::Transaction> StoreStandIn::Transactions() const
{
    std::lock_guard lock(mutex);
    return ledger ? ledger->Transactions() : std::vector<StoreLedger::Transaction>{};
}

std::vector<std::string> StoreStandIn::ServiceEnvironments() const
{
    std::lock_guard lock(mutex);
    return environments;
}

// --- the store's calls ---

void StoreStandIn::InitializeServices(const std::string& environment,
                                      std::function<void(bool, const std::string&)> done)
{
    Post(
        [this, environment, done = std::move(done)]
        {
            bool ok = false;
            {
                std::lock_guard lock(mutex);
                environments.push_back(environment);
                // Read when the job runs, so a ScriptServices call made before then still counts.
                ok = servicesOk;
            }
            if (done)
            {
                done(ok, ok ? std::string() : std::string("the services are unavailable"));
            }
        });
}

void StoreStandIn::Initialize(std::shared_ptr<Listener> value, Configuration configuration)
{
    Post(
        [this, value = std::move(value), configuration = std::move(configuration)]
        {
            {
                std::lock_guard lock(mutex);
                listener = value;
                // Rebuilt from nothing, so a second Initialize replaces the earlier products
                // instead of adding to them.
                products.clear();
                for (const auto& definition : configuration.products)
                {
                    Product product;
                    product.id = definition.id;
                    product.type = definition.type;
                    // The catalogue is searched by the store's own id. With a store id
                    // "gems_small" for product "gems", the price is looked up under "gems_small";
                    // without an entry for this store it is looked up under "gems".
                    auto storeId = definition.storeIds.find(storeName);
                    product.storeSpecificId =
                        storeId != definition.storeIds.end() ? storeId->second : definition.id;
                    // A product without a price stays in the list, but cannot be bought and
                    // carries no metadata.
                    if (auto price = catalogue.find(product.storeSpecificId); price != catalogue.end())
                    {
                        product.availableToPurchase = true;
                        product.metadata = ProductMetadata{
                            price->second.amount, FormatPrice(price->second.amount, price->second.currency),
                            price->second.currency};
                    }
                    products.push_back(std::move(product));
                }
            }
            Start();
        });
}

// Runs on the worker as the end of Initialize. A failure, scripted or for lack of products, is
// reported before the ledger is touched.
void StoreStandIn::Start()
{
    std::shared_ptr<Listener> current;
    std::optional<InitializationFailureReason> failure;
    {
        std::lock_guard lock(mutex);
        current = listener;
        failure = initializeFailure;
        // A scripted reason takes precedence over the empty product list.
        if (!failure && products.empty())
        {
            failure = InitializationFailureReason::NoProductsAvailable;
        }
    }
    if (!current)
    {
        return;
    }
    if (failure)
    {
        current->OnInitializeFailed(*failure);
        return;
    }
    // Loaded outside the lock and put in place only when complete, so other threads see either the
    // former ledger or the finished one.
    auto loaded = std::make_unique<StoreLedger>(ledgerFile, [this](const std::string& line) { Log(line); });
    loaded->Load();
    std::vector<std::string> deliveries;
    {
        std::lock_guard lock(mutex);
        ledger = std::move(loaded);
        started = true;
        // A purchase left pending has been paid meanwhile; paid purchases not yet confirmed are
        // delivered again.
        for (auto& transaction : ledger->Transactions())
        {
            if (transaction.status == StoreLedger::Status::AwaitingPayment)
            {
                transaction.status = StoreLedger::Status::Paid;
            }
            if (transaction.status == StoreLedger::Status::Paid)
            {
                deliveries.push_back(transaction.id);
            }
        }
        // Saved before any delivery, so that the change to paid is in the ledger file by the time
        // the game hears of it.
        ledger->Save();
    }
    current->OnInitialized(std::make_shared<StandInController>(weak_from_this()),
                           std::make_shared<StandInExtensions>(storeName));
    for (const auto& id : deliveries)
    {
        Deliver(id);
    }
}

std::vector<StoreSdk::Product> StoreStandIn::ProductsNow() const
{
    std::lock_guard lock(mutex);
    return products;
}

std::optional<StoreSdk::Product> StoreStandIn::FindProduct(const std::string& id) const
{
    std::lock_guard lock(mutex);
    for (const auto& product : products)
    {
        if (product.id == id)
        {
            return product;
        }
    }
    return std::nullopt;
}

void StoreStandIn::Fail(const Product& product, PurchaseFailureReason reason)
{
    std::shared_ptr<Listener> current;
    {
        std::lock_guard lock(mutex);
        current = listener;
    }
    if (current)
    {
        current->OnPurchaseFailed(product, reason);
    }
}

// Decides under one lock whether the purchase may go ahead and where its choice comes from, then
// acts after releasing it, since Fail and Finish lock the mutex again.
void StoreStandIn::Purchase(const std::string& productId)
{
    std::optional<Product> product = FindProduct(productId);
    // The listener is given a product even for an unknown id: one made up from that id and marked
    // as not available.
    Product reported =
        product.value_or(Product{productId, productId, ProductType::Consumable, false, std::nullopt});
    std::optional<PurchaseFailureReason> failure;
    Chooser ask;
    std::optional<Choice> choice;
    {
        std::lock_guard lock(mutex);
        if (!started)
        {
            failure = PurchaseFailureReason::PurchasingUnavailable;
        }
        else if (!product || !product->availableToPurchase)
        {
            failure = PurchaseFailureReason::ProductUnavailable;
        }
        else if (asking)
        {
            failure = PurchaseFailureReason::ExistingPurchasePending;
        }
        else
        {
            // A purchase left pending blocks only its own product, and only until the next start
            // marks it as paid. The ledger exists here because Start sets it together with
            // started.
            for (const auto& transaction : ledger->Transactions())
            {
                if (transaction.productId == productId &&
                    transaction.status == StoreLedger::Status::AwaitingPayment)
                {
                    failure = PurchaseFailureReason::ExistingPurchasePending;
                }
            }
        }
        if (!failure)
        {
            // The chooser comes before the script, and queued choices stay untouched for when it
            // is removed.
            if (chooser)
            {
                ask = chooser;
                asking = productId;
            }
            else if (!choices.empty())
            {
                choice = choices.front();
                choices.pop_front();
            }
            else
            {
                choice = Choice::Buy;
            }
        }
    }
    if (failure)
    {
        Fail(reported, *failure);
        return;
    }
    if (choice)
    {
        Finish(*product, *choice);
        return;
    }
    // The callback is a std::function and can be copied; the copies share this flag, so the first
    // answer counts. After Buy, a later Cancel does nothing.
    auto answered = std::make_shared<std::once_flag>();
    std::weak_ptr<StoreStandIn> self = weak_from_this();
    ask(*product,
        [this, self, answered, product = *product](Choice chosen)
        {
            std::call_once(*answered,
                           [&]
                           {
                               auto live = self.lock();
                               if (!live)
                               {
                                   return;
                               }
                               // The answer can come on any thread, so the rest goes back to the
                               // worker. Purchases queued ahead of this job still find the
                               // question open and fail.
                               Post(
                                   [this, product, chosen]
                                   {
                                       {
                                           std::lock_guard lock(mutex);
                                           asking.reset();
                                       }
                                       Finish(product, chosen);
                                   });
                           });
        });
}

// Cancel and Decline end in a failure callback and leave no entry in the ledger. Buy and
// LeavePending both record a transaction, but only Buy delivers it.
void StoreStandIn::Finish(const Product& product, Choice choice)
{
    switch (choice)
    {
    case Choice::Cancel:
        Fail(product, PurchaseFailureReason::UserCancelled);
        return;
    case Choice::Decline:
        Fail(product, PurchaseFailureReason::PaymentDeclined);
        return;
    case Choice::Buy:
    case Choice::LeavePending:
        break;
    }
    std::string id;
    {
        std::lock_guard lock(mutex);
        id = ledger->NewTransactionId();
        ledger->Transactions().push_back(
            {id, product.id, product.storeSpecificId,
             choice == Choice::Buy ? StoreLedger::Status::Paid : StoreLedger::Status::AwaitingPayment});
        // Saved before the delivery: if the process ends in between, the saved entry is paid but
        // not confirmed, and the next start delivers it again.
        ledger->Save();
    }
    // A purchase left pending answers nothing until it is paid.
    if (choice == Choice::Buy)
    {
        Deliver(id);
    }
}

// Gathers all it needs under the lock, because the ledger pointer must not be used once it is
// released. An answer of Complete confirms at once; Pending leaves the transaction paid until the
// controller confirms it, or until the next start delivers it again.
void StoreStandIn::Deliver(const std::string& transactionId)
{
    std::shared_ptr<Listener> current;
    PurchaseEvent purchase;
    {
        std::lock_guard lock(mutex);
        const StoreLedger::Transaction* transaction = ledger ? ledger->Find(transactionId) : nullptr;
        if (transaction == nullptr || !listener)
        {
            return;
        }
        current = listener;
        purchase.transactionId = transactionId;
        // A fallback for a transaction whose product is no longer configured: the ids come from
        // the ledger, the rest are defaults.
        purchase.product = Product{transaction->productId, transaction->storeSpecificId,
                                   ProductType::Consumable, false, std::nullopt};
        for (const auto& product : products)
        {
            if (product.id == transaction->productId)
            {
                purchase.product = product;
            }
        }
    }
    if (current->ProcessPurchase(purchase) == ProcessingResult::Complete)
    {
        Confirm(transactionId);
    }
}

// Moves a paid transaction to completed and saves it. Confirming a completed one again changes
// nothing and logs nothing; an unknown or unpaid one is logged and left as it is.
void StoreStandIn::Confirm(const std::string& transactionId)
{
    std::string problem;
    {
        std::lock_guard lock(mutex);
        StoreLedger::Transaction* transaction = ledger ? ledger->Find(transactionId) : nullptr;
        if (transaction == nullptr)
        {
            problem = "an unknown transaction";
        }
        else if (transaction->status == StoreLedger::Status::Paid)
        {
            transaction->status = StoreLedger::Status::Completed;
            ledger->Save();
        }
        else if (transaction->status == StoreLedger::Status::AwaitingPayment)
        {
            problem = "a transaction not yet paid";
        }
    }
    if (!problem.empty())
    {
        Log("[StoreStandIn] Confirmation of " + problem + " (" + transactionId + ") ignored.");
    }
}

} // namespace Engine::Sdk
