/*
 * Builds the shop's cards as node trees and fills them from offer, chest and ad data. A card's
 * Build creates the nodes and keeps refs to the parts that change; Set then writes new data into
 * those parts and can be called again on the same card. A tap goes from the button's callback to
 * ActionPressed, which runs an action supplied by the owner or calls ShopManager directly. Cards
 * with timed content listen to the shared once-a-second event and read the finished and bought
 * flags of offer objects they share with the shop's state. Price text, reward order and slot
 * filling come from common helpers, so cards agree on them.
 */
#include "game/presentation/screens/shop/ShopCards.h"

#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/foundation/EnumInfo.h"
#include "game/foundation/FormatHelper.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/core/ItemGrader.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/services/store/IAPManager.h"
#include "game/state/core/TimeManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Presentation::Shop
{

namespace Kit = Screens::Kit;
using Content::Common::ItemStack;
using Engine::UI::Vec2;

namespace
{

// "-20%": appended, not "-" + ...: g++ 12 at -O3 takes that form for an overlapping copy (-Wrestrict).
std::string DiscountText(int32_t percent)
{
    std::string text = "-";
    text += std::to_string(percent);
    text += '%';
    return text;
}

// A ref that yields no node is skipped, so callers can switch optional parts without checking them
// first. Write below treats labels the same way.
void SetActive(const Engine::Ref<Engine::Node>& node, bool state)
{
    if (Engine::Node* target = node.Get())
    {
        target->SetActive(state);
    }
}

void Write(const Engine::Ref<FontLabel>& label, const std::string& text)
{
    if (auto* target = label.Get())
    {
        target->SetLabelText(text);
    }
}

// Rounds to two digits and keeps trailing zeros, so 5 becomes "5.00". Text too long for the buffer
// is cut by snprintf, not written past its end.
std::string TwoDecimals(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// A reward slot: the item's background and icon with the amount across its foot.
Generic::ItemDisplay& AddRewardSlot(Engine::UI::Widget& parent, const std::string& name, float size)
{
    // All measures scale with the slot's size: at 100 the icon is 78 wide, the amount's font is 26
    // and its label is 130 wide, so a long amount may reach past the slot's sides.
    auto& root = parent.Add<Engine::UI::Widget>(name);
    root.sizeDelta = {size, size};
    auto& display = root.GetNode().AddComponent<Generic::ItemDisplay>();
    auto& bg = Kit::AddImage(root, "Background", "", {0.5f, 0.5f}, {0, 0}, {size, size});
    auto& icon = Kit::AddImage(bg, "Icon", "", {0.5f, 0.5f}, {0, size * 0.06f}, {size * 0.78f, size * 0.78f});
    auto& amount = Kit::AddLabel(root, "Amount", {0.5f, 0}, {0, -size * 0.08f}, {size * 1.3f, size * 0.36f},
                                 size * 0.26f);
    amount.bold = true;
    // The list type is spelled out because the three pointers have different types, from which a
    // plain braced list could not be deduced. Without raycasts the parts do not catch taps meant
    // for what lies behind them.
    for (Engine::UI::Widget* part : std::initializer_list<Engine::UI::Widget*>{&bg, &icon, &amount})
    {
        part->raycastTarget = false;
    }
    display.icon = &icon;
    display.bg = &bg;
    display.amountLabel = &Kit::FontLabelOf(amount);
    return display;
}

// A row of reward slots centred in `parent`.
std::vector<Engine::Ref<Generic::ItemDisplay>> AddRewardRow(Engine::UI::Widget& parent, Vec2 anchor,
                                                            Vec2 offset, float width, float size, int count)
{
    auto& row = parent.Add<Engine::UI::Widget>("Rewards");
    Kit::Place(row, anchor, offset, {width, size});
    auto& layout = row.SetLayout<Engine::UI::HorizontalLayout>();
    // The gap grows with the slots: three of 112 take 336 plus two gaps of 15.68, about 367 units,
    // which fits the 400 given to a special offer's row.
    layout.spacing = size * 0.14f;
    layout.childAlignment = {0.5f, 0.5f};
    std::vector<Engine::Ref<Generic::ItemDisplay>> slots;
    for (int i = 0; i < count; ++i)
    {
        // The order matters: FillRewardSlots puts reward i into slot i.
        slots.push_back(&AddRewardSlot(row, "Slot" + std::to_string(i), size));
    }
    return slots;
}

// A burst badge with "-{0}%".
Engine::UI::Image& AddDiscountBadge(Engine::UI::Widget& parent, Vec2 anchor, Vec2 offset, float size,
                                    Engine::Ref<FontLabel>& label)
{
    auto& badge = Kit::AddImage(parent, "Discount", "offer_discount", anchor, offset, {size, size});
    badge.raycastTarget = false;
    auto& text = Kit::AddLabel(badge, "Label", {0.5f, 0.5f}, {0, 0}, {size, size * 0.5f}, size * 0.28f);
    text.bold = true;
    label = &Kit::FontLabelOf(text);
    return badge;
}

} // namespace

// --- shared ---

std::string OfferPriceText(const Content::ContentShop::OfferData& offer, float tagSize,
                           const std::string& separator)
{
    // Real-money offers show the store's own price string, or nothing while there is no store.
    // Others show the currency's inline icon, the separator and the amount, so the caller decides
    // whether a space stands between icon and number.
    if (offer.isIAP)
    {
        auto* store = External::IAP::IAPManager::Instance();
        return store != nullptr ? store->GetPriceString(offer.id) : std::string();
    }
    return Generic::InlineSpriteTag::GetItem(offer.currencyCost.id, tagSize) + separator +
           std::to_string(offer.currencyCost.amount);
}

// Returns a sorted copy, highest grade first, and leaves the offer's own list alone. Rewards of
// equal grade keep their given order because the sort is stable. The comparison has to stay
// strictly greater than zero, since the sort requires that equal items never come before each
// other.
std::vector<ItemStack> GradedRewards(const std::vector<ItemStack>& rewards)
{
    std::vector<ItemStack> sorted = rewards;
    const auto& grader = Generic::ItemGrader::Instance();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const ItemStack& a, const ItemStack& b) { return grader.Compare(&a, &b) > 0; });
    return sorted;
}

