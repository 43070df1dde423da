/*
 * Sells shop offers for currency or through the store, keeps timed, hot and special offers running
 * until their end times, and gives the tiered rewards of watched ads. Build binds the manager to
 * one save record, ties the saved offers to their content and subscribes to the game's events;
 * Link comes after it, drops what ended in the meantime and arms the timers. A running offer is a
 * shared record in the ongoing list, and during a store purchase the same record also sits in the
 * retained list, so the purchase can still be granted if the offer ends first. Stage, unlock and
 * battle events choose pairs of special offers, which start through StartTimedOffer like the hot
 * ones. Timer and ad callbacks hold a weak reference to timerToken and do nothing after a new
 * Build has replaced it.
 */
#include "game/state/monetization/ShopManager.h"

#include "game/foundation/RandomExtensions.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"
#include "game/state/core/TimeManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>

namespace State
{

namespace
{

using SerializableDateTime = Utility::Serialization::DateTime::SerializableDateTime;

Utility::DateTime EndOf(const TimedOffer& offer)
{
    return static_cast<Utility::DateTime>(offer.endTime);
}

// The hooks live in a function-local static, so they can be installed before a manager exists and
// stay in place when one is rebuilt. Either hook may be empty, so callers test it before calling.
ShopManager::RewardedAds& InstalledAds()
{
    static ShopManager::RewardedAds ads;
    return ads;
}

bool Contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// Replaces both hooks at once for every manager. With an empty canShow, CanWatchAdOffer answers
// false; with an empty tryShow, WatchAdOffer does nothing.
void ShopManager::SetRewardedAds(RewardedAds ads)
{
    InstalledAds() = std::move(ads);
}

// Raised after the ad offer's state has changed: a tier was rewarded, the offer was reset or its
// cooldown was moved.
Engine::Event<> ShopManager::AdOfferChangedEvent;
// Raised once the rewards are in the inventory.
Engine::Event<> ShopManager::EventOfferPurchased;

// The save record may go before the manager, so neither the destructor nor a new build touches the
// offers of the previous record: their timers' handlers go inert with the old token instead.
ShopManager::~ShopManager()
{
    // The events are static and outlive this object while their handlers capture `this`, so they
    // have to be removed here.
    Unsubscribe();
}

// Needs a SaveManager instance. Without shop content the manager still builds, with no offers and
// no ad tiers, and TryBuyOffer then refuses every id.
void ShopManager::Init()
{
    const auto* shop = Content::ContentShop::Instance();
    Build(SaveManager::Instance()->state(), shop != nullptr ? shop->offers : std::vector<OfferData>{},
          shop != nullptr ? shop->adOffer : AdOfferData{});
}

// May run again on a living manager. The content must be in `offers` before the running offers are
// resolved and the thresholds read, because both look it up there.
void ShopManager::Build(SaveState& save, std::vector<OfferData> content, AdOfferData ads)
{
    // Assigning a new token expires the weak references held by the timer and ad callbacks of the
    // previous build, which makes them do nothing from here on.
    timerToken = std::make_shared<int>(0);
    if (!save.shopState)
    {
        save.shopState = std::make_shared<ShopManagerState>();
    }
    // A plain pointer into the record, which owns the state and has to outlive every use of this
    // manager's offers.
    state = save.shopState.get();
    // Running offers keep pointers to elements of this vector, so it must not grow or be replaced
    // without resolving them again.
    offers = std::move(content);
    adContent = std::move(ads);
    adTimer.reset();
    adTimerSubscription = 0;
    // Pending purchases are kept in memory only. After a restart it is the retained records in the
    // save that still tell of an open purchase.
    pendingPurchases.clear();
    ResolveRunningOffers();
    specialOfferHeroTriggerMatchCount = TriggerThreshold(OfferSubType::SpecialMix);
    specialOfferWeaponTriggerMatchCount = TriggerThreshold(OfferSubType::SpecialEq);
    specialOfferLossInRowTriggerMatchCount = TriggerThreshold(OfferSubType::SpecialFail);
    Subscribe();
}

// Points each saved running offer back at its content record, since the loop must find a live
// pointer before anything reads an offer's type or group. Retained records are not resolved: they
// are matched by id and used for their flags and rewards.
void ShopManager::ResolveRunningOffers()
{
    // A saved list may hold null entries (a "null" in the text); they carry nothing and are dropped.
    std::erase(state->retainedTimedOffers, nullptr);
    std::erase(state->ongoingTimedOffers, nullptr);
    for (auto& offer : state->ongoingTimedOffers)
    {
        offer->data = GetOffer(offer->id);
    }
    // An offer whose id the content no longer has cannot be sold or sorted by type, so it leaves
    // the list.
    std::erase_if(state->ongoingTimedOffers, [](const auto& offer) { return offer->data == nullptr; });
}

// The first offer of the subtype in content order sets the threshold for all of them. With no such
// offer the result is 0, which every counter reaches: StartTriggeredSpecialOffers then clears the
// counter each time and finds no pair to start. An offer without the key gives missingTriggerValue
// instead.
int32_t ShopManager::TriggerThreshold(OfferSubType subType) const
{
    const OfferData* first = GetOffer([subType](const OfferData& offer) { return offer.subType == subType; });
    if (first == nullptr)
    {
        return 0;
    }
    auto value = first->extraNumVals.find(std::string(Content::ContentShop::TriggerValueKey));
    return value != first->extraNumVals.end() ? value->second : missingTriggerValue;
}

// Removes the old handlers first, so a second Build does not leave two of each; a doubled unlock
// or stage handler would run its offer logic twice.
void ShopManager::Subscribe()
{
    Unsubscribe();
    succeededSubscription = External::IAP::IAPManager::PurchaseSucceededEvent.Subscribe(
        [this](std::string id) { IAPPurchased(id); });
    failedSubscription = External::IAP::IAPManager::PurchaseFailedEvent.Subscribe(
        [this](std::string id, FailureReason reason) { IAPPurchaseFailed(id, reason); });
    completedSubscription = External::IAP::IAPManager::PurchaseCompletedEvent.Subscribe(
        [this](std::string id) { PurchaseCompleted(id); });
    stageSubscription =
        StageManager::EventFirstDone.Subscribe([this](const std::string& id) { StageFirstDone(id); });
    heroSubscription =
        HeroManager::EventHeroUnlocked.Subscribe([this](Hero& hero) { MarkHeroUnlocked(hero.Id()); });
    weaponSubscription = WeaponManager::EventWeaponUnlocked.Subscribe([this](Weapon& weapon)
                                                                      { MarkWeaponUnlocked(weapon.Id()); });
}

// Zeroing the ids afterwards keeps a second call from naming subscriptions that are already gone.
void ShopManager::Unsubscribe()
{
    External::IAP::IAPManager::PurchaseSucceededEvent.Unsubscribe(succeededSubscription);
    External::IAP::IAPManager::PurchaseFailedEvent.Unsubscribe(failedSubscription);
    External::IAP::IAPManager::PurchaseCompletedEvent.Unsubscribe(completedSubscription);
    StageManager::EventFirstDone.Unsubscribe(stageSubscription);
    HeroManager::EventHeroUnlocked.Unsubscribe(heroSubscription);
    WeaponManager::EventWeaponUnlocked.Unsubscribe(weaponSubscription);
    succeededSubscription = failedSubscription = completedSubscription = 0;
    stageSubscription = heroSubscription = weaponSubscription = 0;
}

// Brings the saved offers up to the present. Offers that ended while the game was closed go first,
// so that no timer is armed for them, and an ad cooldown that has passed is reset before the ad
// timer is considered.
void ShopManager::Link()
{
    ClearFinishedTimedOffers();
    const auto& ad = state->adOffer;
    // The date alone would not do: ResetAdOffer leaves an end in the past as well, with
    // cooldownActive false. Without the flag each start of the game would throw the player back to
    // tier 0.
    if (AdOfferNeverSetUp() ||
        (ad.cooldownActive && static_cast<Utility::DateTime>(ad.cooldownEnd) < TimeManager::Now()))
    {
        ResetAdOffer();
    }
    // The end times come from the save but the timers do not, so each remaining offer gets a new
    // one.
    for (const auto& offer : state->ongoingTimedOffers)
    {
        StartTimerForTimedOffer(*offer);
    }
    StartAdTimer();
    // Hot offers start here only while none has yet featured a hero or weapon; after that
    // MarkReturnedFromBattle starts them. The list is tested once, before the hero offer adds to
    // it, so the equipment offer can start in the same call.
    if (state->usedHotOfferRewards.empty())
    {
        if (!IsHotOfferActive(OfferSubType::Hero))
        {
            StartNewHotOffer(OfferSubType::Hero);
        }
        if (!IsHotOfferActive(OfferSubType::Equipment))
        {
            StartNewHotOffer(OfferSubType::Equipment);
        }
    }
}

// A new record holds tier -1; a save written before the ad offer existed holds no ad offer, which
// reads as tier 0 with the minimum date-time, a date that a reset never leaves behind.
bool ShopManager::AdOfferNeverSetUp() const
{
    return state->adOffer.tier < 0 ||
           static_cast<Utility::DateTime>(state->adOffer.cooldownEnd) == Utility::DateTime::MinValue();
}

// Does nothing when there is no save service, so the manager also works without one.
void ShopManager::QueueSave()
{
    if (auto* saves = SaveManager::Instance())
    {
        saves->EnqueueSave();
    }
}

// --- content ---

const ShopManager::OfferData* ShopManager::GetOffer(const std::string& id) const
{
    return GetOffer([&id](const OfferData& offer) { return offer.id == id; });
}

// Gives the first match in content order, or null. The pointer is good until the next Build
// replaces the content.
const ShopManager::OfferData* ShopManager::GetOffer(const OfferPredicate& predicate) const
{
    auto found = std::find_if(offers.begin(), offers.end(), predicate);
    return found != offers.end() ? &*found : nullptr;
}

// Keeps content order, which GetSpecialOfferSuboffers relies on when it reads the second-to-last
// tier of a group.
std::vector<const ShopManager::OfferData*> ShopManager::GetOffers(const OfferPredicate& predicate) const
{
    std::vector<const OfferData*> matching;
    for (const auto& offer : offers)
    {
        if (predicate(offer))
        {
            matching.push_back(&offer);
        }
    }
    return matching;
}

// --- buying ---

bool ShopManager::TryBuyOffer(const std::string& id)
{
    // For a currency offer true means paid and granted. For a store offer it means only that a
    // purchase was begun; the outcome arrives later through IAPPurchased or IAPPurchaseFailed.
    // Every refusal comes before anything is changed.
    const OfferData* offer = GetOffer(id);
    if (offer == nullptr)
    {
        return false;
    }
    auto* inventory = InventoryManager::Instance();
    if (!offer->isIAP && !inventory->CanAfford(offer->currencyCost))
    {
        return false;
    }
    // Being in the ongoing list is not enough to be for sale: a bought special offer stays there,
    // marked finished, until the other one of its pair is done.
    std::shared_ptr<TimedOffer> timed = FindOngoingTimedOffer(id);
    // An offer that sells through a timed offer sells only while that offer runs unbought.
    if ((timed && timed->finished) || (!timed && IsTimed(*offer)))
    {
        return false;
    }
    if (offer->isIAP)
    {
        // One store purchase of an offer at a time: a second one is refused before the store hears
        // of it, so its answer can never release the record of the one in flight.
        if (IsPurchasePending(id))
        {
            return false;
        }
        if (!timed)
        {
            // A record of its own, so that a purchase redelivered after a restart is granted once.
            timed = std::make_shared<TimedOffer>();
            timed->id = id;
            timed->data = offer;
        }
        // The record and the pending mark must be in place before the store is asked. An answer
        // that comes inside the call clears them, and setting them afterwards would leave the
        // offer pending with nothing left to release it.
        MarkTimedOfferRetained(timed);
        pendingPurchases.push_back(id);
        // A store that never started answers inside this call.
        if (auto* store = External::IAP::IAPManager::Instance())
        {
            store->Purchase(id);
        }
        else
        {
            // With no store object the failure path is run by hand, so the record and the pending
            // mark just made are released again.
            IAPPurchaseFailed(id, FailureReason::PurchasingUnavailable);
        }
        return true;
    }
    // The price was checked above and nothing in between spends it, so payment comes first and the
    // grant follows in the same call.
    inventory->RemoveAmount(offer->currencyCost);
    OfferPurchased(*offer);
    return true;
}

// Grants an offer that has been paid for, whichever way, and settles its records. It does not
// check payment or earlier grants; TryBuyOffer and IAPPurchased do that.
void ShopManager::OfferPurchased(const OfferData& offer)
{
    std::shared_ptr<TimedOffer> timed = FindOngoingTimedOffer(offer.id);
    if (!timed)
    {
        // A timed offer can run out while the store's purchase is open. ClearFinishedTimedOffers
        // then takes it off the ongoing list, but the retained record still holds the rewards that
        // were rolled for it.
        auto retained = std::find_if(state->retainedTimedOffers.begin(), state->retainedTimedOffers.end(),
                                     [&](const auto& record) { return record->id == offer.id; });
        if (retained != state->retainedTimedOffers.end())
        {
            timed = *retained;
        }
    }
    std::vector<ItemStack> rewards;
    if (timed)
    {
        timed->bought = true;
        if (offer.type == OfferType::Special)
        {
            timed->finished = true;
            // Buying tier 2 stores 2, so the next pair offered is 2 and 3 if the group goes that
            // far. Buying tier 1 later does not lower it.
            SetSpecialOfferTier(offer.subType, offer.tier, false);
            ClearSpecialOfferIfFinished(offer.groupId);
        }
        else
        {
            RemoveOngoingTimedOffer(timed);
        }
        // The store has answered for this id. A currency offer keeps no retained record; a store-paid
        // one keeps its records (after a restart a copy of the running one) marked bought until the
        // store has been told that the purchase is complete: a purchase the store delivers again
        // finds them and is not granted twice.
        if (offer.isIAP)
        {
            for (const auto& record : state->retainedTimedOffers)
            {
                if (record->id == offer.id)
                {
                    record->bought = true;
                }
            }
        }
        else
        {
            std::erase_if(state->retainedTimedOffers,
                          [&](const auto& record) { return record->id == offer.id; });
        }
        QueueSave();
        // Rewards rolled when the offer started are the ones given. An empty list means none were
        // rolled, as in a record made just for the purchase, so the draw happens now.
        rewards = timed->rewards.empty() ? GetUnrandomizedRewards(offer) : timed->rewards;
    }
    else
    {
        rewards = GetUnrandomizedRewards(offer);
    }
    InventoryManager::Instance()->AddAmount(rewards);
    // Handlers run before the save below, so what they change in the save record is there when it
    // is written.
    EventOfferPurchased.Raise();
    if (offer.isIAP)
    {
        // Paid money: written now, whatever the tutorial phase, before the store hears that the
        // purchase is complete.
        if (auto* saves = SaveManager::Instance())
        {
            saves->ForceSave();
        }
    }
    else
    {
        QueueSave();
    }
}

void ShopManager::IAPPurchased(const std::string& id)
{
    // Cleared before any early return, so the id is free for a new purchase whatever happens next.
    // A delivery after a restart has no pending entry, and the erase then does nothing.
    std::erase(pendingPurchases, id);
    const OfferData* offer = GetOffer(id);
    if (offer == nullptr)
    {
        return;
    }
    // Delivered again after a restart that came between the grant and the store's confirmation.
    if (std::any_of(state->retainedTimedOffers.begin(), state->retainedTimedOffers.end(),
                    [&](const auto& record) { return record->id == id && record->bought; }))
    {
        return;
    }
    OfferPurchased(*offer);
}

void ShopManager::IAPPurchaseFailed(const std::string& id, FailureReason reason)
{
    // The store refusing a second purchase while one is pending says nothing of the one in flight.
    if (reason == FailureReason::ExistingPurchasePending)
    {
        return;
    }
    // The offer becomes buyable again: a timed offer that still runs stays in the ongoing list and
    // only its retained record goes. If it ended while the purchase was open, the retained record
    // was the last one in the save.
    std::erase(pendingPurchases, id);
    ClearRetainedTimeOffer(id);
}

// The last step of a store purchase: success grants and marks the record bought, and completion
// removes it. A record not marked bought stays, because its purchase has not been granted yet.
void ShopManager::PurchaseCompleted(const std::string& id)
{
    std::erase(pendingPurchases, id);
    if (std::erase_if(state->retainedTimedOffers,
                      [&](const auto& record) { return record->id == id && record->bought; }) > 0)
    {
        QueueSave();
    }
}

// Tells whether an offer sells only through a running TimedOffer. A Simple offer with
// durationHours 0 is always on sale; with 24 it sells only while it runs. Other types count as
// timed whatever their duration.
bool ShopManager::IsTimed(const OfferData& offer)
{
    return offer.type != OfferType::Simple || offer.durationHours > 0;
}

bool ShopManager::IsPurchasePending(const std::string& id) const
{
    return Contains(pendingPurchases, id);
}

// --- retained offers ---

void ShopManager::MarkTimedOfferRetained(const std::shared_ptr<TimedOffer>& offer)
{
    // Leaves the retained list with this object as the one record for its id.
    auto& retained = state->retainedTimedOffers;
    // Compares pointers, not ids. After a restart the retained copy and the running offer are
    // separate objects with the same id, and the running one then replaces the copy.
    if (std::find(retained.begin(), retained.end(), offer) != retained.end())
    {
        return;
    }
    // Also removes a record marked bought by an earlier purchase of the same offer. Left in place,
    // it would make IAPPurchased take the new purchase for a repeated delivery and grant nothing.
    std::erase_if(retained, [&](const auto& record) { return record->id == offer->id; });
    retained.push_back(offer);
    QueueSave();
}

void ShopManager::ClearRetainedTimeOffer(const std::string& id)
{
    std::erase_if(state->retainedTimedOffers, [&](const auto& record) { return record->id == id; });
    QueueSave();
}

// Removes this one object by pointer; another record with the same id stays, unlike in the
// overload that takes an id.
void ShopManager::ClearRetainedTimeOffer(const std::shared_ptr<TimedOffer>& offer)
{
    std::erase(state->retainedTimedOffers, offer);
    QueueSave();
}

// --- rewards ---

std::vector<ShopManager::ItemStack> ShopManager::GetUnrandomizedRewards(const OfferData& offer)
{
    return GetUnrandomizedRewards(offer.staticRewards, offer.randomRewards);
}

std::vector<ShopManager::ItemStack>
ShopManager::GetUnrandomizedRewards(const std::vector<ItemStack>& staticRewards,
                                    const std::vector<RandomReward>& randomRewards)
{
    // Despite the name this rolls: one draw from each random reward, leaving out draws that give
    // nothing, followed by the fixed rewards. Each call rolls anew, so rewards that are shown to
    // the player have to be stored, not asked for a second time.
    std::vector<ItemStack> rewards;
    rewards.reserve(staticRewards.size() + randomRewards.size());
    for (const auto& random : randomRewards)
    {
        if (std::optional<ItemStack> drawn = random.GetRandom())
        {
            rewards.push_back(*drawn);
        }
    }
    rewards.insert(rewards.end(), staticRewards.begin(), staticRewards.end());
    return rewards;
}

// --- timed offers ---

void ShopManager::StartTimedOffer(const std::string& id,
                                  std::optional<std::vector<ItemStack>> rewardsOverride)
{
    // Adds a running offer without looking for one with the same id, so a caller that must not
    // have two tests first. An offer with no duration is not started.
    const OfferData* offer = GetOffer(id);
    if (offer == nullptr || offer->durationHours <= 0)
    {
        return;
    }
    auto timed = std::make_shared<TimedOffer>();
    timed->id = id;
    timed->data = offer;
    timed->endTime = SerializableDateTime(TimeManager::Now().AddHours(offer->durationHours));
    // Rolled now and stored, so what the player sees is what a purchase gives. An override that is
    // present but empty is stored as it is, and the draw then happens at purchase.
    timed->rewards = rewardsOverride ? std::move(*rewardsOverride) : GetUnrandomizedRewards(*offer);
    state->ongoingTimedOffers.push_back(timed);
    StartTimerForTimedOffer(*timed);
    QueueSave();
}

// Replaces any timer the offer has, which makes it the call to use after endTime was moved.
void ShopManager::StartTimerForTimedOffer(TimedOffer& offer)
{
    RemoveTimerForTimedOffer(offer);
    // Fires one millisecond after the end because ClearFinishedTimedOffers removes only offers
    // whose end lies before now. An offer ending at 12:00:00.000 gets a timer for 12:00:00.001; at
    // the exact end the comparison would still be false and the offer would stay.
    offer.timer = TimeManager::Instance()->CreateTimer("offer_" + offer.id, TimeManager::Now(),
                                                       EndOf(offer).AddMilliseconds(1));
    // The handler clears every offer that has ended, so it need not know which one its timer
    // belonged to.
    offer.timerSubscription = offer.timer->OnEndEvent.Subscribe(
        [this, token = std::weak_ptr<int>(timerToken)]
        {
            if (token.lock())
            {
                ClearFinishedTimedOffers();
            }
        });
}

// When an offer runs out this is reached from inside the timer's own end event, so the handler is
// removed while that event is being raised.
void ShopManager::RemoveTimerForTimedOffer(TimedOffer& offer)
{
    if (offer.timer)
    {
        offer.timer->OnEndEvent.Unsubscribe(offer.timerSubscription);
        offer.timer.reset();
        offer.timerSubscription = 0;
    }
}

// Ended offers are collected first, because removing one erases from the list being walked. No
// save is queued: an ended offer read back from an older save is dropped again by Link.
void ShopManager::ClearFinishedTimedOffers()
{
    const Utility::DateTime now = TimeManager::Now();
    std::vector<std::shared_ptr<TimedOffer>> ended;
    for (const auto& offer : state->ongoingTimedOffers)
    {
        if (EndOf(*offer) < now)
        {
            ended.push_back(offer);
        }
    }
    for (const auto& offer : ended)
    {
        RemoveOngoingTimedOffer(offer);
    }
}

// The argument must not be a reference to an element of the ongoing list: the erase would change
// it, and it is used again afterwards. Callers pass their own shared pointer. The finished flag
// tells anyone else holding the record, such as the retained list, that it is over.
void ShopManager::RemoveOngoingTimedOffer(const std::shared_ptr<TimedOffer>& offer)
{
    offer->finished = true;
    std::erase(state->ongoingTimedOffers, offer);
    RemoveTimerForTimedOffer(*offer);
}

// Finds finished special offers too; a caller that wants one still for sale checks the flag.
std::shared_ptr<TimedOffer> ShopManager::FindOngoingTimedOffer(const std::string& id) const
{
    auto found = std::find_if(state->ongoingTimedOffers.begin(), state->ongoingTimedOffers.end(),
                              [&](const auto& offer) { return offer->id == id; });
    return found != state->ongoingTimedOffers.end() ? *found : nullptr;
}

// --- special offers ---

void ShopManager::SetSpecialOfferTier(OfferSubType subType, int32_t tier, bool force)
{
    // A subtype with nothing stored counts as tier 0. With 3 stored, tier 2 changes nothing unless
    // `force` is set, and tier 4 is taken.
    auto& tiers = state->specials.tierPerType;
    const int32_t stored = tiers.ContainsKey(subType) ? tiers.At(subType) : 0;
    if (force || tier > stored)
    {
        tiers.Set(subType, tier);
    }
}

// Takes the pair off the list when both are finished. After the first is bought the other is still
// open, so both stay and the shop can go on showing the pair; the second purchase removes both.
// With no offer of the group left, nothing happens.
void ShopManager::ClearSpecialOfferIfFinished(const std::string& groupId)
{
    std::vector<std::shared_ptr<TimedOffer>> group;
    for (const auto& offer : state->ongoingTimedOffers)
    {
        if (offer->data != nullptr && offer->data->type == OfferType::Special &&
            offer->data->groupId == groupId)
        {
            group.push_back(offer);
        }
    }
    if (std::all_of(group.begin(), group.end(), [](const auto& offer) { return offer->finished; }))
    {
        for (const auto& offer : group)
        {
            RemoveOngoingTimedOffer(offer);
        }
    }
}

// --- hot offers ---

void ShopManager::MarkTimedOfferPresented(const std::string& id)
{
    if (auto offer = FindOngoingTimedOffer(id))
    {
        offer->presentedToPlayer = true;
    }
    QueueSave();
}

bool ShopManager::IsHotOfferActive(OfferSubType subType) const
{
    // Does not look at the finished flag, unlike GetActiveHotOffers: any hot offer of the subtype
    // still in the list counts.
    return std::any_of(state->ongoingTimedOffers.begin(), state->ongoingTimedOffers.end(),
                       [subType](const auto& offer) {
                           return offer->data != nullptr && offer->data->type == OfferType::Hot &&
                                  offer->data->subType == subType;
                       });
}

std::shared_ptr<TimedOffer> ShopManager::GetActiveHotOffer(OfferSubType subType) const
{
    for (const auto& offer : GetActiveHotOffers())
    {
        if (offer->data->subType == subType)
        {
            return offer;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<TimedOffer>> ShopManager::GetActiveHotOffers() const
{
    std::vector<std::shared_ptr<TimedOffer>> running;
    for (const auto& offer : state->ongoingTimedOffers)
    {
        if (!offer->finished && offer->data != nullptr && offer->data->type == OfferType::Hot)
        {
            running.push_back(offer);
        }
    }
    return running;
}

// Lists every member of the roster whatever its level, so it serves to tell which reward ids are
// heroes or weapons. A manager that does not exist gives an empty list, and then no id matches.
std::vector<std::string> ShopManager::RosterIds(bool heroes) const
{
    std::vector<std::string> ids;
    if (heroes)
    {
        if (auto* roster = HeroManager::Instance())
        {
            for (const auto& hero : roster->heroes)
            {
                ids.push_back(hero.Id());
            }
        }
    }
    else if (auto* roster = WeaponManager::Instance())
    {
        for (const auto& weapon : roster->weapons)
        {
            ids.push_back(weapon.Id());
        }
    }
    return ids;
}

// Starts one random hot offer of the subtype, avoiding the hero or weapon featured last. It does
// not test whether one is running; callers ask IsHotOfferActive first.
void ShopManager::StartNewHotOffer(OfferSubType subType)
{
    const auto candidates = GetOffers([subType](const OfferData& offer)
                                      { return offer.type == OfferType::Hot && offer.subType == subType; });
    if (candidates.empty())
    {
        return;
    }
    const OfferData* offer = Utility::Extensions::GetRandom(candidates);
    const auto& banned = state->usedHotOfferRewards;
    std::vector<RandomReward> allowed;
    for (const auto& random : offer->randomRewards)
    {
        // Works on a copy, because removing used values from the content would shrink the offer
        // for good. With values A, B, C and A used, the draw is between B and C.
        RandomReward copy = random.Clone();
        std::erase_if(copy.possibleValues,
                      [&](const ItemStack& value) { return Contains(banned, value.id); });
        // Only a reward emptied by the ban stops the offer. One that had no values in the content
        // to begin with is kept and passes through to the draw.
        if (copy.possibleValues.empty() && !random.possibleValues.empty())
        {
            // Everything it could give is banned: nothing to draw, no offer.
            return;
        }
        allowed.push_back(std::move(copy));
    }
    std::vector<ItemStack> rewards = GetUnrandomizedRewards(offer->staticRewards, allowed);

    const std::vector<std::string> ids = RosterIds(subType == OfferSubType::Hero);
    // The first reward found in the roster counts as featured. Drawn rewards stand before the
    // fixed ones in the list, so a drawn hero wins over a fixed one.
    auto featured = std::find_if(rewards.begin(), rewards.end(),
                                 [&](const ItemStack& reward) { return Contains(ids, reward.id); });
    if (featured != rewards.end())
    {
        // Drops earlier ids of the same roster before adding the new one, so the ban covers just
        // the last hero and the last weapon. When hero B follows hero A, A may be drawn again, and
        // a banned weapon is left alone.
        std::erase_if(state->usedHotOfferRewards, [&](const std::string& id) { return Contains(ids, id); });
        state->usedHotOfferRewards.push_back(featured->id);
    }
    StartTimedOffer(offer->id, std::move(rewards));
}

void ShopManager::MarkReturnedFromBattle(bool victoryMain)
{
    // Tries at most one hot offer per battle, the hero one first. If neither runs, this return
    // tries the hero offer and the equipment offer waits for a later one.
    if (!IsHotOfferActive(OfferSubType::Hero))
    {
        StartNewHotOffer(OfferSubType::Hero);
    }
    else if (!IsHotOfferActive(OfferSubType::Equipment))
    {
        StartNewHotOffer(OfferSubType::Equipment);
    }
    std::string heroId;
    std::vector<std::string> weaponIds;
    if (auto* saves = SaveManager::Instance())
    {
        // The hero and weapons come from the arena loadout in the save. Without one both stay
        // empty and only the loss counter moves; empty weapon slots are skipped.
        if (const auto& loadout = saves->state().arenaState)
        {
            heroId = loadout->hero.value_or("");
            for (const auto& weapon : loadout->weapons)
            {
                if (weapon && !weapon->empty())
                {
                    weaponIds.push_back(*weapon);
                }
            }
        }
    }
    // The counters are updated before the triggers are tested, so the battle just fought can be
    // the one that starts an offer.
    UpdateSpecialOfferTriggerValues(heroId, weaponIds, victoryMain);
    StartTriggeredSpecialOffers();
}

void ShopManager::DebugClearTimedOffers()
{
    // An offer with an open store purchase survives in the retained list. A timer that still fires
    // only runs ClearFinishedTimedOffers, which no longer finds the offer.
    state->ongoingTimedOffers.clear();
}

// With 10 hours left and a factor of 0.5, the offer ends 5 hours from now; a factor of 0 ends it
// at once. Each timer is made anew, since the old one is set for the former end.
void ShopManager::DebugChangeTimedOfferTimes(float mult)
{
    const Utility::DateTime now = TimeManager::Now();
    for (const auto& offer : state->ongoingTimedOffers)
    {
        const int64_t remaining = (EndOf(*offer) - now).Ticks();
        const auto scaled = static_cast<int64_t>(std::llround(static_cast<double>(remaining) * mult));
        offer->endTime = SerializableDateTime(Utility::DateTime(now.Ticks() + scaled));
        StartTimerForTimedOffer(*offer);
    }
}

void ShopManager::DebugStartTimedOffer(const std::string& id)
{
    StartTimedOffer(id);
}

// --- special offers ---

void ShopManager::UpdateSpecialOfferTriggerValues(const std::string& heroId,
                                                  const std::vector<std::string>& weaponIds, bool success)
{
    auto& specials = state->specials;
    // Counts losses without a win between them: after two, a third gives 3 and a win gives 0.
    specials.lossesInRow = success ? 0 : specials.lossesInRow + 1;
    if (!heroId.empty())
    {
        specials.usedHeroes[heroId] += 1;
    }
    // A weapon listed twice is counted twice.
    for (const auto& id : weaponIds)
    {
        specials.usedWeapons[id] += 1;
    }
    QueueSave();
}

// Compares each counter with its threshold and clears it before trying to start an offer, so the
// count begins again even if no offer can start, for example because the group already runs. With
// a threshold of 3, the third loss sets the counter to 0 and makes one attempt; the next comes
// after three more.
void ShopManager::StartTriggeredSpecialOffers()
{
    auto& specials = state->specials;
    if (specials.lossesInRow >= specialOfferLossInRowTriggerMatchCount)
    {
        specials.lossesInRow = 0;
        StartSpecialOfferForFailures();
    }
    for (const auto& id : specials.usedHeroes.Keys())
    {
        if (specials.usedHeroes.At(id) >= specialOfferHeroTriggerMatchCount)
        {
            specials.usedHeroes.Set(id, 0);
            StartSpecialOfferForHeroUsage(id);
        }
    }
    for (const auto& id : specials.usedWeapons.Keys())
    {
        if (specials.usedWeapons.At(id) >= specialOfferWeaponTriggerMatchCount)
        {
            specials.usedWeapons.Set(id, 0);
            StartSpecialOfferForWeaponUsage(id);
        }
    }
}

void ShopManager::StageFirstDone(const std::string& stageId)
{
    // The stage filter applies to each offer, not to the group, so both tiers of the pair must
    // name the stage to be chosen.
    const auto pair = GetSpecialOfferSuboffers(
        OfferSubType::SpecialAll,
        [&](const OfferData& offer)
        {
            auto value = offer.extraStrVals.find(std::string(Content::ContentShop::TriggerValueKey));
            return value != offer.extraStrVals.end() && value->second == stageId;
        },
        false);
    if (pair.empty())
    {
        return;
    }
    StartPairWithRolledRewards(pair);
    // Also gives the counters a chance. A stage that has no pair returns above, and the counters
    // then wait for the next call.
    StartTriggeredSpecialOffers();
}

void ShopManager::MarkHeroUnlocked(const std::string& heroId)
{
    // Both offers of the pair must be able to give this hero. Rewards are rolled as usual, and
    // whichever hero comes up is then exchanged for the unlocked one.
    const auto pair = GetSpecialOfferSuboffers(
        OfferSubType::SpecialHero, [&](const OfferData& offer) { return OfferHasReward(offer, heroId); },
        false);
    StartSpecialOfferForUnlock(OfferSubType::SpecialHero, pair, heroId);
}

// Any group of this subtype will do, and the first in content order is taken, because the weapon
// in it is exchanged for the unlocked one.
void ShopManager::MarkWeaponUnlocked(const std::string& weaponId)
{
    const auto pair = GetSpecialOfferSuboffers(
        OfferSubType::SpecialNewEq, [](const OfferData&) { return true; }, false);
    StartSpecialOfferForUnlock(OfferSubType::SpecialNewEq, pair, weaponId);
}

// The hero must be among the possible rewards of both offers, but the draw is not steered towards
// it, so another reward may come up.
void ShopManager::StartSpecialOfferForHeroUsage(const std::string& id)
{
    StartPairWithRolledRewards(GetSpecialOfferSuboffers(
        OfferSubType::SpecialMix, [&](const OfferData& offer) { return OfferHasReward(offer, id); }, false));
}

// Which weapon reached the threshold does not matter, hence the unnamed parameter: the pair is
// chosen by subtype alone.
void ShopManager::StartSpecialOfferForWeaponUsage(const std::string&)
{
    StartPairWithRolledRewards(GetSpecialOfferSuboffers(
        OfferSubType::SpecialEq, [](const OfferData&) { return true; }, false));
}

// Starts the pair for repeated losses, with hero and weapon rewards exchanged for the player's
// strongest.
void ShopManager::StartSpecialOfferForFailures()
{
    const auto pair = GetSpecialOfferSuboffers(
        OfferSubType::SpecialFail, [](const OfferData&) { return true; }, false);
    if (pair.size() != 2)
    {
        return;
    }
    // One owner of the best level (0: not owned), picked uniformly, for heroes and for weapons.
    auto pickBest = [](const auto& roster) -> std::string
    {
        // With levels 3, 5 and 5 the choice falls on one of the two at level 5. If all are at 0,
        // every member is a candidate.
        int best = 0;
        for (const auto& member : roster)
        {
            best = std::max(best, member.Level());
        }
        std::vector<std::string> atBest;
        for (const auto& member : roster)
        {
            if (member.Level() == best)
            {
                atBest.push_back(member.Id());
            }
        }
        return Utility::Extensions::GetRandom(atBest);
    };
    auto* heroRoster = HeroManager::Instance();
    auto* weaponRoster = WeaponManager::Instance();
    // Chosen once for the whole pair, so both offers feature the same hero and the same weapon.
    const std::string hero = heroRoster != nullptr ? pickBest(heroRoster->heroes) : std::string();
    const std::string weapon = weaponRoster != nullptr ? pickBest(weaponRoster->weapons) : std::string();
    const std::vector<std::string> heroIds = RosterIds(true);
    const std::vector<std::string> weaponIds = RosterIds(false);
    // An id in neither roster, such as a currency, yields nothing and keeps its reward. So does a
    // hero or weapon when no best one was found.
    StartPairWithChangedRewards(pair,
                                [&](const std::string& id) -> std::optional<std::string>
                                {
                                    if (!hero.empty() && Contains(heroIds, id))
                                    {
                                        return hero;
                                    }
                                    if (!weapon.empty() && Contains(weaponIds, id))
                                    {
                                        return weapon;
                                    }
                                    return std::nullopt;
                                });
}

void ShopManager::StartSpecialOfferForUnlock(OfferSubType subType,
                                             const std::vector<const OfferData*>& suboffers,
                                             const std::string& unlockId)
{
    // SpecialHero looks among the heroes, any other subtype among the weapons, so an unlocked hero
    // leaves the weapons in the same offer as they are.
    const std::vector<std::string> ids = RosterIds(subType == OfferSubType::SpecialHero);
    StartPairWithChangedRewards(suboffers,
                                [&](const std::string& id) -> std::optional<std::string>
                                {
                                    if (Contains(ids, id))
                                    {
                                        return unlockId;
                                    }
                                    return std::nullopt;
                                });
}

// Rolls each offer first and exchanges ids in the result, then hands over finished lists so that
// StartTimedOffer does not roll again. The offers must share a group, since the id is read from
// the first.
void ShopManager::StartPairWithChangedRewards(const std::vector<const OfferData*>& suboffers,
                                              const RewardChange& change)
{
    if (suboffers.empty())
    {
        return;
    }
    std::vector<std::pair<const OfferData*, std::vector<ItemStack>>> changed;
    for (const OfferData* offer : suboffers)
    {
        changed.emplace_back(offer, GetChangedRewards(GetUnrandomizedRewards(*offer), change));
    }
    StartSpecialOffer(suboffers[0]->groupId, changed);
}

void ShopManager::StartPairWithRolledRewards(const std::vector<const OfferData*>& suboffers)
{
    if (suboffers.empty())
    {
        return;
    }
    std::vector<std::pair<const OfferData*, std::vector<ItemStack>>> pair;
    for (const OfferData* offer : suboffers)
    {
        // An empty list tells StartSpecialOffer to leave the draw to StartTimedOffer, so nothing
        // is rolled for a group that is already running.
        pair.emplace_back(offer, std::vector<ItemStack>{});
    }
    StartSpecialOffer(suboffers[0]->groupId, pair);
}

std::vector<const ShopManager::OfferData*> ShopManager::GetSpecialOfferGroup(const OfferPredicate& predicate,
                                                                             bool random) const
{
    const auto candidates = GetOffers(predicate);
    if (candidates.empty())
    {
        return {};
    }
    // A random choice is made among offers, not groups, so a group with more matching offers is
    // more likely to be picked.
    const std::string groupId =
        (random ? Utility::Extensions::GetRandom(candidates) : candidates[0])->groupId;
    // Holds only the offers that passed the predicate; others with the same group id are left out.
    std::vector<const OfferData*> group;
    for (const OfferData* offer : candidates)
    {
        if (offer->groupId == groupId)
        {
            group.push_back(offer);
        }
    }
    return group;
}

std::vector<const ShopManager::OfferData*>
ShopManager::GetSpecialOfferSuboffers(OfferSubType subType, const OfferPredicate& predicate,
                                      bool random) const
{
    // Returns either nothing or exactly two offers of neighbouring tiers, the lower one first.
    const auto group = GetSpecialOfferGroup(
        [&](const OfferData& offer)
        { return offer.type == OfferType::Special && offer.subType == subType && predicate(offer); },
        random);
    if (group.size() < 2)
    {
        return {};
    }
    const auto& tiers = state->specials.tierPerType;
    // The lower tier follows the best one bought and starts at 1. The second-to-last entry caps it
    // so that a higher one remains, which counts on the group being in ascending tier order. With
    // tiers 1 to 4, nothing stored gives 1 and 2, a stored 2 gives 2 and 3, and a stored 4 gives 3
    // and 4.
    int32_t base = tiers.ContainsKey(subType) ? tiers.At(subType) : 1;
    base = std::max(base, 1);
    base = std::min(base, group[group.size() - 2]->tier);
    auto withTier = [&](int32_t tier) -> const OfferData*
    {
        auto found = std::find_if(group.begin(), group.end(),
                                  [tier](const OfferData* offer) { return offer->tier == tier; });
        return found != group.end() ? *found : nullptr;
    };
    const OfferData* low = withTier(base);
    const OfferData* high = withTier(base + 1);
    // A gap in the tiers gives no pair: with tiers 1 and 3 the lower one is found but tier 2 is
    // not.
    if (low == nullptr || high == nullptr)
    {
        return {};
    }
    return {low, high};
}

void ShopManager::StartSpecialOffer(
    const std::string& groupId,
    const std::vector<std::pair<const OfferData*, std::vector<ItemStack>>>& suboffers)
{
    if (suboffers.size() != 2)
    {
        return;
    }
    // A group counts as running as long as one of its offers is listed, bought or not, so a new
    // pair has to wait until the old one is gone.
    const bool running = std::any_of(state->ongoingTimedOffers.begin(), state->ongoingTimedOffers.end(),
                                     [&](const auto& offer)
                                     {
                                         return offer->data != nullptr &&
                                                offer->data->type == OfferType::Special &&
                                                offer->data->groupId == groupId;
                                     });
    if (running)
    {
        return;
    }
    // Started in the order given, lower tier first, which is also the order in which
    // GetActiveSpecialOffers lists them.
    for (const auto& [offer, rewards] : suboffers)
    {
        if (rewards.empty())
        {
            StartTimedOffer(offer->id);
        }
        else
        {
            StartTimedOffer(offer->id, rewards);
        }
    }
}

// Gathers the running special offers by group, in the order the groups first appear in the list. A
// bought one still counts, so its pair stays visible until the other is finished too.
std::vector<ShopManager::SpecialOfferInfo> ShopManager::GetActiveSpecialOffers() const
{
    std::vector<SpecialOfferInfo> groups;
    for (const auto& offer : state->ongoingTimedOffers)
    {
        if (offer->data == nullptr || offer->data->type != OfferType::Special)
        {
            continue;
        }
        auto group =
            std::find_if(groups.begin(), groups.end(),
                         [&](const SpecialOfferInfo& info) { return info.id == offer->data->groupId; });
        if (group == groups.end())
        {
            // Adding an element can move the vector, so the iterator is taken again. The number is
            // given before incomplete groups are dropped: if the first group has one offer and the
            // second two, the second is returned alone and keeps number 2.
            groups.push_back({offer->data->groupId, static_cast<int32_t>(groups.size()) + 1, {}});
            group = groups.end() - 1;
        }
        group->suboffers.push_back(offer);
    }
    std::erase_if(groups, [](const SpecialOfferInfo& info) { return info.suboffers.size() != 2; });
    return groups;
}

// True if the offer may give the reward: fixed rewards are certain, but one match among the
// possible values of a random reward is enough.
bool ShopManager::OfferHasReward(const OfferData& offer, const std::string& rewardId)
{
    auto has = [&](const ItemStack& stack) { return stack.id == rewardId; };
    return std::any_of(offer.staticRewards.begin(), offer.staticRewards.end(), has) ||
           std::any_of(
               offer.randomRewards.begin(), offer.randomRewards.end(),
               [&](const RandomReward& random)
               { return std::any_of(random.possibleValues.begin(), random.possibleValues.end(), has); });
}

// Exchanges ids only; the rest of each stack and the order stay. Two rewards exchanged for the
// same id remain two entries.
std::vector<ShopManager::ItemStack> ShopManager::GetChangedRewards(const std::vector<ItemStack>& rewards,
                                                                   const RewardChange& change)
{
    std::vector<ItemStack> changed;
    changed.reserve(rewards.size());
    for (const auto& reward : rewards)
    {
        if (std::optional<std::string> id = change(reward.id))
        {
            ItemStack replaced = reward;
            replaced.id = *id;
            changed.push_back(std::move(replaced));
        }
        else
        {
            changed.push_back(reward);
        }
    }
    return changed;
}

void ShopManager::DebugStartTwoSpecialOffers()
{
    StartSpecialOfferForFailures();
    const auto heroes = RosterIds(true);
    if (!heroes.empty())
    {
        StartSpecialOfferForHeroUsage(heroes[0]);
    }
}

void ShopManager::DebugStartWeaponOffer()
{
    // Runs the unlock path with a fixed weapon id; the offer starts as if that weapon had been
    // unlocked, but the weapon itself is not touched.
    MarkWeaponUnlocked("eq_1");
}

void ShopManager::DebugStartAnySpecialOffer()
{
    StartSpecialOfferForFailures();
}

// --- ad offer ---

ShopManager::AdOfferInfo ShopManager::GetAdOfferInfo() const
{
    // The current tier is an index that starts at 0 and equals the number of tiers once all are
    // watched, while the highest tier is the number the last one carries in the content. During
    // the cooldown the rewards are still those of the last tier given.
    AdOfferInfo info;
    info.currentTier = state->adOffer.tier;
    info.maxTier = adContent.tiers.empty() ? 0 : adContent.tiers.back().number;
    info.rewards = state->adOffer.rewards;
    const auto end = static_cast<Utility::DateTime>(state->adOffer.cooldownEnd);
    if (end > TimeManager::Now())
    {
        info.cooldownDate = end;
    }
    return info;
}

bool ShopManager::CanWatchAdOffer() const
{
    const auto& ads = InstalledAds();
    return static_cast<Utility::DateTime>(state->adOffer.cooldownEnd) < TimeManager::Now() && ads.canShow &&
           ads.canShow();
}

// The tier test matters beyond the cooldown: once the end has passed but the offer has not been
// reset, the tier still equals the count. With two tiers, 0 and 1 can be watched and 2 is refused.
void ShopManager::WatchAdOffer()
{
    if (static_cast<Utility::DateTime>(state->adOffer.cooldownEnd) > TimeManager::Now())
    {
        return;
    }
    const auto& ads = InstalledAds();
    if (state->adOffer.tier < static_cast<int32_t>(adContent.tiers.size()) && ads.tryShow)
    {
        // The reward may come after the shop closed, or after this manager was rebuilt: it goes to
        // the manager of its own record only.
        ads.tryShow("ad_offer",
                    [this, token = std::weak_ptr<int>(timerToken)]
                    {
                        if (token.lock())
                        {
                            AdOfferWatched();
                        }
                    });
    }
}

// Gives the rewards chosen earlier, so the player gets what was shown, and only then moves on,
// because choosing the next tier overwrites them. With three tiers, the first two ads lead to
// tiers 1 and 2 with new rewards, and the third sets tier 3 and starts the cooldown.
void ShopManager::AdOfferWatched()
{
    auto& ad = state->adOffer;
    InventoryManager::Instance()->AddAmount(ad.rewards);
    ad.tier += 1;
    if (ad.tier < static_cast<int32_t>(adContent.tiers.size()))
    {
        PickAdOfferRewards();
    }
    else
    {
        ad.cooldownActive = true;
        ad.cooldownEnd = SerializableDateTime(TimeManager::Now().AddHours(adContent.cooldownHours));
        if (!adTimer)
        {
            StartAdTimer();
        }
    }
    QueueSave();
    AdOfferChangedEvent.Raise();
}

void ShopManager::ResetAdOffer()
{
    auto& ad = state->adOffer;
    // Set before the rewards are picked, because PickAdOfferRewards reads the tier.
    ad.tier = 0;
    ad.cooldownActive = false;
    // One second in the past, so the strict comparison in CanWatchAdOffer holds at once.
    ad.cooldownEnd = SerializableDateTime(TimeManager::Now().AddSeconds(-1));
    PickAdOfferRewards();
    DropAdTimer();
    QueueSave();
    AdOfferChangedEvent.Raise();
}

void ShopManager::PickAdOfferRewards()
{
    auto& ad = state->adOffer;
    ad.rewards.clear();
    if (adContent.tiers.empty())
    {
        return;
    }
    const auto last = static_cast<int32_t>(adContent.tiers.size()) - 1;
    // The clamp keeps the index valid whatever tier the record holds: with three tiers, -1 reads
    // the first and 5 reads the last.
    const auto& tier = adContent.tiers[static_cast<size_t>(std::clamp(ad.tier, 0, last))];
    // Fixed rewards come first here and the draws follow, the reverse of GetUnrandomizedRewards.
    ad.rewards = tier.staticRewards;
    for (const auto& random : tier.randomRewards)
    {
        if (std::optional<ItemStack> drawn = random.GetRandom())
        {
            ad.rewards.push_back(*drawn);
        }
    }
}

// Arms the reset only for a cooldown that still runs, replacing any earlier timer. It fires at the
// exact end, with no extra millisecond, because ResetAdOffer does not compare the date.
void ShopManager::StartAdTimer()
{
    const auto end = static_cast<Utility::DateTime>(state->adOffer.cooldownEnd);
    if (!(end > TimeManager::Now()))
    {
        return;
    }
    DropAdTimer();
    adTimer = TimeManager::Instance()->CreateTimer("ad_offer", TimeManager::Now(), end);
    adTimerSubscription = adTimer->OnEndEvent.Subscribe(
        [this, token = std::weak_ptr<int>(timerToken)]
        {
            if (token.lock())
            {
                ResetAdOffer();
            }
        });
}

// Also called from inside the timer's own end event, by way of ResetAdOffer.
void ShopManager::DropAdTimer()
{
    if (adTimer)
    {
        adTimer->OnEndEvent.Unsubscribe(adTimerSubscription);
        adTimer.reset();
        adTimerSubscription = 0;
    }
}

// Shortens a running cooldown to ten seconds and does nothing when none is active. The new end is
// written before the timer is replaced, since StartAdTimer reads it from the state.
void ShopManager::DebugAlmostResetAdOffer()
{
    if (!state->adOffer.cooldownActive)
    {
        return;
    }
    state->adOffer.cooldownEnd = SerializableDateTime(TimeManager::Now().AddSeconds(10));
    if (auto* saves = SaveManager::Instance())
    {
        saves->ForceSave();
    }
    DropAdTimer();
    StartAdTimer();
    AdOfferChangedEvent.Raise();
}

// Works without a cooldown too: a player halfway through the tiers goes back to the first.
void ShopManager::DebugResetAdOffer()
{
    ResetAdOffer();
}

} // namespace State
