/*
 * Builds the shop screen as a column of sections and fills it from ShopManager and ChestManager.
 * AddWidgets stores references to the cards, and the Refresh methods match them to offers by
 * position. SetData and Refresh redraw every section, while the subscriptions taken in OnOpen and
 * dropped in OnClose redraw parts when the managers report a change. Purchase presses go through
 * an Action method to a manager, so the window holds no prices or stock itself. The special offer
 * cards are the exception: each refresh destroys them and builds new ones.
 */
#include "game/presentation/screens/shop/ShopWindow.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/content/tables/CurrencyType.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/core/ScreenWindowAnimationController.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/RewardedAds.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/presentation/screens/shop/ChestRewardWindow.h"
#include "game/state/monetization/ChestManager.h"

#include <algorithm>

namespace Presentation::Shop
{

namespace Kit = Screens::Kit;
using Engine::UI::Vec2;

namespace
{

constexpr float contentWidth = 940;
constexpr float headerHeight = 84;
constexpr float sectionSpacing = 36;

// A section of the column: its title across the top and `bodyHeight` units for its cards.
Engine::UI::Widget& AddSection(Engine::UI::Widget& column, const std::string& name,
                               const std::string& titleId, float bodyHeight)
{
    // The column's layout stacks sections by this size, so bodyHeight must cover all that the
    // caller places under the header. The chests' 540 gives 84 + 540 = 624 units in total.
    auto& section = column.Add<Engine::UI::Widget>(name);
    section.sizeDelta = {contentWidth, headerHeight + bodyHeight};
    auto& band =
        Kit::AddImage(section, "Header", "offer_header", {0.5f, 1}, {0, 0}, {contentWidth, 76}, true);
    band.raycastTarget = false;
    auto& title = Kit::AddLocalizedLabel(band, "Title", {0, 0.5f}, {40, 2}, {600, 64}, 44, Kit::gold);
    title.Refresh(titleId);
    if (auto* plain = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        plain->bold = true;
        plain->horizontal = Engine::UI::Label::HAlign::Left;
    }
    return section;
}

// A row of cards under a section's header.
Engine::UI::Widget& AddRow(Engine::UI::Widget& section, float top, float height)
{
    auto& row = section.Add<Engine::UI::Widget>("Row" + std::to_string(section.ChildCount()));
    Kit::Place(row, {0.5f, 1}, {0, -top}, {contentWidth, height});
    auto& layout = row.SetLayout<Engine::UI::HorizontalLayout>();
    layout.spacing = 30;
    layout.childAlignment = {0.5f, 0.5f};
    return row;
}

// Card r * 3 + c of the returned list is slot c of row r, and RefreshSimpleOffers fills the list
// in that order. Rows start 84 + 40 = 124 and 124 + 470 = 594 units below the section's top; with
// rows 420 tall that leaves 50 units between them for the lower row's ribbons.
std::vector<Engine::Ref<SimpleOfferDisplay>> AddSimpleCards(Engine::UI::Widget& section, int rows)
{
    std::vector<Engine::Ref<SimpleOfferDisplay>> cards;
    for (int r = 0; r < rows; ++r)
    {
        // Room above each row for the cards' ribbons.
        auto& row = AddRow(section, headerHeight + 40 + static_cast<float>(r) * 470, 420);
        for (int c = 0; c < 3; ++c)
        {
            cards.push_back(&SimpleOfferDisplay::Build(row, "Offer" + std::to_string(r * 3 + c)));
        }
    }
    return cards;
}

} // namespace

WindowSettings ShopWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::Shop;
    settings.windowLayer = WindowLayer::Bottom;
    settings.isExclusive = true;
    settings.exclusivityFlag = WindowExclusivityFlag::Screen;
    settings.animationOpen = TransformAnimationType::Custom;
    settings.animationClose = TransformAnimationType::Custom;
    // The back key returns to the world map.
    settings.backBehaviour = WindowBackBehaviour::Switch;
    settings.backSwitchWindowType = WindowType::StageList;
    settings.useBackgroundBlend = false;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Ignore;
    return settings;
}

