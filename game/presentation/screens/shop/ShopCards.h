#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/ContentChests.h"
#include "game/content/tables/ContentShop.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/ItemDisplay.h"
#include "game/presentation/core/OfferTimer.h"
#include "game/state/monetization/ShopManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The offer cards of the shop, the offer popups and the hero and weapon lists.
namespace Presentation::Shop
{

using FontLabel = QOV::Localization::RichTextFontLabel;
using LocalizedLabel = QOV::Localization::RichTextLocalizedLabel;

// The price text of an offer: the store's price for a store-paid offer, else the cost's sprite tag
// (at `tagSize`), `separator` and the amount.
std::string OfferPriceText(const Content::ContentShop::OfferData& offer, float tagSize,
                           const std::string& separator);
// The rewards sorted by grade, highest first (heroes, then weapons, then the rest); equal grades keep
// their order.
std::vector<Content::Common::ItemStack> GradedRewards(const std::vector<Content::Common::ItemStack>& rewards);
// Fills the slots with the rewards in order and hides the slots beyond them.
void FillRewardSlots(const std::vector<Engine::Ref<Generic::ItemDisplay>>& slots,
                     const std::vector<Content::Common::ItemStack>& rewards);
// The text of a struck-out price above the price, or none when the discount is not in (0, 100).
std::optional<std::string> StruckPrice(const std::string& currency, float price, int discountPercent);

// A card of an offer for hard currency, soft currency or orbs.
class SimpleOfferDisplay : public Engine::Component
{
public:
    Engine::Ref<LocalizedLabel> nameLabel;
    Engine::Ref<FontLabel> priceLabel;
    Engine::Ref<FontLabel> rewardLabel;
    Engine::Ref<Engine::Node> mostPopularIndicator;
    Engine::Ref<LocalizedLabel> mostPopularLabel;
    Engine::Ref<Engine::Node> bestOfferIndicator;
    Engine::Ref<LocalizedLabel> bestOfferLabel;
    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::Node> discountGroup;
    Engine::Ref<FontLabel> discountLabel;
    std::function<void()> pressAction;

    void Set(const Content::ContentShop::OfferData& offer, std::function<void()> action);
    void ActionPressed();

    // Builds a card under `parent`.
    static SimpleOfferDisplay& Build(Engine::UI::Widget& parent, const std::string& name);
};

// A card of a running special pair: the low and the high suboffer side by side, one countdown.
class SpecialOfferDisplay : public Engine::Component
{
public:
    struct SubOfferGroup
    {
        Engine::Ref<FontLabel> priceLabel;
        std::vector<Engine::Ref<Generic::ItemDisplay>> rewardSlots;
        Engine::Ref<Engine::Node> buyButtonGroup;
        Engine::Ref<Engine::Node> boughtGroup;
        Engine::Ref<Engine::Node> discountGroup;
        Engine::Ref<FontLabel> discountLabel;
        std::shared_ptr<State::TimedOffer> offer;
    };

    Engine::Ref<FontLabel> numberLabel;
    Engine::Ref<Generic::OfferTimer> timer;
    SubOfferGroup subofferGroupLow;
    SubOfferGroup subofferGroupHigh;
    std::function<void(const std::string&)> pressedAction;

    void Set(int number, std::shared_ptr<State::TimedOffer> low, std::shared_ptr<State::TimedOffer> high,
             std::function<void(const std::string&)> action);
    // 0: the low suboffer, any other: the high one.
    void ActionPressed(int subofferIndex);
    // Shows the bought marks and the countdown as the suboffers stand.
    void CheckStatus();

    static SpecialOfferDisplay& Build(Engine::UI::Widget& parent, const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void Fill(SubOfferGroup& group, const std::shared_ptr<State::TimedOffer>& offer);
    Engine::SubscriptionId subscription = 0;
};

// A card of a normal or a hot chest.
class ChestOfferDisplay : public Engine::Component
{
public:
    Engine::Ref<LocalizedLabel> nameLabel;
    Engine::Ref<LocalizedLabel> descLabel;
    Engine::Ref<Engine::Node> notBuyableGroup;
    Engine::Ref<Engine::Node> cooldownGroup;
    Engine::Ref<FontLabel> cooldownLabel;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<LocalizedLabel> priceLabel;
    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Generic::OfferTimer> timer;
    std::function<void()> pressAction;

    void Set(const Content::ContentChests::ChestData& chest, std::function<void()> action);
    void SetPrice(const std::optional<Content::Common::ItemStack>& price);
    void SetAdPrice();
    void SetBuyable(bool buyable);
    void SetCooldown(std::optional<Utility::DateTime> end);
    void ActionPressed();

    static ChestOfferDisplay& Build(Engine::UI::Widget& parent, const std::string& name);
};

// One marker of the ad offer's ladder.
class AdOfferTierDisplay : public Engine::Component
{
public:
    std::string activeSprite = "offer_tier_active";
    std::string inactiveSprite = "offer_tier_inactive";
    std::string doneSprite = "offer_tier_done";
    Engine::Ref<Engine::UI::Image> bg;
    Engine::Ref<FontLabel> label;
    Engine::Ref<Engine::Node> checkmark;

    enum class Mark
    {
        Done,
        Active,
        Inactive
    };
    void Set(int number, Mark mark);
};

// The watch-ad offer: its ladder, the rewards of the next ad and its button, or the cool-down.
class AdOfferDisplay : public Engine::Component
{
public:
    // Builds one reward display under the parent, and one tier marker.
    std::function<Generic::ItemDisplay&(Engine::UI::Widget&)> rewardTemplate;
    Engine::Ref<Engine::UI::Widget> rewardParent;
    std::function<AdOfferTierDisplay&(Engine::UI::Widget&)> tierTemplate;
    Engine::Ref<Engine::UI::Widget> tierParent;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<LocalizedLabel> buttonLabel;
    Engine::Ref<Engine::Node> cooldownGroup;
    Engine::Ref<FontLabel> cooldownTimer;
    std::vector<Engine::Ref<AdOfferTierDisplay>> tiers;
    std::optional<Utility::DateTime> cooldownEnd;

    void Set(const State::ShopManager::AdOfferInfo& info);
    void ActionPressed();

    static AdOfferDisplay& Build(Engine::UI::Widget& parent, const std::string& name);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshTime();
    void CancelRefresh();
    Engine::SubscriptionId subscription = 0;
    bool refreshing = false;
};

// A card of a running hot offer: its rewards, price, button and countdown.
class HotOfferDisplay : public Engine::Component
{
public:
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<FontLabel> priceLabel;
    std::vector<Engine::Ref<Generic::ItemDisplay>> rewardSlots;
    Engine::Ref<Generic::OfferTimer> expireTimer;
    std::shared_ptr<State::TimedOffer> offer;

    void Set(std::shared_ptr<State::TimedOffer> shown);
    void Refresh();
    void ActionPressed();

    // A card `width` units wide with `slots` reward slots.
    static HotOfferDisplay& Build(Engine::UI::Widget& parent, const std::string& name, float width,
                                  int slots);
    // The hero and weapon lists' banner at the top right, with the first reward.
    static HotOfferDisplay& BuildBanner(Engine::UI::Widget& parent);
    // Shows the banner with the running hot offer of the sub-type, or hides it when none runs.
    static void ShowBanner(const Engine::Ref<HotOfferDisplay>& banner,
                           State::ShopManager::OfferSubType subType);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EverySecond();
    Engine::SubscriptionId subscription = 0;
};

} // namespace Presentation::Shop
