/*
 * Turns each store callback into an action, holding its own copies of the arguments, that is
 * queued for the main thread and given the manager there. The owner pointer is read under the
 * mutex twice: when the callback arrives, so that nothing is queued after Detach, and again when
 * the action runs, since Detach may have come in between.
 */
#include "game/services/store/IAPStoreListener.h"

#include "game/foundation/MainThreadRunner.h"
#include "game/foundation/PlatformLog.h"
#include "game/services/store/IAPManager.h"

#include <string>

namespace External::IAP
{

namespace
{

void LogDropped(const char* callback)
{
    Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Warning,
                                      std::string("[IAPManager] The store's ") + callback +
                                          " came after the store purchases were shut down and is ignored.");
}

} // namespace

void IAPStoreListener::Detach()
{
    std::lock_guard lock(mutex);
    owner = nullptr;
}

bool IAPStoreListener::Attached(const char* callback)
{
    {
        std::lock_guard lock(mutex);
        if (owner != nullptr)
        {
            return true;
        }
    }
    LogDropped(callback);
    return false;
}

template <class F> void IAPStoreListener::OnMainThread(const char* callback, F action)
{
    // Callback must be a string literal or live as long: the queued action keeps only the pointer
    // and may log it later.
    if (!Attached(callback))
    {
        return;
    }
    // The action shares ownership of the listener, so it outlives the manager's own reference;
    // shared_from_this throws unless a shared_ptr already owns this object.
    QOV::MainThreadRunner::Enqueue(
        [self = shared_from_this(), callback, action = std::move(action)]() mutable
        {
            // Detach happens on the main thread too, so the manager cannot go between this check and the
            // call.
            IAPManager* manager = nullptr;
            {
                std::lock_guard lock(self->mutex);
                manager = self->owner;
            }
            if (manager == nullptr)
            {
                LogDropped(callback);
                return;
            }
            // Called with the mutex released: the mutex is not recursive, so a manager that
            // detached from inside the action would otherwise lock it twice.
            action(*manager);
        });
}

void IAPStoreListener::OnInitialized(std::shared_ptr<StoreSdk::Controller> controller,
                                     std::shared_ptr<StoreSdk::Extensions> extensions)
{
    OnMainThread("start notice", [controller = std::move(controller), extensions = std::move(extensions)](
                                     IAPManager& manager) { manager.OnInitialized(controller, extensions); });
}

void IAPStoreListener::OnInitializeFailed(StoreSdk::InitializationFailureReason reason)
{
    OnMainThread("start failure", [reason](IAPManager& manager) { manager.OnInitializeFailed(reason); });
}

IAPStoreListener::StoreSdk::ProcessingResult
IAPStoreListener::ProcessPurchase(const StoreSdk::PurchaseEvent& purchase)
{
    OnMainThread("purchase", [purchase](IAPManager& manager) { manager.ProcessPurchase(purchase); });
    // Returned before the manager has handled the purchase, and also when the callback was
    // dropped.
    return StoreSdk::ProcessingResult::Pending;
}

void IAPStoreListener::OnPurchaseFailed(const StoreSdk::Product& product,
                                        StoreSdk::PurchaseFailureReason reason)
{
    OnMainThread("purchase failure",
                 [product, reason](IAPManager& manager) { manager.OnPurchaseFailed(product, reason); });
}

} // namespace External::IAP