// Matches slots and rewards by index. With three slots and two rewards the third slot is hidden;
// with five rewards the last two are not shown, so the order of the list decides what the player
// sees.
void FillRewardSlots(const std::vector<Engine::Ref<Generic::ItemDisplay>>& slots,
                     const std::vector<ItemStack>& rewards)
{
    for (size_t i = 0; i < slots.size(); ++i)
    {
        auto* slot = slots[i].Get();
        if (slot == nullptr)
        {
            continue;
        }
        slot->GetNode().SetActive(i < rewards.size());
        if (i < rewards.size())
        {
            slot->Set(rewards[i]);
        }
    }
}

std::optional<std::string> StruckPrice(const std::string& currency, float price, int discountPercent)
{
    // A discount of 100 % or more has no undiscounted price to show.
    if (discountPercent <= 0 || discountPercent >= 100)
    {
        return std::nullopt;
    }
    // The given price is already reduced, so the full one comes from dividing by the share that is
    // left: 4.99 at 50 % gives 4.99 / 0.5 = 9.98. The range check above keeps the divisor above
    // zero.
    const float full = price / (1.0f - static_cast<float>(discountPercent) / 100.0f);
    return "<s><size=70%>" + currency + " " + TwoDecimals(full) + "</size></s>\n";
}

// --- simple offers ---

void SimpleOfferDisplay::Set(const Content::ContentShop::OfferData& offer, std::function<void()> action)
{
    if (auto* label = nameLabel.Get())
    {
        // The offer's id doubles as the text id of its name.
        label->Refresh(offer.id);
    }
    const std::optional<ItemStack> main = offer.MainReward();
    Write(rewardLabel,
          main ? Generic::InlineSpriteTag::GetItem(main->id, 1.6f) + " " + std::to_string(main->amount)
               : std::string());
    if (main)
    {
        Kit::ShowSprite(icon.Get(), "icon_" + main->id);
    }
    Write(priceLabel, OfferPriceText(offer, 1.2f, " "));
    // Variant 1 shows the most popular ribbon and variant 2 the best offer ribbon; any other value
    // hides both. Both are written on each call, so a reused card drops the ribbon of its former
    // offer.
    SetActive(mostPopularIndicator, offer.decorationVariant == 1);
    SetActive(bestOfferIndicator, offer.decorationVariant == 2);
    // Picks the label of the ribbon that was just shown, so the decoration text is written there
    // and the hidden ribbon is left alone.
    auto* decorated = offer.decorationVariant == 1   ? mostPopularLabel.Get()
                      : offer.decorationVariant == 2 ? bestOfferLabel.Get()
                                                     : nullptr;
    if (decorated != nullptr)
    {
        decorated->Refresh(offer.decorationTranslation);
    }
    // Zero or a negative percentage hides the badge, and its text is then not rewritten.
    SetActive(discountGroup, offer.discountPercent > 0);
    if (offer.discountPercent > 0)
    {
        Write(discountLabel, DiscountText(offer.discountPercent));
    }
    pressAction = std::move(action);
}

// A card without an action ignores the tap and plays no sound.
void SimpleOfferDisplay::ActionPressed()
{
    if (pressAction)
    {
        Kit::PlayButtonSound();
        // The purchase refreshes the cards, which sets a new action in place of this one.
        const auto action = pressAction;
        action();
    }
}

SimpleOfferDisplay& SimpleOfferDisplay::Build(Engine::UI::Widget& parent, const std::string& name)
{
    constexpr Vec2 size{290, 420};
    auto& card = Kit::AddImage(parent, name, "ui_frame_panel", {0.5f, 0.5f}, {0, 0}, size, true);
    auto& display = card.GetNode().AddComponent<SimpleOfferDisplay>();
    // The button's callback captures this ref, not the display's address, so a press that arrives
    // after the display is gone finds nothing and does nothing.
    Engine::Ref<SimpleOfferDisplay> self = &display;

    auto& well = Kit::AddImage(card, "Well", "offer_well", {0.5f, 1}, {0, -18}, {256, 210}, true);
    auto& icon = Kit::AddImage(well, "Icon", "", {0.5f, 0.5f}, {0, 14}, {150, 150});
    display.icon = &icon;
    auto& reward = Kit::AddLabel(well, "Reward", {0.5f, 0}, {0, 6}, {256, 64}, 40);
    reward.bold = true;
    display.rewardLabel = &Kit::FontLabelOf(reward);
    auto& nameLabel = Kit::AddLocalizedLabel(card, "Name", {0.5f, 1}, {0, -234}, {274, 56}, 30, Kit::ink);
    display.nameLabel = &nameLabel;

    auto& buy = Kit::AddButton(card, "Buy", "ui_button_green", {0.5f, 0}, {0, 22}, {254, 104},
                               [self]
                               {
                                   if (auto* live = self.Get())
                                   {
                                       live->ActionPressed();
                                   }
                               });
    auto& price = Kit::AddLabel(buy, "Price", {0.5f, 0.5f}, {0, 6}, {236, 80}, 36);
    price.bold = true;
    display.priceLabel = &Kit::FontLabelOf(price);

    // The ribbons across the top: most popular (gold) and best offer (red).
    auto ribbon = [&](const char* nodeName, const char* sprite, Engine::Ref<Engine::Node>& group,
                      Engine::Ref<LocalizedLabel>& label)
    {
        auto& band = Kit::AddImage(card, nodeName, sprite, {0.5f, 1}, {0, 26}, {282, 66}, true);
        band.raycastTarget = false;
        auto& text = Kit::AddLocalizedLabel(band, "Label", {0.5f, 0.5f}, {0, 3}, {262, 50}, 30);
        if (auto* plain = text.GetNode().GetComponent<Engine::UI::Label>())
        {
            plain->bold = true;
        }
        // The group is the whole band, so switching it shows or hides the ribbon together with its
        // text.
        group = &band.GetNode();
        label = &text;
        band.SetActive(false);
    };
    ribbon("MostPopular", "offer_ribbon_gold", display.mostPopularIndicator, display.mostPopularLabel);
    ribbon("BestOffer", "offer_ribbon_red", display.bestOfferIndicator, display.bestOfferLabel);
    auto& discount = AddDiscountBadge(card, {1, 1}, {24, 24}, 110, display.discountLabel);
    display.discountGroup = &discount.GetNode();
    discount.SetActive(false);
    return display;
}

