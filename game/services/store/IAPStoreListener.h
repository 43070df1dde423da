#pragma once

#include "engine/sdk/store/StoreSdk.h"

#include <memory>
#include <mutex>

namespace External::IAP
{

class IAPManager;

// The store's listener on behalf of the store purchase manager: it takes the store's callbacks on
// the store's thread and hands each to the manager on the main thread. Once detached (the manager
// has gone), callbacks are dropped with a log line, and a delivered purchase is left open in the
// store, so that nothing is lost.
class IAPStoreListener : public Engine::Sdk::StoreSdk::Listener,
                         public std::enable_shared_from_this<IAPStoreListener>
{
public:
    using StoreSdk = Engine::Sdk::StoreSdk;

    // A listener for `owner`.
    explicit IAPStoreListener(IAPManager* owner) : owner(owner) {}

    // Forgets the manager (main thread, when the manager goes).
    void Detach();

    void OnInitialized(std::shared_ptr<StoreSdk::Controller> controller,
                       std::shared_ptr<StoreSdk::Extensions> extensions) override;
    void OnInitializeFailed(StoreSdk::InitializationFailureReason reason) override;
    // Answers pending: the manager confirms the purchase on the main thread once it has handled it.
    StoreSdk::ProcessingResult ProcessPurchase(const StoreSdk::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const StoreSdk::Product& product, StoreSdk::PurchaseFailureReason reason) override;

private:
    bool Attached(const char* callback);
    // Runs `action` with the manager on the main thread, unless it has gone by then.
    template <class F> void OnMainThread(const char* callback, F action);

    std::mutex mutex;
    IAPManager* owner;
};

} // namespace External::IAP