// The root is switched off before the window component is attached, so nothing of it shows or runs
// while it is still being filled. The component is attached before the fill because AddWidgets
// writes its references into it.
ShopWindow& ShopWindow::Build(Engine::UI::Widget& parent, const WindowMaker<ShopWindow>& maker)
{
    auto& root = parent.Add<Engine::UI::Widget>(maker.NameOr("Shop"));
    root.Stretch();
    root.SetActive(false);
    auto& window = maker.Attach(root.GetNode());
    maker.Fill(window, [&root, &window] { AddWidgets(root, window); });
    return window;
}

// The order of the AddSection calls is the order on screen, since the column's vertical layout
// stacks them as they are added. Each reference stored in the window here is read again by a
// Refresh method, so a widget that is replaced must be stored again.
void ShopWindow::AddWidgets(Engine::UI::Widget& root, ShopWindow& window)
{
    // Button actions hold this reference instead of a plain pointer and resolve it at the press,
    // so a press after the window is gone does nothing.
    Engine::Ref<ShopWindow> self = &window;
    auto& backdrop = root.Add<Engine::UI::Image>("Backdrop");
    backdrop.Stretch();
    backdrop.SetSprite("ui_white");
    backdrop.color = Kit::backdrop;
    backdrop.raycastTarget = true;

    constexpr float titleTop = 170;
    constexpr float titleHeight = 84;
    auto& title = Kit::AddLocalizedLabel(root, "Title", {0.5f, 1}, {0, -titleTop}, {760, titleHeight}, 60);
    title.Refresh("hub_shop");
    if (auto* label = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }

    // The column scrolls between the title and the hub bar: cards scrolled up are cut off below the
    // title's box, never drawn under it.
    auto& scroll = root.Add<Engine::UI::ScrollView>("Scroll");
    // The view leaves 170 + 84 + 12 = 266 units free at the top and 180 at the bottom; moving the
    // title changes the first figure with it.
    scroll.Stretch(0, 180, 0, titleTop + titleHeight + 12);
    scroll.movement = Engine::UI::ScrollView::Movement::Elastic;
    window.mainScroll = &scroll;
    auto& column = scroll.Add<Engine::UI::Widget>("Content");
    Kit::Place(column, {0.5f, 1}, {0, 0}, {contentWidth, 100});
    auto& layout = column.SetLayout<Engine::UI::VerticalLayout>();
    layout.spacing = sectionSpacing;
    layout.childAlignment = {0.5f, 1};
    layout.padding.top = 20;
    layout.padding.bottom = 60;
    // The 100 units given above are a starting height: the fit makes the column as tall as its
    // contents. With all seven sections that is 4708 units of sections, 6 * 36 = 216 of spacing
    // and 80 of padding, 5004 together.
    column.SetFit(Engine::UI::FitMode::Unconstrained, Engine::UI::FitMode::PreferredSize);
    scroll.content = &column;

    // Special offers: one card per running pair, side by side in a strip of its own.
    auto& special = AddSection(column, "Special", "offer_section_special", 620);
    // This is the whole section and not just its strip, so hiding it with no pair running takes
    // the header away too.
    window.specialOfferGroup = &special.GetNode();
    auto& strip = special.Add<Generic::NestedScrollRect>("Strip");
    Kit::Place(strip, {0.5f, 1}, {0, -headerHeight - 10}, {contentWidth + 20, 610});
    strip.horizontal = true;
    strip.vertical = false;
    strip.SetParentScrollRect(&scroll);
    window.specialOfferScroll = &strip;
    auto& cards = strip.Add<Engine::UI::Widget>("Cards");
    Kit::Place(cards, {0, 0.5f}, {0, 0}, {contentWidth + 20, 610});
    auto& cardLayout = cards.SetLayout<Engine::UI::HorizontalLayout>();
    cardLayout.spacing = 30;
    cardLayout.padding.left = 30;
    cardLayout.padding.right = 30;
    cardLayout.childAlignment = {0, 0.5f};
    cards.SetFit(Engine::UI::FitMode::PreferredSize, Engine::UI::FitMode::Unconstrained);
    strip.content = &cards;
    window.specialOfferList = &cards;

    auto& ad = AddSection(column, "AdOffer", "offer_section_ad", 540);
    auto& adCard = AdOfferDisplay::Build(ad, "Card");
    if (auto* image = adCard.GetNode().GetComponent<Engine::UI::Image>())
    {
        Kit::Place(*image, {0.5f, 1}, {0, -headerHeight - 10}, {900, 520});
    }
    window.adOffer = &adCard;

    // Hot chests with their countdown and the paid roll in the header.
    auto& hot = AddSection(column, "HotChests", "offer_section_hot_chests", 540);
    // AddSection names this child, so a new name there has to be used here as well.
    auto& header = *hot.Find("Header");
    window.hotChestResetTimer = &Kit::AddCountdown(header, "ResetTimer", {1, 0.5f}, {-290, 2}, {220, 60}, 34);
    auto& reset = Kit::AddButton(header, "Reset", "ui_button_blue", {1, 0.5f}, {-12, 0}, {250, 84},
                                 [self]
                                 {
                                     if (auto* live = self.Get())
                                     {
                                         live->ActionResetHotChests();
                                     }
                                 });
    auto& resetPrice = Kit::AddLabel(reset, "Price", {0.5f, 0.5f}, {0, 4}, {240, 70}, 34);
    resetPrice.bold = true;
    window.hotChestResetPriceLabel = &Kit::FontLabelOf(resetPrice);
    auto& hotRow = AddRow(hot, headerHeight + 20, 510);
    for (int i = 0; i < 3; ++i)
    {
        window.hotChestOffers.push_back(&ChestOfferDisplay::Build(hotRow, "Chest" + std::to_string(i)));
    }

    auto& chests = AddSection(column, "Chests", "offer_section_chests", 540);
    auto& chestRow = AddRow(chests, headerHeight + 20, 510);
    for (int i = 0; i < 3; ++i)
    {
        window.normalChestOffers.push_back(&ChestOfferDisplay::Build(chestRow, "Chest" + std::to_string(i)));
    }

    // The body is 40 units above the first row, 470 down to the second, 420 for that row and 10
    // below it, 940 in all. Adding a row means raising this by 470 along with the row count.
    auto& hard = AddSection(column, "Hard", "offer_section_hard", 40 + 470 + 420 + 10);
    window.hardOffers = AddSimpleCards(hard, 2);
    auto& soft = AddSection(column, "Soft", "offer_section_soft", 470);
    window.softOffers = AddSimpleCards(soft, 1);
    auto& orbs = AddSection(column, "Orbs", "offer_section_orbs", 470);
    window.orbOffers = AddSimpleCards(orbs, 1);
}