// --- special offers ---

void SpecialOfferDisplay::Set(int number, std::shared_ptr<State::TimedOffer> low,
                              std::shared_ptr<State::TimedOffer> high,
                              std::function<void(const std::string&)> action)
{
    Write(numberLabel, std::to_string(number));
    // The popup shows its one pair with the number 0: no medal then.
    if (auto* label = numberLabel.Get(); label != nullptr && label->GetNode().Parent() != nullptr)
    {
        // The label's parent is the round badge made in Build, so hiding it also hides the "0"
        // written just above.
        label->GetNode().Parent()->SetActive(number > 0);
    }
    Fill(subofferGroupLow, low);
    Fill(subofferGroupHigh, high);
    if (auto* countdown = timer.Get())
    {
        // CheckStatus hides the countdown once both suboffers are bought, so a card reused for a
        // new pair has to switch it on again.
        countdown->GetNode().SetActive(true);
        // One countdown serves the pair and follows the low suboffer's end time; without a low
        // suboffer it gets no time. The explicit optional gives both branches of the choice a
        // common type.
        countdown->SetTime(
            low ? std::optional<Utility::DateTime>(static_cast<Utility::DateTime>(low->endTime))
                : std::nullopt);
    }
    pressedAction = std::move(action);
    // Has to follow both Fill calls, which reset each half to its buy button. This brings back the
    // bought mark for suboffers that were already bought when the card is drawn again.
    CheckStatus();
}

// Draws one half of the card. Without an offer, or without its data, the price is empty and the
// discount stays at -1, which hides the badge.
void SpecialOfferDisplay::Fill(SubOfferGroup& group, const std::shared_ptr<State::TimedOffer>& offer)
{
    // Keeping the shared object lets CheckStatus notice a purchase or an expiry through its flags,
    // with no new call to Set.
    group.offer = offer;
    const auto* data = offer ? offer->data : nullptr;
    std::string price;
    int discount = -1;
    if (data != nullptr)
    {
        discount = data->discountPercent;
        if (data->isIAP)
        {
            auto* store = External::IAP::IAPManager::Instance();
            // The price is fetched as a currency and a number because the struck price has to be
            // calculated from it. For USD 8.00 at 20 % the button shows a small struck "USD 10.00"
            // above "USD 8.00". Without a store the amount falls back to zero.
            const auto [currency, amount] =
                store != nullptr ? store->GetPrice(data->id) : std::pair<std::string, float>{"USD", 0.0f};
            price =
                StruckPrice(currency, amount, discount).value_or("") + currency + " " + TwoDecimals(amount);
        }
        else
        {
            // Prices in game currency get no struck line; their discount shows on the badge alone.
            price = OfferPriceText(*data, 1.2f, " ");
        }
    }
    Write(group.priceLabel, price);
    SetActive(group.discountGroup, discount > 0);
    if (discount > 0)
    {
        Write(group.discountLabel, DiscountText(discount));
    }
    // A missing offer passes an empty list, which hides the slots instead of leaving the former
    // rewards in view.
    FillRewardSlots(group.rewardSlots, offer ? GradedRewards(offer->rewards) : std::vector<ItemStack>{});
    SetActive(group.boughtGroup, false);
    SetActive(group.buyButtonGroup, true);
}

// Runs after Set, on each tick and after a tap on a buy button. It needs both suboffers and
// otherwise changes nothing. A half that is not finished keeps the state Fill gave it.
void SpecialOfferDisplay::CheckStatus()
{
    if (!subofferGroupLow.offer || !subofferGroupHigh.offer)
    {
        return;
    }
    for (SubOfferGroup* group : {&subofferGroupLow, &subofferGroupHigh})
    {
        if (group->offer->finished)
        {
            // Finished means bought or expired. A bought half swaps its button for the mark, while
            // an expired one keeps the button and gets no mark.
            SetActive(group->buyButtonGroup, !group->offer->bought);
            SetActive(group->boughtGroup, group->offer->bought);
        }
    }
    if (auto* countdown = timer.Get())
    {
        // With one half bought the countdown still matters for the other, so it goes away when
        // both are bought.
        countdown->GetNode().SetActive(!(subofferGroupLow.offer->bought && subofferGroupHigh.offer->bought));
    }
}

