/*
 * Builds and drives two offer popups, one for a single timed offer and one for a pair of
 * suboffers. Build lays out an inactive node tree and returns its window; SetData stores the offer
 * and hands it to the card, and OnOpen, which needs that offer, marks it as presented and starts a
 * check once a second that OnClose ends. The hot card buys by itself, while the special card calls
 * back into its window. The windows share the offer objects with the shop's state and close once
 * the watched one is finished.
 */
#include "game/presentation/screens/shop/OfferPopups.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/core/TimeManager.h"

namespace Presentation::Shop
{

namespace Kit = Screens::Kit;

namespace
{

Engine::UI::Widget& PopupRoot(Engine::UI::Widget& parent, const std::string& name)
{
    auto& root = parent.Add<Engine::UI::Widget>(name);
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    return root;
}

void AddTitle(Engine::UI::Widget& frame, const std::string& textId, const std::string& subtitleId)
{
    auto& ribbon = Kit::AddImage(frame, "Ribbon", "offer_ribbon_red", {0.5f, 1}, {0, 46}, {680, 120}, true);
    ribbon.raycastTarget = false;
    auto& title = Kit::AddLocalizedLabel(ribbon, "Title", {0.5f, 0.5f}, {0, 6}, {640, 90}, 62);
    title.Refresh(textId);
    // The bold flag belongs to the plain Label on the same node, so it is fetched from there and
    // left alone if that component is absent.
    if (auto* plain = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        plain->bold = true;
    }
    Kit::AddLocalizedLabel(frame, "Subtitle", {0.5f, 1}, {0, -110}, {820, 64}, 38, Kit::cream)
        .Refresh(subtitleId);
}

// Ties the once-a-second check to the handle, so resetting the handle ends it. The callback holds
// a Ref instead of the raw window, and a tick that finds no window does nothing. W has to provide
// CheckOffer.
template <typename W> void Subscribe(W& window, Engine::ScopedSubscription& handle)
{
    handle = State::TimeManager::EverySecondEvent.SubscribeScoped(
        [self = Engine::Ref<W>(&window)]
        {
            if (auto* live = self.Get())
            {
                live->CheckOffer();
            }
        });
}

} // namespace

// --- hot offer ---

WindowSettings HotOfferWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::HotOfferPopup;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

HotOfferWindow& HotOfferWindow::Build(Engine::UI::Widget& parent)
{
    auto& root = PopupRoot(parent, "HotOffer");
    auto& window = root.GetNode().AddComponent<HotOfferWindow>();
    Engine::Ref<HotOfferWindow> self = &window;
    auto& frame = Kit::AddPopupFrame(root, {920, 640});
    Kit::AddCloseButton(frame,
                        [self]
                        {
                            if (auto* live = self.Get())
                            {
                                live->ActionClose();
                            }
                        });
    AddTitle(frame, "offer_hot_title", "offer_hot_subtitle");
    auto& well = Kit::AddImage(frame, "Well", "offer_card_hot", {0.5f, 0}, {0, 60}, {860, 400}, true);
    auto& card = HotOfferDisplay::Build(well, "Card", 840, 3);
    Kit::Place(*card.GetNode().GetComponent<Engine::UI::Widget>(), {0.5f, 0.5f}, {0, 0}, {840, 340});
    window.display = &card;
    return window;
}

// A record of another type leaves the stored offer as it was, and the card is drawn from that. The
// base call comes last because it moves the pointer that the cast above still has to read.
void HotOfferWindow::SetData(std::shared_ptr<IData> data)
{
    if (auto record = std::dynamic_pointer_cast<Data>(data))
    {
        offer = record->offer;
    }
    if (auto* card = display.Get())
    {
        card->Set(offer);
    }
    Window::SetData(std::move(data));
}

void HotOfferWindow::OnOpen()
{
    if (auto* shop = State::ShopManager::Instance(); shop != nullptr && offer)
    {
        shop->MarkTimedOfferPresented(offer->id);
    }
    Subscribe(*this, everySecond);
    Kit::PlayPopupSound(*this);
}

void HotOfferWindow::OnClose()
{
    everySecond.Reset();
}

// A missing offer counts as finished, so a popup opened without one closes on its first tick, not
// in OnOpen.
void HotOfferWindow::CheckOffer()
{
    if (!offer || offer->finished)
    {
        ActionClose();
    }
}

// --- special offer ---

WindowSettings SpecialOfferWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::SpecialOfferPopup;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

SpecialOfferWindow& SpecialOfferWindow::Build(Engine::UI::Widget& parent)
{
    auto& root = PopupRoot(parent, "SpecialOffer");
    auto& window = root.GetNode().AddComponent<SpecialOfferWindow>();
    Engine::Ref<SpecialOfferWindow> self = &window;
    auto& frame = Kit::AddPopupFrame(root, {940, 860});
    Kit::AddCloseButton(frame,
                        [self]
                        {
                            if (auto* live = self.Get())
                            {
                                live->ActionClose();
                            }
                        });
    AddTitle(frame, "offer_special_popup_title", "offer_special_subtitle");
    auto& card = SpecialOfferDisplay::Build(frame, "Card");
    Kit::Place(*card.GetNode().GetComponent<Engine::UI::Widget>(), {0.5f, 0}, {0, 50}, {900, 600});
    window.display = &card;
    return window;
}

void SpecialOfferWindow::SetData(std::shared_ptr<IData> data)
{
    if (auto record = std::dynamic_pointer_cast<Data>(data))
    {
        offer = record->offer;
    }
    // The card takes a complete pair, low suboffer first and high second; with any other count it
    // is not touched. The number 0 hides its medal.
    if (auto* card = display.Get(); card != nullptr && offer.suboffers.size() == 2)
    {
        Engine::Ref<SpecialOfferWindow> self = this;
        card->Set(0, offer.suboffers[0], offer.suboffers[1],
                  [self](const std::string& id)
                  {
                      if (auto* live = self.Get())
                      {
                          live->ActionPressed(id);
                      }
                  });
    }
    Window::SetData(std::move(data));
}

void SpecialOfferWindow::OnOpen()
{
    if (auto* shop = State::ShopManager::Instance())
    {
        for (const auto& suboffer : offer.suboffers)
        {
            shop->MarkTimedOfferPresented(suboffer->id);
        }
    }
    Subscribe(*this, everySecond);
    Kit::PlayPopupSound(*this);
}

void SpecialOfferWindow::OnClose()
{
    everySecond.Reset();
}

// Just the low suboffer is watched, so buying the high one alone keeps the popup open. The empty
// test must stay first, as it guards the index.
void SpecialOfferWindow::CheckOffer()
{
    if (offer.suboffers.empty() || offer.suboffers[0]->finished)
    {
        ActionClose();
    }
}

// Nothing is reported back to the card: it rereads the offers' flags in CheckStatus right after
// this returns.
void SpecialOfferWindow::ActionPressed(const std::string& offerId)
{
    if (auto* shop = State::ShopManager::Instance())
    {
        shop->TryBuyOffer(offerId);
    }
}

} // namespace Presentation::Shop
