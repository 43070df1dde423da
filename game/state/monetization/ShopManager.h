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
#include <utility>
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
    using AdOfferData = Content::ContentShop::AdOfferData;

    // The running special pair as the screens show it.
    struct SpecialOfferInfo
    {
        // The group id.
        std::string id;
        // The group's place among the running groups, from 1.
        int32_t number = 0;
        // The low and the high suboffer, in the order they started.
        std::vector<std::shared_ptr<TimedOffer>> suboffers;
    };

    // The watch-ad offer as the shop shows it.
    struct AdOfferInfo
    {
        int32_t currentTier = 0;
        // The number of the last content tier.
        int32_t maxTier = 0;
        std::vector<ItemStack> rewards;
        // The cool-down's end while it lies ahead.
        std::optional<Utility::DateTime> cooldownDate;
    };

    // The rewarded ads the ad offer plays (the composition installs the ad manager's).
    struct RewardedAds
    {
        std::function<bool()> canShow;
        std::function<bool(const std::string& rewardType, std::function<void()> success)> tryShow;
    };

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

    // The rewarded ads of the ad offer; none by default (then no ad can be watched).
    static void SetRewardedAds(RewardedAds ads);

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
    void Build(SaveState& save, std::vector<OfferData> content, AdOfferData adContent = {});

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

    // Whether the offer sells only through a running timed offer (hot and special offers, and
    // every offer with a duration).
    static bool IsTimed(const OfferData& offer);
    // Whether a store purchase of the offer is in flight (asked and not yet answered).
    bool IsPurchasePending(const std::string& id) const;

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

    // Marks the first running offer of the id as shown to the player.
    void MarkTimedOfferPresented(const std::string& id);
    // Whether a hot offer of the sub-type runs (finished or not).
    bool IsHotOfferActive(OfferSubType subType) const;
    // The first running hot offer of the sub-type that is not finished, or null.
    std::shared_ptr<TimedOffer> GetActiveHotOffer(OfferSubType subType) const;
    // Every running hot offer that is not finished, in list order.
    std::vector<std::shared_ptr<TimedOffer>> GetActiveHotOffers() const;
    // Starts a hot offer of the sub-type, keeping the hero or weapon of the last one out of it.
    void StartNewHotOffer(OfferSubType subType);
    // After a battle: starts a missing hot offer (hero first), counts the battle for the special
    // offers with the saved loadout and starts those that are due.
    void MarkReturnedFromBattle(bool victoryMain);

    void DebugClearTimedOffers();
    void DebugChangeTimedOfferTimes(float mult);
    void DebugStartTimedOffer(const std::string& id);

    // --- special offers ---
    // Counts a battle: defeats in a row, battles per hero and per weapon.
    void UpdateSpecialOfferTriggerValues(const std::string& heroId, const std::vector<std::string>& weaponIds,
                                         bool success);
    // Starts the special offers whose counters reached their thresholds (resetting those counters).
    void StartTriggeredSpecialOffers();
    // The first completion of a stage: its stage pair, then the offers that are due.
    void StageFirstDone(const std::string& stageId);
    void MarkHeroUnlocked(const std::string& heroId);
    void MarkWeaponUnlocked(const std::string& weaponId);
    void StartSpecialOfferForHeroUsage(const std::string& id);
    void StartSpecialOfferForWeaponUsage(const std::string& id);
    void StartSpecialOfferForFailures();
    void StartSpecialOfferForUnlock(OfferSubType subType, const std::vector<const OfferData*>& suboffers,
                                    const std::string& unlockId);
    // The offers of the group of the first (or a random) offer satisfying the predicate, in content order.
    std::vector<const OfferData*> GetSpecialOfferGroup(const OfferPredicate& predicate, bool random) const;
    // The low and the high suboffer at the sub-type's ladder tier, or none.
    std::vector<const OfferData*>
    GetSpecialOfferSuboffers(OfferSubType subType, const OfferPredicate& predicate, bool random) const;
    // Starts a pair (with the given rewards, else rolled ones) unless the group already runs.
    void StartSpecialOffer(const std::string& groupId,
                           const std::vector<std::pair<const OfferData*, std::vector<ItemStack>>>& suboffers);
    // The running pairs, numbered in order of first appearance.
    std::vector<SpecialOfferInfo> GetActiveSpecialOffers() const;
    // Whether the offer can reward the item (a static reward or a possible value of a random one).
    static bool OfferHasReward(const OfferData& offer, const std::string& rewardId);
    // Maps a reward's id to another, or to none to keep it.
    using RewardChange = std::function<std::optional<std::string>(const std::string&)>;
    // The rewards with every stack the function maps to another id replaced (amount kept).
    static std::vector<ItemStack> GetChangedRewards(const std::vector<ItemStack>& rewards,
                                                    const RewardChange& change);
    void DebugStartTwoSpecialOffers();
    void DebugStartWeaponOffer();
    void DebugStartAnySpecialOffer();

    // --- ad offer ---
    AdOfferInfo GetAdOfferInfo() const;
    bool CanWatchAdOffer() const;
    void WatchAdOffer();
    // The rewarded ad's success: pays the tier and climbs (or starts the cool-down after the last).
    void AdOfferWatched();
    void ResetAdOffer();
    void PickAdOfferRewards();
    void StartAdTimer();
    void DebugAlmostResetAdOffer();
    void DebugResetAdOffer();

    // Stores a bought special tier for its sub-type when it is above the stored one (or when forced).
    void SetSpecialOfferTier(OfferSubType subType, int32_t tier, bool force);
    // Retires a special group's running offers once every one of them is finished.
    void ClearSpecialOfferIfFinished(const std::string& groupId);

private:
    std::vector<std::string> RosterIds(bool heroes) const;
    void DropAdTimer();
    bool AdOfferNeverSetUp() const;
    void StartPairWithRolledRewards(const std::vector<const OfferData*>& suboffers);
    // Starts the pair with its unrandomized rewards, each id the function maps replaced.
    void StartPairWithChangedRewards(const std::vector<const OfferData*>& suboffers,
                                     const RewardChange& change);
    void PurchaseCompleted(const std::string& id);
    int32_t TriggerThreshold(OfferSubType subType) const;
    void ResolveRunningOffers();
    void Subscribe();
    void Unsubscribe();
    static void QueueSave();

    std::vector<OfferData> offers;
    Engine::SubscriptionId succeededSubscription = 0;
    Engine::SubscriptionId failedSubscription = 0;
    Engine::SubscriptionId completedSubscription = 0;
    Engine::SubscriptionId stageSubscription = 0;
    Engine::SubscriptionId heroSubscription = 0;
    Engine::SubscriptionId weaponSubscription = 0;
    Engine::SubscriptionId adTimerSubscription = 0;
    AdOfferData adContent;
    // Offer ids whose store purchase was asked in this run and not yet answered.
    std::vector<std::string> pendingPurchases;
    // Alive while this manager holds its current record; the offer timers' handlers check it.
    std::shared_ptr<int> timerToken = std::make_shared<int>(0);
};

} // namespace State