// Index 0 is the low half and any other value the high one, matching the indexes bound to the
// buttons in Build. The status is checked again at the end, so a purchase completed during the
// call shows at once and not on the next tick.
void SpecialOfferDisplay::ActionPressed(int subofferIndex)
{
    const auto& offer = subofferIndex == 0 ? subofferGroupLow.offer : subofferGroupHigh.offer;
    if (offer && pressedAction)
    {
        Kit::PlayButtonSound();
        pressedAction(offer->id);
    }
    CheckStatus();
}

// The card listens just while it is enabled. The returned id has to be kept, as it is what
// OnDisable uses to end this subscription.
void SpecialOfferDisplay::OnEnable()
{
    Engine::Ref<SpecialOfferDisplay> self = this;
    subscription = State::TimeManager::EverySecondEvent.Subscribe(
        [self]
        {
            if (auto* live = self.Get())
            {
                live->CheckStatus();
            }
        });
}

// Destruction comes through here too, so after an ordinary disable this runs again with id 0. That
// relies on 0 not being the id of a live subscription.
void SpecialOfferDisplay::OnDisable()
{
    State::TimeManager::EverySecondEvent.Unsubscribe(subscription);
    subscription = 0;
}

void SpecialOfferDisplay::OnDestroy()
{
    OnDisable();
}

SpecialOfferDisplay& SpecialOfferDisplay::Build(Engine::UI::Widget& parent, const std::string& name)
{
    constexpr Vec2 size{900, 600};
    auto& card = Kit::AddImage(parent, name, "offer_card_special", {0.5f, 0.5f}, {0, 0}, size, true);
    card.raycastTarget = true;
    auto& display = card.GetNode().AddComponent<SpecialOfferDisplay>();
    Engine::Ref<SpecialOfferDisplay> self = &display;

    auto& badge = Kit::AddImage(card, "Number", "offer_number", {0, 1}, {22, -18}, {92, 92});
    badge.raycastTarget = false;
    auto& number = Kit::AddLabel(badge, "Label", {0.5f, 0.5f}, {0, 2}, {92, 70}, 46, Kit::ink);
    number.bold = true;
    display.numberLabel = &Kit::FontLabelOf(number);
    auto& title = Kit::AddLocalizedLabel(card, "Title", {0.5f, 1}, {0, -28}, {520, 70}, 46, Kit::gold);
    title.Refresh("offer_special_title");
    if (auto* plain = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        plain->bold = true;
    }
    auto& timer = Kit::AddCountdown(card, "Timer", {1, 1}, {-28, -36}, {200, 56}, 34);
    display.timer = &timer;

    auto group = [&](const char* nodeName, float x, bool high, SubOfferGroup& target, int index)
    {
        auto& panel = Kit::AddImage(card, nodeName, high ? "offer_panel_high" : "offer_panel_low", {0.5f, 0},
                                    {x, 30}, {420, 450}, true);
        // Three slots are made per half, so a suboffer shows at most its three highest graded
        // rewards.
        target.rewardSlots = AddRewardRow(panel, {0.5f, 1}, {0, -96}, 400, 112, 3);
        auto& buy = Kit::AddButton(panel, "Buy", high ? "ui_button_yellow" : "ui_button_green", {0.5f, 0},
                                   {0, 24}, {360, 150},
                                   [self, index]
                                   {
                                       if (auto* live = self.Get())
                                       {
                                           live->ActionPressed(index);
                                       }
                                   });
        auto& price = Kit::AddLabel(buy, "Price", {0.5f, 0.5f}, {0, 8}, {340, 130}, 40);
        price.bold = true;
        target.priceLabel = &Kit::FontLabelOf(price);
        target.buyButtonGroup = &buy.GetNode();
        // The bought panel has the same place and size as the buy button, and CheckStatus shows
        // one of the two at a time.
        auto& bought = Kit::AddImage(panel, "Bought", "ui_frame_dark", {0.5f, 0}, {0, 24}, {360, 150}, true);
        Kit::AddImage(bought, "Check", "ui_checkmark", {0, 0.5f}, {30, 0}, {84, 84});
        auto& boughtText =
            Kit::AddLocalizedLabel(bought, "Label", {0.5f, 0.5f}, {40, 0}, {260, 80}, 42, Kit::gold);
        boughtText.Refresh("offer_bought");
        target.boughtGroup = &bought.GetNode();
        bought.SetActive(false);
        auto& discount = AddDiscountBadge(panel, {1, 1}, {26, 40}, 120, target.discountLabel);
        target.discountGroup = &discount.GetNode();
        discount.SetActive(false);
    };
    // The panels are 420 wide and centred 222 units to each side, so they span -432 to -12 and 12
    // to 432. That leaves 24 units between them and 18 to the edges of the 900 wide card.
    group("Low", -222, false, display.subofferGroupLow, 0);
    group("High", 222, true, display.subofferGroupHigh, 1);
    return display;
}

// --- chests ---

