#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/OfferPopupData.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/screens/shop/ShopCards.h"

#include <memory>
#include <string>

namespace Presentation::Shop
{

// The hot offer popup (HotOfferPopup): one running hot offer, bought through its card; it closes
// itself once the offer is finished (bought or expired).
class HotOfferWindow : public Window
{
public:
    using Data = HotOfferPopupData;

    static WindowSettings Settings();
    static HotOfferWindow& Build(Engine::UI::Widget& parent);

    HotOfferWindow() : Window(Settings()) {}

    Engine::Ref<HotOfferDisplay> display;
    std::shared_ptr<State::TimedOffer> offer;

    void SetData(std::shared_ptr<IData> data) override;
    void OnOpen() override;
    void OnClose() override;
    // Closes the popup once the offer is finished.
    void CheckOffer();

private:
    Engine::ScopedSubscription everySecond;
};

// The special offer popup (SpecialOfferPopup): one running pair; it closes itself once the lower
// suboffer is finished.
class SpecialOfferWindow : public Window
{
public:
    using Data = SpecialOfferPopupData;

    static WindowSettings Settings();
    static SpecialOfferWindow& Build(Engine::UI::Widget& parent);

    SpecialOfferWindow() : Window(Settings()) {}

    Engine::Ref<SpecialOfferDisplay> display;
    State::ShopManager::SpecialOfferInfo offer;

    void SetData(std::shared_ptr<IData> data) override;
    void OnOpen() override;
    void OnClose() override;
    void CheckOffer();
    // The card's buy action.
    void ActionPressed(const std::string& offerId);

private:
    Engine::ScopedSubscription everySecond;
};

} // namespace Presentation::Shop
