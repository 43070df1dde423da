#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/HubButton.h"
#include "game/presentation/core/NestedScrollRect.h"
#include "game/presentation/core/OfferTimer.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/shop/ShopCards.h"

#include <string>
#include <vector>

namespace Presentation::Shop
{

// The shop (Shop): a main screen of the simple offers for each currency, the running special offers,
// the watch-ad offer, the normal chests and the hot chests, in one scrolled column.
class ShopWindow : public Window
{
public:
    static WindowSettings Settings();
    // Builds the shop under the windows' root and returns it.
    // `maker` gives a subclass's class and root name (a tutorial variant).
    static ShopWindow& Build(Engine::UI::Widget& parent, const WindowMaker<ShopWindow>& maker = {});

    ShopWindow() : Window(Settings()) {}

    Engine::Ref<Generic::HubButton> hubButton;
    std::vector<Engine::Ref<SimpleOfferDisplay>> hardOffers;
    std::vector<Engine::Ref<SimpleOfferDisplay>> softOffers;
    std::vector<Engine::Ref<SimpleOfferDisplay>> orbOffers;
    Engine::Ref<Engine::Node> specialOfferGroup;
    // Where the special offer cards go, one card per running pair.
    Engine::Ref<Engine::UI::Widget> specialOfferList;
    std::vector<Engine::Ref<SpecialOfferDisplay>> specialOffers;
    std::vector<Engine::Ref<ChestOfferDisplay>> normalChestOffers;
    std::vector<Engine::Ref<ChestOfferDisplay>> hotChestOffers;
    Engine::Ref<Generic::OfferTimer> hotChestResetTimer;
    Engine::Ref<FontLabel> hotChestResetPriceLabel;
    Engine::Ref<AdOfferDisplay> adOffer;
    Engine::Ref<Engine::UI::ScrollView> mainScroll;
    Engine::Ref<Generic::NestedScrollRect> specialOfferScroll;

    void SetData(std::shared_ptr<IData> data) override;
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    Engine::Task<> AnimationCustom(float duration, float startRatio, float endRatio,
                                   Engine::CancellationToken token) override;
    void SetActive(bool state) override;

    virtual void RefreshSpecialOffers();
    virtual void RefreshNormalChestOffers();
    // Buys a chest and shows its rewards; false when it could not be bought.
    virtual bool PurchaseChest(const std::string& id);

    void RefreshSimpleOffers(const std::string& rewardId,
                             const std::vector<Engine::Ref<SimpleOfferDisplay>>& displays);
    void InitSpecialOfferDisplay(SpecialOfferDisplay& display,
                                 const State::ShopManager::SpecialOfferInfo& offer);
    void RefreshAdOffer();
    void RefreshChestOffers();
    void RefreshHotChestOffers();
    void ActionPurchaseOffer(const std::string& id);
    void ActionPurchaseChest(const std::string& id);
    void ActionResetHotChests();

private:
    // Adds the widgets of a window built by Build under its root.
    static void AddWidgets(Engine::UI::Widget& root, ShopWindow& window);
    Engine::ScopedSubscription adSubscription;
    Engine::ScopedSubscription chestSubscription;
    Engine::ScopedSubscription purchaseSubscription;
    int builtCards = 0;
};

} // namespace Presentation::Shop