void ChestOfferDisplay::Set(const Content::ContentChests::ChestData& chest, std::function<void()> action)
{
    if (auto* label = nameLabel.Get())
    {
        label->Refresh(chest.name);
    }
    if (auto* label = descLabel.Get())
    {
        label->Refresh(chest.desc);
    }
    // Normal chests ignore their colour: tier 2 gives "chest_normal_2". For other types the
    // colour's enumerator name is used in lower case, so one spelled Red at tier 3 would give
    // "chest_red_3". The result has to match the sprite names exactly.
    std::string kind = "normal";
    if (chest.type != Content::ContentChests::ChestType::Normal)
    {
        kind = std::string(Utility::EnumName(chest.color));
        // The character is taken as unsigned because tolower is undefined for negative values
        // other than EOF.
        std::transform(kind.begin(), kind.end(), kind.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    Kit::ShowSprite(icon.Get(), "chest_" + kind + "_" + std::to_string(chest.tier));
    pressAction = std::move(action);
}

// A missing price and an invalid one both read as free. The icon and amount are finished text and
// go in through RefreshExplicit, while the free caption goes through Refresh as text ids do.
void ChestOfferDisplay::SetPrice(const std::optional<ItemStack>& price)
{
    if (auto* label = priceLabel.Get())
    {
        if (price && price->IsValid())
        {
            label->RefreshExplicit(Generic::InlineSpriteTag::GetItem(price->id, 1.2f) + " " +
                                   std::to_string(price->amount));
        }
        else
        {
            label->Refresh("FREE!");
        }
    }
}

void ChestOfferDisplay::SetAdPrice()
{
    if (auto* label = priceLabel.Get())
    {
        label->Refresh("offer_watch_ad");
    }
}

// The dark cover made in Build lets taps through, so it is the button's interactable flag that
// stops a purchase. The two have to change together.
void ChestOfferDisplay::SetBuyable(bool buyable)
{
    if (auto* target = button.Get())
    {
        target->SetInteractable(buyable);
    }
    SetActive(notBuyableGroup, !buyable);
}

// An empty end time clears the countdown. The cooldown row is not switched here, since Build hands
// it to the timer as its running group.
void ChestOfferDisplay::SetCooldown(std::optional<Utility::DateTime> end)
{
    if (auto* countdown = timer.Get())
    {
        countdown->SetTime(end);
    }
}

void ChestOfferDisplay::ActionPressed()
{
    if (pressAction)
    {
        Kit::PlayButtonSound();
        // The purchase refreshes the cards, which sets a new action in place of this one.
        const auto action = pressAction;
        action();
    }
}

ChestOfferDisplay& ChestOfferDisplay::Build(Engine::UI::Widget& parent, const std::string& name)
{
    constexpr Vec2 size{290, 510};
    auto& card = Kit::AddImage(parent, name, "ui_frame_panel", {0.5f, 0.5f}, {0, 0}, size, true);
    auto& display = card.GetNode().AddComponent<ChestOfferDisplay>();
    Engine::Ref<ChestOfferDisplay> self = &display;
    auto& nameLabel = Kit::AddLocalizedLabel(card, "Name", {0.5f, 1}, {0, -16}, {274, 56}, 32, Kit::ink);
    if (auto* plain = nameLabel.GetNode().GetComponent<Engine::UI::Label>())
    {
        plain->bold = true;
    }
    display.nameLabel = &nameLabel;
    auto& well = Kit::AddImage(card, "Well", "offer_well", {0.5f, 1}, {0, -76}, {256, 200}, true);
    auto& icon = Kit::AddImage(well, "Icon", "", {0.5f, 0.5f}, {0, 0}, {190, 190});
    display.icon = &icon;
    display.descLabel = &Kit::AddLocalizedLabel(card, "Desc", {0.5f, 1}, {0, -282}, {274, 60}, 24, Kit::ink);

    // The cooldown countdown sits above the button while it runs.
    auto& cooldown = card.Add<Engine::UI::Widget>("Cooldown");
    Kit::Place(cooldown, {0.5f, 0}, {0, 124}, {274, 40});
    display.cooldownGroup = &cooldown.GetNode();
    auto& timer = Kit::AddCountdown(cooldown, "Timer", {0.5f, 0.5f}, {0, 0}, {274, 40}, 28, Kit::ink);
    // Hands the row's visibility to the timer. The row itself starts hidden, so a chest without a
    // cooldown shows no empty countdown.
    timer.runningGroup = &cooldown.GetNode();
    display.timer = &timer;
    display.cooldownLabel = &Kit::FontLabelOf(*timer.GetNode().GetComponent<Engine::UI::Label>());
    cooldown.SetActive(false);

    auto& buy = Kit::AddButton(card, "Buy", "ui_button_blue", {0.5f, 0}, {0, 18}, {254, 100},
                               [self]
                               {
                                   if (auto* live = self.Get())
                                   {
                                       live->ActionPressed();
                                   }
                               });
    display.button = &buy;
    // The caption starts empty and gets its text from SetPrice or SetAdPrice.
    display.priceLabel = &Kit::AddCaption(buy, "", 34);
    // The cover has the size of the whole card and is partly transparent, so the chest stays
    // visible under the check mark.
    auto& sold = Kit::AddImage(card, "Sold", "ui_frame_dark", {0.5f, 0.5f}, {0, 0}, size, true);
    sold.color = Kit::Color::White().WithAlpha(0.7f);
    sold.raycastTarget = false;
    Kit::AddImage(sold, "Check", "ui_checkmark", {0.5f, 0.5f}, {0, 30}, {150, 150}).raycastTarget = false;
    display.notBuyableGroup = &sold.GetNode();
    sold.SetActive(false);
    return display;
}

// --- ad offer ---

void AdOfferTierDisplay::Set(int number, Mark mark)
{
    if (auto* image = bg.Get())
    {
        Kit::ShowSprite(image, mark == Mark::Done     ? doneSprite
                               : mark == Mark::Active ? activeSprite
                                                      : inactiveSprite);
    }
    SetActive(checkmark, mark == Mark::Done);
    if (auto* text = label.Get())
    {
        // A finished tier shows the check mark in the middle, so its number is cleared to keep the
        // two from overlapping.
        text->SetLabelText(mark == Mark::Done ? std::string() : std::to_string(number));
    }
}

// Redraws the card in one of two states. During a cooldown it shows the waiting time and no
// rewards or button; otherwise it shows the rewards and the button. The ladder is drawn in both.
void AdOfferDisplay::Set(const State::ShopManager::AdOfferInfo& info)
{
    // The ladder's markers, made anew.
    tiers.clear();
    if (auto* parent = tierParent.Get())
    {
        // The index is tested before it is lowered, so the body sees count - 1 down to 0 and the
        // unsigned value never wraps inside it. Going backwards keeps the remaining indexes valid
        // even if a destroyed child leaves the list at once.
        for (size_t i = parent->ChildCount(); i-- > 0;)
        {
            if (auto* child = parent->Child(i))
            {
                child->Destroy();
            }
        }
        for (int i = 0; i < info.maxTier && tierTemplate; ++i)
        {
            AdOfferTierDisplay& tier = tierTemplate(*parent);
            // Tiers count from 0 here and from 1 on screen. With currentTier 2 and maxTier 4, the
            // first two markers are done, the third is active and reads "3", and the fourth is
            // inactive. A currentTier equal to maxTier marks them all done.
            tier.Set(i + 1, i < info.currentTier    ? AdOfferTierDisplay::Mark::Done
                            : i == info.currentTier ? AdOfferTierDisplay::Mark::Active
                                                    : AdOfferTierDisplay::Mark::Inactive);
            tiers.push_back(&tier);
        }
    }
    // Must come before the subscription below: a second Set would otherwise overwrite the id and
    // leave the earlier subscription with no way to end it.
    CancelRefresh();
    cooldownEnd = info.cooldownDate;
    auto* rewards = rewardParent.Get();
    // The old rewards go before the cooldown is looked at, so a card that enters its cooldown does
    // not keep showing them.
    if (rewards != nullptr)
    {
        for (size_t i = rewards->ChildCount(); i-- > 0;)
        {
            if (auto* child = rewards->Child(i))
            {
                child->Destroy();
            }
        }
    }
    if (cooldownEnd)
    {
        SetActive(cooldownGroup, true);
        if (auto* target = button.Get())
        {
            target->SetActive(false);
        }
        Engine::Ref<AdOfferDisplay> self = this;
        subscription = State::TimeManager::EverySecondEvent.Subscribe(
            [self]
            {
                if (auto* live = self.Get())
                {
                    live->RefreshTime();
                }
            });
        refreshing = true;
        // Writes the remaining time at once; the first tick could be up to a second away.
        RefreshTime();
        return;
    }
    SetActive(cooldownGroup, false);
    if (auto* target = button.Get())
    {
        target->SetActive(true);
    }
    if (auto* label = buttonLabel.Get())
    {
        // These are the tiers already done and the total. With two of four done the caption
        // receives 2 and 4, while the active marker on the ladder reads "3".
        label->RefreshParams({std::to_string(info.currentTier), std::to_string(info.maxTier)});
    }
    // The container and the template are tested in the loop's condition, so the loop is skipped
    // when either is missing.
    for (size_t i = 0; rewards != nullptr && rewardTemplate && i < info.rewards.size(); ++i)
    {
        rewardTemplate(*rewards).Set(info.rewards[i]);
    }
}

// Rewrites the waiting time and nothing else. Fractions are cut off, so 61.9 seconds are formatted
// as 61, and below one second a dash is shown. The switch back to the rewards and the button is
// made by Set, not here.
void AdOfferDisplay::RefreshTime()
{
    std::string text = "-";
    if (cooldownEnd)
    {
        const double left = (*cooldownEnd - State::TimeManager::Now()).TotalSeconds();
        if (left >= 1)
        {
            text = Utility::General::FormatHelper::FormatTimeFull(static_cast<int32_t>(left));
        }
    }
    Write(cooldownTimer, text);
}

// The flag makes this harmless to repeat, which matters because Set, OnDisable and OnDestroy all
// call it and a card outside its cooldown has no subscription.
void AdOfferDisplay::CancelRefresh()
{
    if (refreshing)
    {
        State::TimeManager::EverySecondEvent.Unsubscribe(subscription);
        subscription = 0;
        refreshing = false;
    }
}

void AdOfferDisplay::OnDisable()
{
    CancelRefresh();
}

void AdOfferDisplay::OnDestroy()
{
    CancelRefresh();
}

void AdOfferDisplay::ActionPressed()
{
    auto* shop = State::ShopManager::Instance();
    // Asked again at the moment of the tap, because the shop's state may have changed since the
    // card was last drawn.
    if (shop != nullptr && shop->CanWatchAdOffer())
    {
        Kit::PlayButtonSound();
        shop->WatchAdOffer();
    }
}

AdOfferDisplay& AdOfferDisplay::Build(Engine::UI::Widget& parent, const std::string& name)
{
    constexpr Vec2 size{900, 520};
    auto& card = Kit::AddImage(parent, name, "offer_card_ad", {0.5f, 0.5f}, {0, 0}, size, true);
    card.raycastTarget = true;
    auto& display = card.GetNode().AddComponent<AdOfferDisplay>();
    Engine::Ref<AdOfferDisplay> self = &display;
    auto& title = Kit::AddLocalizedLabel(card, "Title", {0.5f, 1}, {0, -26}, {780, 64}, 46, Kit::gold);
    title.Refresh("offer_ad_title");
    if (auto* plain = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        plain->bold = true;
    }

    auto& tiers = card.Add<Engine::UI::Widget>("Tiers");
    Kit::Place(tiers, {0.5f, 1}, {0, -100}, {840, 80});
    auto& tierLayout = tiers.SetLayout<Engine::UI::HorizontalLayout>();
    tierLayout.spacing = 22;
    tierLayout.childAlignment = {0.5f, 0.5f};
    display.tierParent = &tiers;
    // Set calls this once per tier, after Build has returned, so it captures nothing and works
    // from the row it is given. The marker comes back without a number or state, which Set fills
    // in right away.
    display.tierTemplate = [](Engine::UI::Widget& row) -> AdOfferTierDisplay&
    {
        auto& bg = row.Add<Engine::UI::Image>("Tier");
        bg.sizeDelta = {76, 76};
        bg.raycastTarget = false;
        auto& tier = bg.GetNode().AddComponent<AdOfferTierDisplay>();
        tier.bg = &bg;
        auto& text = Kit::AddLabel(bg, "Label", {0.5f, 0.5f}, {0, 2}, {76, 60}, 40);
        text.bold = true;
        tier.label = &Kit::FontLabelOf(text);
        auto& check = Kit::AddImage(bg, "Check", "ui_checkmark", {0.5f, 0.5f}, {0, 0}, {56, 56});
        check.raycastTarget = false;
        tier.checkmark = &check.GetNode();
        return tier;
    };

    auto& rewards = card.Add<Engine::UI::Widget>("Rewards");
    Kit::Place(rewards, {0.5f, 1}, {0, -196}, {840, 150});
    auto& rewardLayout = rewards.SetLayout<Engine::UI::HorizontalLayout>();
    rewardLayout.spacing = 24;
    rewardLayout.childAlignment = {0.5f, 0.5f};
    display.rewardParent = &rewards;
    int made = 0;
    // The counter lives inside the stored callable and is never reset. If one Set makes Reward0 to
    // Reward2, the next starts at Reward3, so new slots do not reuse the names of those just
    // destroyed.
    display.rewardTemplate = [made](Engine::UI::Widget& row) mutable -> Generic::ItemDisplay&
    { return AddRewardSlot(row, "Reward" + std::to_string(made++), 120); };

    auto& watch = Kit::AddButton(card, "Watch", "ui_button_yellow", {0.5f, 0}, {0, 26}, {520, 110},
                                 [self]
                                 {
                                     if (auto* live = self.Get())
                                     {
                                         live->ActionPressed();
                                     }
                                 });
    display.button = &watch;
    auto& caption = Kit::AddCaption(watch, "", 40);
    // Just the text id is set here, since the caption needs the tier numbers that Set passes
    // later.
    caption.SetLocalizationId("offer_ad_watch");
    display.buttonLabel = &caption;

    auto& cooldown = card.Add<Engine::UI::Widget>("Cooldown");
    // This group shares the lower part of the card with the rewards and the button. It starts
    // hidden, and Set shows it during a cooldown in place of the button.
    Kit::Place(cooldown, {0.5f, 0}, {0, 40}, {840, 240});
    auto& wait = Kit::AddLocalizedLabel(cooldown, "Wait", {0.5f, 1}, {0, 0}, {840, 70}, 40);
    wait.Refresh("offer_ad_cooldown");
    auto& time = Kit::AddLabel(cooldown, "Time", {0.5f, 1}, {0, -80}, {500, 90}, 64, Kit::gold);
    time.bold = true;
    display.cooldownTimer = &Kit::FontLabelOf(time);
    display.cooldownGroup = &cooldown.GetNode();
    cooldown.SetActive(false);
    return display;
}

// --- hot offers ---

void HotOfferDisplay::Set(std::shared_ptr<State::TimedOffer> shown)
{
    // A null offer is allowed: Refresh then hides the slots, empties the price, disables the
    // button and clears the timer.
    offer = std::move(shown);
    Refresh();
}

// Draws the whole card from the stored offer. An offer that is finished keeps its rewards and
// price in view, but its button is disabled and its timer cleared.
void HotOfferDisplay::Refresh()
{
    FillRewardSlots(rewardSlots, offer ? GradedRewards(offer->rewards) : std::vector<ItemStack>{});
    Write(priceLabel,
          offer && offer->data != nullptr ? OfferPriceText(*offer->data, 1.2f, "") : std::string());
    if (auto* target = button.Get())
    {
        target->SetInteractable(offer && !offer->finished);
    }
    if (auto* timer = expireTimer.Get())
    {
        if (offer && !offer->finished)
        {
            timer->SetTime(static_cast<Utility::DateTime>(offer->endTime));
        }
        else
        {
            timer->SetTime(std::nullopt);
        }
    }
}

// Acts once the offer is missing or finished, to lock the button and clear the timer. While the
// offer runs there is nothing to do here, and the rewards and price are left as drawn.
void HotOfferDisplay::EverySecond()
{
    if (!offer || offer->finished)
    {
        if (auto* target = button.Get())
        {
            target->SetInteractable(false);
        }
        if (auto* timer = expireTimer.Get())
        {
            timer->SetTime(std::nullopt);
        }
    }
}

void HotOfferDisplay::ActionPressed()
{
    auto* shop = State::ShopManager::Instance();
    if (offer && !offer->finished && shop != nullptr)
    {
        Kit::PlayButtonSound();
        shop->TryBuyOffer(offer->id);
    }
    // Redraws even when no purchase was tried, so an offer that finished since the last tick, or
    // during the purchase call, locks its button at once.
    Refresh();
}

void HotOfferDisplay::OnEnable()
{
    Engine::Ref<HotOfferDisplay> self = this;
    subscription = State::TimeManager::EverySecondEvent.Subscribe(
        [self]
        {
            if (auto* live = self.Get())
            {
                live->EverySecond();
            }
        });
}

void HotOfferDisplay::OnDisable()
{
    State::TimeManager::EverySecondEvent.Unsubscribe(subscription);
    subscription = 0;
}

void HotOfferDisplay::OnDestroy()
{
    OnDisable();
}

HotOfferDisplay& HotOfferDisplay::Build(Engine::UI::Widget& parent, const std::string& name, float width,
                                        int slots)
{
    auto& card = parent.Add<Engine::UI::Widget>(name);
    card.sizeDelta = {width, 300};
    auto& display = card.GetNode().AddComponent<HotOfferDisplay>();
    Engine::Ref<HotOfferDisplay> self = &display;
    // Slots shrink to fit beside the button, up to 150. A width of 840 with three slots gives 460
    // / 3 - 20, about 133, and with the gaps the row takes about 437 of its 440 units. One slot
    // would get 440 and is held to 150. The inner max avoids a division by zero.
    const float slot = std::min(150.0f, (width - 380) / static_cast<float>(std::max(1, slots)) - 20);
    display.rewardSlots = AddRewardRow(card, {0, 0.5f}, {20, 14}, width - 400, slot, slots);
    auto& buy = Kit::AddButton(card, "Buy", "ui_button_green", {1, 0.5f}, {-20, 26}, {330, 130},
                               [self]
                               {
                                   if (auto* live = self.Get())
                                   {
                                       live->ActionPressed();
                                   }
                               });
    auto& price = Kit::AddLabel(buy, "Price", {0.5f, 0.5f}, {0, 6}, {310, 100}, 44);
    price.bold = true;
    display.priceLabel = &Kit::FontLabelOf(price);
    display.button = &buy;
    auto& timer = Kit::AddCountdown(card, "Timer", {1, 0.5f}, {-30, -86}, {310, 56}, 36, Kit::gold);
    display.expireTimer = &timer;
    return display;
}

HotOfferDisplay& HotOfferDisplay::BuildBanner(Engine::UI::Widget& parent)
{
    // Between the currency bar and the list, right of the title.
    constexpr float bannerWidth = 500;
    auto& card =
        Kit::AddImage(parent, "HotOffer", "offer_banner", {1, 1}, {-18, -142}, {bannerWidth, 122}, true);
    card.raycastTarget = true;
    auto& display = card.GetNode().AddComponent<HotOfferDisplay>();
    Engine::Ref<HotOfferDisplay> self = &display;
    // With one slot the banner shows the highest graded reward alone, as Refresh sorts the list
    // before filling it.
    display.rewardSlots = {&AddRewardSlot(card, "Reward", 90)};
    if (auto* slot = display.rewardSlots[0].Get())
    {
        // No layout row holds this slot, so it has to be placed by hand at the banner's left edge.
        Kit::Place(*slot->GetNode().GetComponent<Engine::UI::Widget>(), {0, 0.5f}, {16, 8}, {90, 90});
    }
    // The title keeps to one line between the reward and the timer, drawn smaller when it is long.
    auto& title = Kit::AddLocalizedLabel(card, "Title", {0, 1}, {122, -8}, {bannerWidth - 122 - 160, 40}, 28,
                                         Kit::gold);
    title.Refresh("offer_hot_title");
    if (auto* plain = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        plain->bold = true;
        // The title has 500 - 122 - 160 = 218 units, from 122 to 340. The reward slot ends at 106
        // and the timer begins at 500 - 16 - 140 = 344, so a second line or a wider box would not
        // fit between them.
        plain->wrap = false;
        plain->horizontal = Engine::UI::Label::HAlign::Left;
    }
    auto& timer = Kit::AddCountdown(card, "Timer", {1, 1}, {-16, -8}, {140, 40}, 26);
    display.expireTimer = &timer;
    auto& buy = Kit::AddButton(card, "Buy", "ui_button_green", {1, 0}, {-14, 10}, {300, 64},
                               [self]
                               {
                                   if (auto* live = self.Get())
                                   {
                                       live->ActionPressed();
                                   }
                               });
    auto& price = Kit::AddLabel(buy, "Price", {0.5f, 0.5f}, {0, 4}, {280, 52}, 30);
    price.bold = true;
    display.priceLabel = &Kit::FontLabelOf(price);
    display.button = &buy;
    // The banner stays hidden until ShowBanner finds a running offer for its screen.
    card.SetActive(false);
    return display;
}

// Shows or hides the banner for one kind of hot offer and moves the screen's title to suit. It can
// be called again whenever the offer may have changed, and a missing shop counts as no offer.
void HotOfferDisplay::ShowBanner(const Engine::Ref<HotOfferDisplay>& banner,
                                 State::ShopManager::OfferSubType subType)
{
    auto* display = banner.Get();
    if (display == nullptr)
    {
        return;
    }
    auto* shop = State::ShopManager::Instance();
    auto offer = shop != nullptr ? shop->GetActiveHotOffer(subType) : nullptr;
    display->GetNode().SetActive(offer != nullptr);
    // The screen's title steps left to make room.
    auto* card = display->GetNode().GetComponent<Engine::UI::Widget>();
    // The title is looked up by name under the banner's parent, so it is the screen's own heading
    // that moves. A screen without such a node is left as it is.
    if (auto* title = card != nullptr && card->Parent() != nullptr ? card->Parent()->Find("Title") : nullptr)
    {
        // The lists' titles are 760 units wide across the centre; beside the banner, 430 from the left
        // edge (a tall screen is narrower than 1080 units).
        const float side = offer ? 0.0f : 0.5f;
        // Anchor and pivot move together, so the position below is measured from the same side:
        // with an offer the title spans 24 to 454 from the left edge, without one it is centred.
        // Both cases are written out so that the title returns once the offer ends.
        title->anchorMin.x = title->anchorMax.x = title->pivot.x = side;
        title->anchoredPosition.x = offer ? 24.0f : 0.0f;
        title->sizeDelta.x = offer ? 430.0f : 760.0f;
    }
    if (offer)
    {
        // The offer is moved away here, so code that tests it has to stay above this call.
        display->Set(std::move(offer));
    }
}

} // namespace Presentation::Shop
