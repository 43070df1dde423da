#pragma once

#include "engine/core/Event.h"
#include "game/content/tables/ContentShop.h"
#include "game/content/tables/ItemStack.h"
#include "game/content/tables/RandomReward.h"
#include "game/services/store/IAPManager.h"
#include "game/state/core/MonoManager.h"
#include "game/state/core/Timer.h"
#include "game/state/monetization/ShopState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace State
{

struct SaveState;

// The player's shop: the timed offers that run, the store purchases in flight, the watch-ad offer
// and the counters that start special offers. An offer is bought for currency at once, or through
// the store, whose answer comes later as an event; a bought offer's rewards go to the inventory.
// Every change of saved state queues a save.
class ShopManager : public MonoManager<ShopManager>
{
public:
    using OfferData = Content::ContentShop::OfferData;
    using OfferType = Content::ContentShop::OfferType;
    using OfferSubType = Content::ContentShop::OfferSubType;
    using ItemStack = Content::Common::ItemStack;
    using RandomReward = Content::Common::RandomReward;
    using FailureReason = External::IAP::IAPManager::FailureReason;
    using State = ShopManagerState;
    using AdOfferState = ShopManagerState::AdOfferState;
    using SpecialOfferState = ShopManagerState::SpecialOfferState;
    using OfferPredicate = std::function<bool(const OfferData&)>;

    // The trigger threshold of a special sub-type whose first offer has no "trigger_val".
    static constexpr int32_t missingTriggerValue = 9999;

    // The shop state inside the save record.
    State* state = nullptr;
    // The named timer of the ad-offer cool-down, or none.
    std::shared_ptr<Timer> adTimer;
    // The trigger thresholds of the special offers (battles with one hero, defeats in a row,
    // battles with one weapon).
    int32_t specialOfferHeroTriggerMatchCount = 5;
    int32_t specialOfferLossInRowTriggerMatchCount = 5;
    int32_t specialOfferWeaponTriggerMatchCount = 5;

    // Raised when the watch-ad offer changed.
    static Engine::Event<> AdOfferChangedEvent;
    // Raised after a bought offer's rewards were added to the inventory.
    static Engine::Event<> EventOfferPurchased;

    ~ShopManager() override;

    // Takes the save record's shop state and the shop content; subscribes to the store's events.
    void Init() override;
    // Retires the offers that ended while the game was closed and arms the running offers' timers.
    void Link() override;
    // Builds from the given record and offers (Init, tests).
    void Build(SaveState& save, std::vector<OfferData> content);

    // The first content offer with the id, or null.
    const OfferData* GetOffer(const std::string& id) const;
    // The first content offer that satisfies the predicate, or null.
    const OfferData* GetOffer(const OfferPredicate& predicate) const;
    // Every content offer that satisfies the predicate, in content order.
    std::vector<const OfferData*> GetOffers(const OfferPredicate& predicate) const;

    // Starts the purchase of an offer; false (and nothing changed) for an unknown offer, a currency
    // offer that cannot be paid, or a running timed offer that has finished. A store-paid offer
    // answers true at once; the store's answer comes later.
    bool TryBuyOffer(const std::string& id);
    // Grants a bought offer: the running or retained timed offer's rewards, else freshly rolled ones.
    void OfferPurchased(const OfferData& offer);
    // The store's success: grants the offer of the id (an id the content lacks is ignored).
    void IAPPurchased(const std::string& id);
    // The store's failure: releases the retained record of the id.
    void IAPPurchaseFailed(const std::string& id, FailureReason reason);

    // Keeps a running timed offer for a store purchase (replacing a retained record of its id).
    void MarkTimedOfferRetained(const std::shared_ptr<TimedOffer>& offer);
    // Releases every retained record of the id, or the one record.
    void ClearRetainedTimeOffer(const std::string& id);
    void ClearRetainedTimeOffer(const std::shared_ptr<TimedOffer>& offer);

    // An offer's rewards: one draw of each random reward in order, then the static rewards.
    static std::vector<ItemStack> GetUnrandomizedRewards(const OfferData& offer);
    static std::vector<ItemStack> GetUnrandomizedRewards(const std::vector<ItemStack>& staticRewards,
                                                         const std::vector<RandomReward>& randomRewards);

    // Starts a timed offer of a content offer with a duration; the rewards are the override, else rolled.
    void StartTimedOffer(const std::string& id,
                         std::optional<std::vector<ItemStack>> rewardsOverride = std::nullopt);
    // Arms the named timer "offer_" + id of a running offer (detaching its old one).
    void StartTimerForTimedOffer(TimedOffer& offer);
    // Unsubscribes from a running offer's timer and forgets it.
    void RemoveTimerForTimedOffer(TimedOffer& offer);
    // Retires every running offer whose end has passed.
    void ClearFinishedTimedOffers();
    // Retires one running offer: finished, removed from the running list, timer detached.
    void RemoveOngoingTimedOffer(const std::shared_ptr<TimedOffer>& offer);
    // The first running timed offer with the id, or null.
    std::shared_ptr<TimedOffer> FindOngoingTimedOffer(const std::string& id) const;

    // Stores a bought special tier for its sub-type when it is above the stored one (or when forced).
    void SetSpecialOfferTier(OfferSubType subType, int32_t tier, bool force);
    // Retires a special group's running offers once every one of them is finished.
    void ClearSpecialOfferIfFinished(const std::string& groupId);

private:
    int32_t TriggerThreshold(OfferSubType subType) const;
    void ResolveRunningOffers();
    void Subscribe();
    void Unsubscribe();
    static void QueueSave();

    std::vector<OfferData> offers;
    Engine::SubscriptionId succeededSubscription = 0;
    Engine::SubscriptionId failedSubscription = 0;
    // Alive while this manager holds its current record; the offer timers' handlers check it.
    std::shared_ptr<int> timerToken = std::make_shared<int>(0);
};

} // namespace State