// The shop takes no data: the argument is ignored and everything is read from the managers.
void ShopWindow::SetData(std::shared_ptr<IData>)
{
    Refresh();
}

void ShopWindow::Refresh()
{
    if (auto* button = hubButton.Get())
    {
        button->Set(true);
    }
    if (auto* strip = specialOfferScroll.Get())
    {
        strip->SetParentScrollRect(mainScroll.Get());
    }
    using Content::CurrencyType;
    using Content::CurrencyTypeExtensions::ToItemId;
    RefreshSimpleOffers(ToItemId(CurrencyType::Hard), hardOffers);
    RefreshSimpleOffers(ToItemId(CurrencyType::Soft), softOffers);
    RefreshSimpleOffers(ToItemId(CurrencyType::Orbs), orbOffers);
    RefreshSpecialOffers();
    RefreshAdOffer();
    RefreshNormalChestOffers();
    RefreshHotChestOffers();
}

// Offers and cards are paired by position up to the shorter list: with eight matches and six cards
// the first six offers show, and with four matches the first four cards are set. The order is the
// one GetOffers returns.
void ShopWindow::RefreshSimpleOffers(const std::string& rewardId,
                                     const std::vector<Engine::Ref<SimpleOfferDisplay>>& displays)
{
    auto* shop = State::ShopManager::Instance();
    if (shop == nullptr)
    {
        return;
    }
    const auto offers = shop->GetOffers(
        [&](const State::ShopManager::OfferData& offer)
        {
            if (offer.type != State::ShopManager::OfferType::Simple)
            {
                return false;
            }
            const auto main = offer.MainReward();
            // An offer can lack a main reward, so that is tested before its id is read.
            return main && main->id == rewardId;
        });
    Engine::Ref<ShopWindow> self = this;
    for (size_t i = 0; i < std::min(offers.size(), displays.size()); ++i)
    {
        if (auto* card = displays[i].Get())
        {
            card->Set(*offers[i],
                      [self, id = offers[i]->id]
                      {
                          if (auto* live = self.Get())
                          {
                              live->ActionPurchaseOffer(id);
                          }
                      });
        }
    }
}

