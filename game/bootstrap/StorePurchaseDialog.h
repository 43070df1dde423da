#pragma once

#include "engine/sdk/store/StoreStandIn.h"

#include <functional>

namespace Bootstrap
{

// The store stand-in's question on the desktop: a dialog over every screen that names the product
// and its price and offers "Buy", "Cancel", "Decline" and "Leave pending". Built with the UI
// toolkit as a top-level canvas "StoreDialog" of the persistent scene, so that the automation
// driver can tap its buttons ("StoreDialog/Frame/Buy", ...). With no UI to show it on, the purchase
// is cancelled.
class StorePurchaseDialog
{
public:
    // The stand-in's chooser that asks through the dialog.
    static Engine::Sdk::StoreStandIn::Chooser Chooser();
    // Builds the dialog for a product and answers through `done` once a button is pressed (main thread).
    static void Show(const Engine::Sdk::StoreSdk::Product& product,
                     std::function<void(Engine::Sdk::StoreStandIn::Choice)> done);
};

} // namespace Bootstrap
