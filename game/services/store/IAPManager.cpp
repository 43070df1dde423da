/*
 * Brings the in-app store up in stages and relays purchases and prices. Init waits for the
 * ManagerLink phase, asks the store for its services, then registers the products and a listener;
 * the start is complete when OnInitialized delivers the controller. Until then purchases fail at
 * once and prices come from the reference table. That table, built with the product list, also
 * decides which ids count as known when the store reports a purchase or a failure.
 */
#include "game/services/store/IAPManager.h"

#include "engine/core/SharedTask.h"
#include "engine/core/Waits.h"
#include "game/foundation/MainThreadRunner.h"
#include "game/foundation/PlatformLog.h"
#include "game/services/store/IAPStoreListener.h"
#include "game/state/core/InitManager.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace External::IAP
{

namespace
{

constexpr const char* environmentName = "production";
constexpr const char* storeName = "GooglePlay";

void Warn(const std::string& line)
{
    Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Warning, "[IAPManager] " + line);
}

// The shortest text that reads back as the same number ("4.99", "3.5").
template <class T> std::string NumberText(T value)
{
    char text[64];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

Engine::Event<std::string> IAPManager::PurchaseSucceededEvent;
Engine::Event<std::string, IAPManager::FailureReason> IAPManager::PurchaseFailedEvent;
Engine::Event<std::string> IAPManager::PurchaseCompletedEvent;

IAPManager::~IAPManager()
{
    // The listener was built with a bare pointer to this manager and is shared with the store, so
    // it may outlive the manager; detaching cuts that link.
    if (listener)
    {
        listener->Detach();
    }
}

void IAPManager::SetStore(std::shared_ptr<StoreSdk> value)
{
    store = std::move(value);
}

void IAPManager::SetProducts(std::vector<Content::ContentShop::IAPData> products)
{
    productsOverride = std::move(products);
}

void IAPManager::Init()
{
    // Nothing awaits this task, which is why InitializeServices handles its own exceptions.
    InitializeServices().Forget();
}

Engine::Task<> IAPManager::InitializeServices()
{
    // Any failure leaves the store unstarted: purchases then fail at once and prices fall back to
    // the reference prices.
    try
    {
        co_await State::InitManager::WaitForEnd(State::InitPhase::ManagerLink);
        if (!store)
        {
            co_return;
        }
        // The answer arrives on the store's thread and is handed to the main thread. The wait is a frame
        // wait, so that a game that quits (or a manager destroyed) before the answer ends it.
        auto answer = std::make_shared<std::optional<bool>>();
        // The callback shares ownership of the answer, so a late reply still has somewhere to
        // write after the coroutine has ended.
        store->InitializeServices(environmentName, [answer](bool ok, const std::string&)
                                  { QOV::MainThreadRunner::Enqueue([answer, ok] { *answer = ok; }); });
        auto answered = Engine::WaitUntil([answer] { return answer->has_value(); }, DestroyToken());
        co_await answered;
        // The first star reaches the optional, the second its value, which is present once the
        // wait has ended normally.
        if (!**answer)
        {
            co_return;
        }
        InitializeIAPs();
    }
    catch (const std::exception&)
    {
    }
}

void IAPManager::InitializeIAPs()
{
    const std::vector<Content::ContentShop::IAPData>* products = nullptr;
    // An override counts even when it is an empty list; the shop content is then not consulted.
    if (productsOverride)
    {
        products = &*productsOverride;
    }
    else if (const auto* shop = Content::ContentShop::Instance())
    {
        products = &shop->iaps;
    }
    if (products == nullptr)
    {
        // Caught in InitializeServices, so the store simply stays unstarted.
        throw std::runtime_error("no shop content");
    }
    StoreSdk::Configuration configuration;
    // Rebuilt from scratch, so that ids of an earlier list no longer pass as known.
    refPrices.clear();
    for (const auto& product : *products)
    {
        refPrices[product.id] = product.refPrice;
        configuration.products.push_back(
            {product.id, StoreSdk::ProductType::Consumable, {{storeName, product.bundleId}}});
    }
    // A listener from an earlier start must not go on reporting to this manager beside the new
    // one.
    if (listener)
    {
        listener->Detach();
    }
    listener = std::make_shared<IAPStoreListener>(this);
    store->Initialize(listener, std::move(configuration));
}

// --- purchases ---

void IAPManager::Purchase(const std::string& id)
{
    if (!Initialized())
    {
        PurchaseFailedEvent.Raise(id, FailureReason::PurchasingUnavailable);
        return;
    }
    // The outcome is not known here; it comes back through ProcessPurchase or OnPurchaseFailed.
    controller->InitiatePurchase(id);
}

void IAPManager::OnInitialized(std::shared_ptr<StoreSdk::Controller> startedController,
                               std::shared_ptr<StoreSdk::Extensions> startedExtensions)
{
    // From here on Initialized is true, and prices can come from the store.
    controller = std::move(startedController);
    extensions = std::move(startedExtensions);
}

void IAPManager::OnInitializeFailed(StoreSdk::InitializationFailureReason)
{
}

void IAPManager::ProcessPurchase(const StoreSdk::PurchaseEvent& purchase)
{
    const std::string& id = purchase.product.id;
    if (!refPrices.contains(id))
    {
        // Left open in the store: it is not ours to grant, and it is not lost.
        Warn("The store reported a purchase of the unknown product \"" + id + "\" (transaction " +
             purchase.transactionId + "); it is ignored.");
        return;
    }
    // The insert tests and records the transaction in one step, before any handler runs. A repeat
    // skips only the success event, so nothing is granted twice, but it is still confirmed and
    // reported as completed.
    if (!handledTransactions.insert(purchase.transactionId).second)
    {
        Warn("The store reported the transaction " + purchase.transactionId + " of \"" + id +
             "\" again; it was granted already and is ignored.");
    }
    else
    {
        PurchaseSucceededEvent.Raise(id);
    }
    // Comes after the success event, so the handlers have granted the offer before the store is
    // told to close the purchase.
    if (controller)
    {
        controller->ConfirmPendingPurchase(purchase.transactionId);
    }
    PurchaseCompletedEvent.Raise(id);
}

void IAPManager::OnPurchaseFailed(const StoreSdk::Product& product, FailureReason reason)
{
    if (!refPrices.contains(product.id))
    {
        Warn("The store reported a failed purchase of the unknown product \"" + product.id +
             "\"; it is ignored.");
        return;
    }
    PurchaseFailedEvent.Raise(product.id, reason);
}

// --- prices ---

std::optional<IAPManager::StoreSdk::Product> IAPManager::StoreProduct(const std::string& id) const
{
    if (!controller)
    {
        return std::nullopt;
    }
    std::optional<StoreSdk::Product> product = controller->WithId(id);
    // A product without metadata has no price to show, so it is treated like one the store does
    // not know.
    if (!product || !product->metadata)
    {
        return std::nullopt;
    }
    return product;
}

std::pair<std::string, float> IAPManager::GetPrice(const std::string& id) const
{
    if (auto product = StoreProduct(id))
    {
        return {product->metadata->isoCurrencyCode, static_cast<float>(product->metadata->localizedPrice)};
    }
    auto found = refPrices.find(id);
    // An id with no reference price yields "USD" and 3.5.
    return {"USD", found != refPrices.end() ? found->second : defaultPrice};
}

std::string IAPManager::GetPriceString(const std::string& id) const
{
    // For 0.9900000095367432 in EUR, times 100 rounds to 99, and dividing by 100 gives "0.99 EUR".
    if (auto product = StoreProduct(id))
    {
        // To the cent: a price the store holds in single precision reads 0.9900000095367432 in full.
        return NumberText(std::round(product->metadata->localizedPrice * 100) / 100) + " " +
               product->metadata->isoCurrencyCode;
    }
    return GetReferencePriceString(id);
}

std::string IAPManager::GetReferencePriceString(const std::string& id) const
{
    auto found = refPrices.find(id);
    // The price stays a float here on purpose of its text: 4.99 prints as "4.99", while the same
    // value widened to double would print as 4.989999771118164.
    return NumberText(found != refPrices.end() ? found->second : defaultPrice) + " USD";
}

} // namespace External::IAP