// Without a shop manager the list of pairs is empty, which removes the old cards and hides the
// section through the same path as having no pair running.
void ShopWindow::RefreshSpecialOffers()
{
    auto* shop = State::ShopManager::Instance();
    auto* list = specialOfferList.Get();
    const auto pairs = shop != nullptr ? shop->GetActiveSpecialOffers()
                                       : std::vector<State::ShopManager::SpecialOfferInfo>{};
    // One card per pair shown: the old cards go, with their press actions.
    for (const auto& old : specialOffers)
    {
        if (auto* card = old.Get())
        {
            card->GetNode().SetActive(false);
            card->GetNode().Destroy();
        }
    }
    specialOffers.clear();
    for (const auto& pair : pairs)
    {
        if (list == nullptr)
        {
            break;
        }
        // The counter goes on across rebuilds, so a new card doesn't share a name with one just
        // destroyed: two cards Offer0 and Offer1 are followed by Offer2 at the next rebuild.
        auto& card = SpecialOfferDisplay::Build(*list, "Offer" + std::to_string(builtCards++));
        InitSpecialOfferDisplay(card, pair);
        specialOffers.push_back(&card);
    }
    if (auto* group = specialOfferGroup.Get())
    {
        group->SetActive(!pairs.empty());
    }
}

// A pair needs two suboffers, read at positions 0 and 1. One action serves both halves, and the
// card passes it the id of the offer to buy.
void ShopWindow::InitSpecialOfferDisplay(SpecialOfferDisplay& display,
                                         const State::ShopManager::SpecialOfferInfo& offer)
{
    Engine::Ref<ShopWindow> self = this;
    display.Set(offer.number, offer.suboffers.at(0), offer.suboffers.at(1),
                [self](const std::string& id)
                {
                    if (auto* live = self.Get())
                    {
                        live->ActionPurchaseOffer(id);
                    }
                });
}

void ShopWindow::RefreshAdOffer()
{
    auto* shop = State::ShopManager::Instance();
    if (auto* card = adOffer.Get(); card != nullptr && shop != nullptr)
    {
        card->Set(shop->GetAdOfferInfo());
    }
}

void ShopWindow::RefreshChestOffers()
{
    RefreshNormalChestOffers();
    RefreshHotChestOffers();
}

void ShopWindow::RefreshNormalChestOffers()
{
    auto* chests = State::ChestManager::Instance();
    if (chests == nullptr)
    {
        return;
    }
    const auto normal = chests->GetNormalChests();
    Engine::Ref<ShopWindow> self = this;
    for (size_t i = 0; i < std::min(normal.size(), normalChestOffers.size()); ++i)
    {
        auto* card = normalChestOffers[i].Get();
        if (card == nullptr)
        {
            continue;
        }
        const auto& chest = *normal[i];
        card->Set(chest,
                  [self, id = chest.id]
                  {
                      if (auto* live = self.Get())
                      {
                          live->ActionPurchaseChest(id);
                      }
                  });
        const auto cooldown = chests->GetChestCooldown(chest.id);
        card->SetCooldown(cooldown);
        // The ad price shows when no cooldown runs and the chest can be had for an ad. With a
        // cooldown running, or no ad on offer, the card shows its normal cost.
        if (cooldown || !chests->IsChestBuyableWithAd(chest.id))
        {
            card->SetPrice(chest.cost);
        }
        else
        {
            card->SetAdPrice();
        }
    }
}

void ShopWindow::RefreshHotChestOffers()
{
    auto* chests = State::ChestManager::Instance();
    if (chests == nullptr)
    {
        return;
    }
    const auto info = chests->GetHotChestInfo();
    Engine::Ref<ShopWindow> self = this;
    for (size_t i = 0; i < std::min(info.chests.size(), hotChestOffers.size()); ++i)
    {
        auto* card = hotChestOffers[i].Get();
        if (card == nullptr || info.chests[i] == nullptr)
        {
            continue;
        }
        const auto& chest = *info.chests[i];
        card->Set(chest,
                  [self, id = chest.id]
                  {
                      if (auto* live = self.Get())
                      {
                          live->ActionPurchaseChest(id);
                      }
                  });
        card->SetPrice(chest.cost);
        // A true entry in buyStatus turns buying off for its card, and a position beyond the end
        // counts as not buyable. With three chests and {true, false}, the first card is off, the
        // second on and the third off.
        card->SetBuyable(i < info.buyStatus.size() && !info.buyStatus[i]);
    }
    if (auto* timer = hotChestResetTimer.Get())
    {
        timer->SetTime(info.resetDate);
    }
    if (auto* label = hotChestResetPriceLabel.Get())
    {
        label->SetLabelText(Generic::InlineSpriteTag::GetItem(info.resetCost.id) +
                            std::to_string(info.resetCost.amount));
    }
}

