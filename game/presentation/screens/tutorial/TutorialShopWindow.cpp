/*
 * Sells the tutorial chest on one card of the ordinary shop and moves the script on when it is
 * bought. HandleTutorial waits for the opening to settle at step 0, then scrolls to the card and
 * points at it at step 1. A press on the card reaches PurchaseChest, which completes the step,
 * opens the map and leaves the next step to be completed once the window manager is idle.
 */
#include "game/presentation/screens/tutorial/TutorialShopWindow.h"

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/monetization/ChestManager.h"

#include <algorithm>

namespace Presentation::Tutorial
{

namespace
{
using Phase = State::TutorialPhase;

} // namespace

TutorialShopWindow& TutorialShopWindow::Build(Engine::UI::Widget& parent)
{
    return static_cast<TutorialShopWindow&>(
        ShopWindow::Build(parent, WindowMaker<ShopWindow>::Of<TutorialShopWindow>("TutorialShop")));
}

void TutorialShopWindow::OnOpen()
{
    ShopWindow::OnOpen();
    script.Follow(*this, [this] { HandleTutorial(); });
    HandleTutorial();
}

void TutorialShopWindow::OnClose()
{
    ShopWindow::OnClose();
    script.Stop();
}

void TutorialShopWindow::OnInject(Window& baseWindow)
{
    if (auto* shop = dynamic_cast<ShopWindow*>(&baseWindow))
    {
        hubButton = shop->hubButton;
    }
}

void TutorialShopWindow::RefreshSpecialOffers()
{
    // The base refresh is left out on purpose of the variant: the group is only hidden, not
    // filled.
    if (auto* group = specialOfferGroup.Get())
    {
        group->SetActive(false);
    }
}

void TutorialShopWindow::RefreshNormalChestOffers()
{
    // The ordinary offers are filled in first and the third card is then overwritten; in the other
    // order the base refresh could replace the tutorial chest.
    ShopWindow::RefreshNormalChestOffers();
    auto* chests = State::ChestManager::Instance();
    const auto* chest = chests != nullptr ? chests->GetChestData(tutorialChestId) : nullptr;
    auto* card =
        tutorialChestCard < normalChestOffers.size() ? normalChestOffers[tutorialChestCard].Get() : nullptr;
    // With fewer than three cards, or without data for the chest, the ordinary offers stay as they
    // are.
    if (chest == nullptr || card == nullptr)
    {
        return;
    }
    Engine::Ref<TutorialShopWindow> self = this;
    // The id is copied into the handler, which is kept beyond this call and so must not depend on
    // the chest pointer.
    card->Set(*chest,
              [self, id = chest->id]
              {
                  if (auto* shop = self.Get())
                  {
                      shop->PurchaseChest(id);
                  }
              });
    card->SetCooldown(std::nullopt);
    card->SetPrice(chest->cost);
}

bool TutorialShopWindow::PurchaseChest(const std::string& id)
{
    auto* windows = WindowManager::Existing();
    // Decided before buying, since completing the step below changes the answer.
    const bool scripted = id == tutorialChestId && TutorialScript::At(Phase::Shop, 1);
    // Tested before the purchase so that buying, completing the step and opening the map go
    // together. It also ensures that windows is not null where the map is opened.
    if (scripted && (windows == nullptr || windows->IsBusy()))
    {
        return false;
    }
    if (!ShopWindow::PurchaseChest(id))
    {
        return false;
    }
    if (scripted)
    {
        TutorialScript::CompleteStep();
        windows->Open(WindowType::StageList, nullptr, 0);
        // Must follow CompleteStep: it remembers the step current at this moment, which has to be
        // the one after the purchase.
        TutorialScript::CompleteWhenIdle(*this);
    }
    return true;
}

void TutorialShopWindow::ScrollTo(Engine::UI::Widget& target)
{
    auto* scroll = mainScroll.Get();
    auto* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    if (content == nullptr)
    {
        return;
    }
    // The corners read below are only right once pending layout has been done, which matters just
    // after opening.
    Screens::Kit::LayoutNow();
    const auto view = scroll->WorldCorners();
    const auto column = content->WorldCorners();
    const auto card = target.WorldCorners();
    const float viewHeight = view[1].y - view[0].y;
    const float columnHeight = column[1].y - column[0].y;
    // A column that fits the view has nowhere to scroll, and equal heights would divide by zero
    // below.
    if (columnHeight <= viewHeight)
    {
        return;
    }
    // The card's centre in the middle of the view: its distance from the column's top, less half
    // the view, as a share of the distance the column can move (1 is the top, 0 the bottom).
    const float fromTop = column[1].y - (card[0].y + card[1].y) / 2;
    // With a view of 1000, a column of 3000 and a card centred 1800 below the top, this is (1800 -
    // 500) / 2000 = 0.65, so the position becomes 0.35. A card centred at 300 gives -0.1, clamped
    // to 0, and the shop stays at the top.
    const float moved = std::clamp((fromTop - viewHeight / 2) / (columnHeight - viewHeight), 0.0f, 1.0f);
    // Movement left from an earlier swipe would otherwise carry the card away from the place set
    // next.
    scroll->StopMovement();
    scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1 - moved});
}

void TutorialShopWindow::HandleTutorial()
{
    if (!script.Enter())
    {
        return;
    }
    using S = TutorialScript;
    if (S::At(Phase::Shop, 0))
    {
        S::CompleteWhenIdle(*this);
    }
    else if (S::At(Phase::Shop, 1))
    {
        Engine::UI::Widget* card = tutorialChestCard < normalChestOffers.size()
                                       ? S::WidgetOf(normalChestOffers[tutorialChestCard].Get())
                                       : nullptr;
        // Scrolled before the overlay opens, so the hole and arrow are aimed at the card's final
        // place.
        if (card != nullptr)
        {
            ScrollTo(*card);
        }
        S::Point(S::Say("tutorial_menu_13", 1, 1), card);
    }
}

} // namespace Presentation::Tutorial
