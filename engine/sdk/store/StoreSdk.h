#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Sdk
{

// The calls and callbacks of an in-app store, as the game uses them: the platform services are
// started, a configuration of products is handed to the store with a listener, and the store
// answers through the listener on a thread of its own. Purchases are started on the controller the
// store hands over once it has started; a purchase the listener answers as pending stays open in the
// store until the controller is told to confirm it, and is delivered again at the next start.
class StoreSdk
{
public:
    // What a product is.
    enum class ProductType
    {
        Consumable = 0,
        NonConsumable = 1,
        Subscription = 2
    };

    // Why a purchase failed, in the store's own order.
    enum class PurchaseFailureReason
    {
        PurchasingUnavailable = 0,
        ExistingPurchasePending = 1,
        ProductUnavailable = 2,
        SignatureInvalid = 3,
        UserCancelled = 4,
        PaymentDeclined = 5,
        DuplicateTransaction = 6,
        Unknown = 7
    };

    // Why the store did not start.
    enum class InitializationFailureReason
    {
        PurchasingUnavailable = 0,
        NoProductsAvailable = 1,
        AppNotKnown = 2
    };

    // The listener's answer to a delivered purchase.
    enum class ProcessingResult
    {
        Complete = 0,
        Pending = 1
    };

    // One product the game sells: its id, type and its id in each named store.
    struct ProductDefinition
    {
        std::string id;
        ProductType type = ProductType::Consumable;
        std::map<std::string, std::string> storeIds;
    };

    // What the store is started with.
    struct Configuration
    {
        std::vector<ProductDefinition> products;
    };

    // The store's localised price of a product.
    struct ProductMetadata
    {
        double localizedPrice = 0;
        std::string localizedPriceString;
        std::string isoCurrencyCode;
    };

    // A product as the started store knows it.
    struct Product
    {
        std::string id;
        std::string storeSpecificId;
        ProductType type = ProductType::Consumable;
        bool availableToPurchase = false;
        // None when the store has no price for it.
        std::optional<ProductMetadata> metadata;
    };

    // A paid purchase delivered to the listener.
    struct PurchaseEvent
    {
        Product product;
        std::string transactionId;
    };

    // The started store's purchase operations; any thread.
    class Controller
    {
    public:
        virtual ~Controller() = default;
        // The configured products, in configuration order.
        virtual std::vector<Product> Products() const = 0;
        // The product of an id, or none.
        virtual std::optional<Product> WithId(const std::string& id) const = 0;
        // Starts the purchase of a product; the answer comes through the listener.
        virtual void InitiatePurchase(const std::string& productId) = 0;
        // Tells the store that a delivered purchase is complete.
        virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    };

    // Store-specific extras of the started store.
    class Extensions
    {
    public:
        virtual ~Extensions() = default;
        // The name of the store ("GooglePlay", ...).
        virtual std::string StoreName() const = 0;
    };

    // The store's callbacks, raised on the store's own thread.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The store has started.
        virtual void OnInitialized(std::shared_ptr<Controller> controller,
                                   std::shared_ptr<Extensions> extensions) = 0;
        // The store could not start.
        virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
        // A purchase was paid; Pending keeps it open until ConfirmPendingPurchase.
        virtual ProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
        // A purchase failed.
        virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    };

    virtual ~StoreSdk() = default;

    // Starts the platform services under an environment name; answers whether they started and the error.
    virtual void InitializeServices(const std::string& environment,
                                    std::function<void(bool ok, const std::string& error)> done) = 0;
    // Starts the store with the products and the listener, which it keeps.
    virtual void Initialize(std::shared_ptr<Listener> listener, Configuration configuration) = 0;
};

} // namespace Engine::Sdk