// The members keep the subscriptions alive, so they last until OnClose resets them. Cards are not
// filled here; that is left to SetData and Refresh.
void ShopWindow::OnOpen()
{
    Engine::Ref<ShopWindow> self = this;
    adSubscription = State::ShopManager::AdOfferChangedEvent.SubscribeScoped(
        [self]
        {
            if (auto* live = self.Get())
            {
                live->RefreshAdOffer();
            }
        });
    chestSubscription = State::ChestManager::ChestsChangedEvent.SubscribeScoped(
        [self]
        {
            if (auto* live = self.Get())
            {
                live->RefreshChestOffers();
            }
        });
    // A pair bought out is retired: its card goes.
    purchaseSubscription = State::ShopManager::EventOfferPurchased.SubscribeScoped(
        [self]
        {
            if (auto* live = self.Get())
            {
                live->RefreshSpecialOffers();
            }
        });
}

// After this the managers' events no longer reach the window, so a closed shop isn't redrawn by
// them; the next Refresh brings it up to date.
void ShopWindow::OnClose()
{
    if (auto* button = hubButton.Get())
    {
        button->Set(false);
    }
    adSubscription.Reset();
    chestSubscription.Reset();
    purchaseSubscription.Reset();
}

// The node is switched on before the layout is computed, and the layout before the animation
// starts, so the animation works from final positions. The two ratios aren't used.
Engine::Task<> ShopWindow::AnimationCustom(float duration, float, float, Engine::CancellationToken token)
{
    GetNode().SetActive(true);
    Kit::LayoutNow();
    return Generic::ScreenWindowAnimationController::OnWindowOpen(*this, duration, std::move(token));
}

// Left empty: a call doesn't change the node, which AnimationCustom switches on itself.
void ShopWindow::SetActive(bool)
{
}

void ShopWindow::ActionPurchaseOffer(const std::string& id)
{
    if (auto* shop = State::ShopManager::Instance())
    {
        shop->TryBuyOffer(id);
    }
}

void ShopWindow::ActionPurchaseChest(const std::string& chestId)
{
    const std::string id = chestId;
    auto* chests = State::ChestManager::Instance();
    if (chests == nullptr)
    {
        return;
    }
    Engine::Ref<ShopWindow> self = this;
    if (chests->IsChestBuyableWithAd(id))
    {
        // The purchase waits for the callback, which holds its own copy of the id because this
        // method may have returned by then. If the window is gone when it comes, no chest is
        // bought.
        Battle::RewardedAds::tryShow("buy_chest",
                                     [self, id]
                                     {
                                         if (auto* live = self.Get())
                                         {
                                             live->PurchaseChest(id);
                                         }
                                     });
        return;
    }
    PurchaseChest(id);
}

// Failure leaves by the early return, with no popup opened. A chest bought while there is no
// window manager still counts as bought: the method returns true without showing the rewards.
bool ShopWindow::PurchaseChest(const std::string& chestId)
{
    // A copy: the purchase refreshes the cards, whose actions may hold the id passed in.
    const std::string id = chestId;
    auto* chests = State::ChestManager::Instance();
    auto* windows = WindowManager::Existing();
    std::vector<Content::Common::ItemStack> rewards;
    if (chests == nullptr || !chests->TryBuyChest(id, rewards))
    {
        return false;
    }
    if (windows != nullptr)
    {
        auto data = std::make_shared<ChestRewardWindow::Data>();
        data->chestId = id;
        data->rewards = std::move(rewards);
        windows->Open(WindowType::ChestReward, data, 0);
    }
    return true;
}

// Nothing is redrawn here: the new chests appear when ChestsChangedEvent runs RefreshChestOffers.
void ShopWindow::ActionResetHotChests()
{
    if (auto* chests = State::ChestManager::Instance())
    {
        chests->ResetHotChests(true);
    }
}

} // namespace Presentation::Shop
