#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/sdk/store/StoreSdk.h"
#include "game/content/tables/ContentShop.h"
#include "game/state/core/MonoManager.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace External::IAP
{

class IAPStoreListener;

// Connects the shop to the in-app store: registers one consumable product per store-paid offer of
// the shop content, starts the store once start-up has passed ManagerLink, starts purchases and
// reports their outcome through two events carrying the offer id, and gives each product's price
// (the store's when it knows the product, else the content's reference price in US dollars). It
// grants nothing itself. The store answers on its own thread; every answer is handled on the main
// thread, checked first: an unknown product or a transaction reported twice is logged and ignored.
class IAPManager : public State::MonoManager<IAPManager>
{
public:
    using StoreSdk = Engine::Sdk::StoreSdk;
    using FailureReason = StoreSdk::PurchaseFailureReason;

    // The price shown for a product without a store price or a reference price, in US dollars.
    static constexpr float defaultPrice = 3.5f;

    // Raised with the offer id when a purchase has been paid.
    static Engine::Event<std::string> PurchaseSucceededEvent;
    // Raised with the offer id once the store has been told that a paid purchase is complete (after
    // PurchaseSucceededEvent's handlers have granted and saved it).
    static Engine::Event<std::string> PurchaseCompletedEvent;
    // Raised with the offer id and the store's reason when a purchase failed.
    static Engine::Event<std::string, FailureReason> PurchaseFailedEvent;

    // Reference prices by offer id, filled when the store configuration is built.
    std::map<std::string, float> refPrices;
    // The started store's controller and extensions; none until the store has started.
    std::shared_ptr<StoreSdk::Controller> controller;
    std::shared_ptr<StoreSdk::Extensions> extensions;

    ~IAPManager() override;

    // The store to start (the composition's stand-in, tests); without one the store never starts.
    void SetStore(std::shared_ptr<StoreSdk> store);
    // The products to register in place of the shop content's (tests).
    void SetProducts(std::vector<Content::ContentShop::IAPData> products);
    // Whether the store has started.
    bool Initialized() const { return controller != nullptr; }

    // Starts the purchase of an offer; without a started store raises PurchaseFailedEvent at once.
    void Purchase(const std::string& id);
    // The currency code and price of an offer: the store's, else "USD" and the reference price.
    std::pair<std::string, float> GetPrice(const std::string& id) const;
    // "{price} {currency}" from the store, else the reference price string.
    std::string GetPriceString(const std::string& id) const;
    // "{reference price} USD" (3.5 when there is none).
    std::string GetReferencePriceString(const std::string& id) const;

    // The store's callbacks, on the main thread.
    // Keeps the started store's controller and extensions.
    void OnInitialized(std::shared_ptr<StoreSdk::Controller> startedController,
                       std::shared_ptr<StoreSdk::Extensions> startedExtensions);
    // Leaves the store unstarted.
    void OnInitializeFailed(StoreSdk::InitializationFailureReason reason);
    // Raises PurchaseSucceededEvent once per transaction of a registered product, then tells the
    // store that the purchase is complete and raises PurchaseCompletedEvent.
    void ProcessPurchase(const StoreSdk::PurchaseEvent& purchase);
    // Raises PurchaseFailedEvent for a registered product.
    void OnPurchaseFailed(const StoreSdk::Product& product, FailureReason reason);

protected:
    // Arranges the store's start for when ManagerLink has ended.
    void Init() override;
    // Nothing to wire.
    void Link() override {}

private:
    Engine::Task<> InitializeServices();
    void InitializeIAPs();
    std::optional<StoreSdk::Product> StoreProduct(const std::string& id) const;

    std::shared_ptr<StoreSdk> store;
    std::shared_ptr<IAPStoreListener> listener;
    std::optional<std::vector<Content::ContentShop::IAPData>> productsOverride;
    std::set<std::string> handledTransactions;
};

} // namespace External::IAP
