/*
 * Runs the shop's timed offers and purchases on the shop state inside the save record. Build must
 * come first, since it adopts or creates that state and ties the saved running offers to their
 * content; Link then retires what has ended and arms the timers. A currency purchase goes straight
 * to OfferPurchased, while a store purchase reaches it later through the success event, with the
 * timed offer parked in the retained list so that its rolled rewards outlive its end. Expiry,
 * purchases and group clean-up take offers off the running list through RemoveOngoingTimedOffer.
 */
#include "game/state/monetization/ShopManager.h"

#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"
#include "game/state/core/TimeManager.h"
#include "game/state/inventory/InventoryManager.h"

#include <algorithm>

namespace State
{

namespace
{

using SerializableDateTime = Utility::Serialization::DateTime::SerializableDateTime;

Utility::DateTime EndOf(const TimedOffer& offer)
{
    return static_cast<Utility::DateTime>(offer.endTime);
}

} // namespace

Engine::Event<> ShopManager::AdOfferChangedEvent;
Engine::Event<> ShopManager::EventOfferPurchased;

// The save record may go before the manager, so neither the destructor nor a new build touches the
// offers of the previous record: their timers' handlers go inert with the old token instead.
ShopManager::~ShopManager()
{
    // The store events are static and their handlers capture this, so a subscription left behind
    // would call into a destroyed manager.
    Unsubscribe();
}

void ShopManager::Init()
{
    const auto* shop = Content::ContentShop::Instance();
    // Without shop content the offer list is empty, so each lookup yields null and
    // ResolveRunningOffers drops the saved running offers.
    Build(SaveManager::Instance()->state(), shop != nullptr ? shop->offers : std::vector<OfferData>{});
}

void ShopManager::Build(SaveState& save, std::vector<OfferData> content)
{
    // The manager holds the only lasting strong reference to the token, so replacing it expires
    // the weak pointers held by handlers of an earlier build.
    timerToken = std::make_shared<int>(0);
    if (!save.shopState)
    {
        save.shopState = std::make_shared<ShopManagerState>();
    }
    // The record keeps ownership; this raw pointer holds only while save.shopState keeps the same
    // object.
    state = save.shopState.get();
    // The offers must be in place before the next step, because TimedOffer::data points into this
    // vector. Changing the vector later without resolving again would leave those pointers
    // dangling.
    offers = std::move(content);
    ResolveRunningOffers();
    specialOfferHeroTriggerMatchCount = TriggerThreshold(OfferSubType::SpecialMix);
    specialOfferWeaponTriggerMatchCount = TriggerThreshold(OfferSubType::SpecialEq);
    specialOfferLossInRowTriggerMatchCount = TriggerThreshold(OfferSubType::SpecialFail);
    Subscribe();
}

void ShopManager::ResolveRunningOffers()
{
    // A saved list may hold null entries (a "null" in the text); they carry nothing and are dropped.
    std::erase(state->retainedTimedOffers, nullptr);
    std::erase(state->ongoingTimedOffers, nullptr);
    // Only the running list is resolved. A retained record needs no data, since OfferPurchased
    // matches it by id and receives the content row as its argument.
    for (auto& offer : state->ongoingTimedOffers)
    {
        offer->data = GetOffer(offer->id);
    }
    std::erase_if(state->ongoingTimedOffers, [](const auto& offer) { return offer->data == nullptr; });
}

// The first content offer of the sub-type decides. No such offer gives 0, one without the trigger
// key gives 9999, and one that carries 7 gives 7.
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

void ShopManager::Subscribe()
{
    // Dropping earlier subscriptions first keeps a repeated Build from handling one purchase twice
    // and granting its rewards twice.
    Unsubscribe();
    succeededSubscription = External::IAP::IAPManager::PurchaseSucceededEvent.Subscribe(
        [this](std::string id) { IAPPurchased(id); });
    failedSubscription = External::IAP::IAPManager::PurchaseFailedEvent.Subscribe(
        [this](std::string id, FailureReason reason) { IAPPurchaseFailed(id, reason); });
}

void ShopManager::Unsubscribe()
{
    External::IAP::IAPManager::PurchaseSucceededEvent.Unsubscribe(succeededSubscription);
    External::IAP::IAPManager::PurchaseFailedEvent.Unsubscribe(failedSubscription);
    succeededSubscription = 0;
    failedSubscription = 0;
}

void ShopManager::Link()
{
    ClearFinishedTimedOffers();
    for (const auto& offer : state->ongoingTimedOffers)
    {
        StartTimerForTimedOffer(*offer);
    }
}

void ShopManager::QueueSave()
{
    // Without a save manager nothing is queued, and the change stays in the record in memory.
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

const ShopManager::OfferData* ShopManager::GetOffer(const OfferPredicate& predicate) const
{
    auto found = std::find_if(offers.begin(), offers.end(), predicate);
    // The pointer aims into the offers vector and is valid until the next Build replaces that
    // vector.
    return found != offers.end() ? &*found : nullptr;
}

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
    const OfferData* offer = GetOffer(id);
    if (offer == nullptr)
    {
        return false;
    }
    auto* inventory = InventoryManager::Instance();
    // The checks come before any change, so a refusal leaves the state untouched. Store offers
    // skip this one because they are not paid from the inventory.
    if (!offer->isIAP && !inventory->CanAfford(offer->currencyCost))
    {
        return false;
    }
    std::shared_ptr<TimedOffer> timed = FindOngoingTimedOffer(id);
    // A bought special offer stays in the running list as finished until its whole group is done;
    // this check stops it from being bought again meanwhile.
    if (timed && timed->finished)
    {
        return false;
    }
    if (offer->isIAP)
    {
        if (timed)
        {
            // Retained before the store is asked, since a failure can arrive during the Purchase
            // call and must find the record to release. It also lets an offer that ends while the
            // store is still deciding pay out its original roll.
            MarkTimedOfferRetained(timed);
        }
        // A store that never started answers inside this call.
        if (auto* store = External::IAP::IAPManager::Instance())
        {
            store->Purchase(id);
        }
        else
        {
            // The failure is reported directly, which releases the record retained just above.
            IAPPurchaseFailed(id, FailureReason::PurchasingUnavailable);
        }
        return true;
    }
    inventory->RemoveAmount(offer->currencyCost);
    OfferPurchased(*offer);
    return true;
}

void ShopManager::OfferPurchased(const OfferData& offer)
{
    // The running record is preferred; the retained one covers an offer that ended before the
    // store answered. Either holds the rewards rolled at the start, so the player gets that roll
    // and not a new one.
    std::shared_ptr<TimedOffer> timed = FindOngoingTimedOffer(offer.id);
    if (!timed)
    {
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
            // A special offer is only marked finished here, because others of its group may still
            // be open. With three of a group running, the first two purchases remove nothing and
            // the third takes all three off the list.
            timed->finished = true;
            SetSpecialOfferTier(offer.subType, offer.tier, false);
            ClearSpecialOfferIfFinished(offer.groupId);
        }
        else
        {
            // This also works for a retained offer that has already left the running list: the
            // erase finds nothing and no timer is attached.
            RemoveOngoingTimedOffer(timed);
        }
        // The store has answered for this id: no record of it stays retained (after a restart the
        // retained record is a copy of the running one).
        std::erase_if(state->retainedTimedOffers, [&](const auto& record) { return record->id == offer.id; });
        QueueSave();
        // The local shared pointer keeps the record alive after the lists let go of it. An empty
        // stored roll is replaced by a fresh one.
        rewards = timed->rewards.empty() ? GetUnrandomizedRewards(offer) : timed->rewards;
    }
    else
    {
        rewards = GetUnrandomizedRewards(offer);
    }
    InventoryManager::Instance()->AddAmount(rewards);
    EventOfferPurchased.Raise();
    // The earlier call runs only for timed offers and before the grant; this one covers the added
    // rewards in either case.
    QueueSave();
}

void ShopManager::IAPPurchased(const std::string& id)
{
    if (const OfferData* offer = GetOffer(id))
    {
        OfferPurchased(*offer);
    }
}

void ShopManager::IAPPurchaseFailed(const std::string& id, FailureReason)
{
    // The reason makes no difference: the record is released, and an offer that is still running
    // can be bought again.
    ClearRetainedTimeOffer(id);
}

// --- retained offers ---

void ShopManager::MarkTimedOfferRetained(const std::shared_ptr<TimedOffer>& offer)
{
    auto& retained = state->retainedTimedOffers;
    // The same record needs no second entry. A different record of that id, such as the copy
    // loaded after a restart, is replaced below, which keeps one record per id.
    if (std::find(retained.begin(), retained.end(), offer) != retained.end())
    {
        return;
    }
    std::erase_if(retained, [&](const auto& record) { return record->id == offer->id; });
    retained.push_back(offer);
    QueueSave();
}

void ShopManager::ClearRetainedTimeOffer(const std::string& id)
{
    std::erase_if(state->retainedTimedOffers, [&](const auto& record) { return record->id == id; });
    QueueSave();
}

void ShopManager::ClearRetainedTimeOffer(const std::shared_ptr<TimedOffer>& offer)
{
    // This compares pointers, not ids, so a separate record with equal content stays.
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
    std::vector<ItemStack> rewards;
    rewards.reserve(staticRewards.size() + randomRewards.size());
    for (const auto& random : randomRewards)
    {
        // A draw that yields nothing adds no entry. With two random rewards, one of them drawing
        // nothing, and one static reward, three slots are reserved and two stacks returned.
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
    const OfferData* offer = GetOffer(id);
    if (offer == nullptr || offer->durationHours <= 0)
    {
        return;
    }
    auto timed = std::make_shared<TimedOffer>();
    timed->id = id;
    timed->data = offer;
    timed->endTime = SerializableDateTime(TimeManager::Now().AddHours(offer->durationHours));
    // An override that is present but empty is stored as it is; OfferPurchased then rolls at
    // purchase, because it treats an empty list as no roll.
    timed->rewards = rewardsOverride ? std::move(*rewardsOverride) : GetUnrandomizedRewards(*offer);
    state->ongoingTimedOffers.push_back(timed);
    StartTimerForTimedOffer(*timed);
    QueueSave();
}

void ShopManager::StartTimerForTimedOffer(TimedOffer& offer)
{
    RemoveTimerForTimedOffer(offer);
    // The timer ends one millisecond late because ClearFinishedTimedOffers retires an offer only
    // when its end lies strictly before now. For an end at 12:00:00.000 it ends at 12:00:00.001,
    // when that comparison holds.
    offer.timer = TimeManager::Instance()->CreateTimer("offer_" + offer.id, TimeManager::Now(),
                                                       EndOf(offer).AddMilliseconds(1));
    offer.timerSubscription = offer.timer->OnEndEvent.Subscribe(
        [this, token = std::weak_ptr<int>(timerToken)]
        {
            // The lock fails once the manager or its current build is gone, before this is used.
            // The handler sweeps the whole running list, so offers that end together go in one
            // pass.
            if (token.lock())
            {
                ClearFinishedTimedOffers();
            }
        });
}

void ShopManager::RemoveTimerForTimedOffer(TimedOffer& offer)
{
    if (offer.timer)
    {
        // Unsubscribing needs the timer, so it comes before the reset. On expiry this runs inside
        // the timer's own end event.
        offer.timer->OnEndEvent.Unsubscribe(offer.timerSubscription);
        offer.timer.reset();
        offer.timerSubscription = 0;
    }
}

void ShopManager::ClearFinishedTimedOffers()
{
    const Utility::DateTime now = TimeManager::Now();
    // Ended offers are collected first and removed in a second loop, because
    // RemoveOngoingTimedOffer erases from the list being walked here.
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

void ShopManager::RemoveOngoingTimedOffer(const std::shared_ptr<TimedOffer>& offer)
{
    offer->finished = true;
    // Callers pass a shared pointer of their own, not a reference to the list's element: the erase
    // would overwrite or destroy that element before the timer is detached below.
    std::erase(state->ongoingTimedOffers, offer);
    RemoveTimerForTimedOffer(*offer);
}

std::shared_ptr<TimedOffer> ShopManager::FindOngoingTimedOffer(const std::string& id) const
{
    auto found = std::find_if(state->ongoingTimedOffers.begin(), state->ongoingTimedOffers.end(),
                              [&](const auto& offer) { return offer->id == id; });
    return found != state->ongoingTimedOffers.end() ? *found : nullptr;
}

// --- special offers ---

void ShopManager::SetSpecialOfferTier(OfferSubType subType, int32_t tier, bool force)
{
    auto& tiers = state->specials.tierPerType;
    // A sub-type with no entry counts as tier 0, so tier 0 is stored only when forced. With 2
    // stored, tier 3 replaces it and tier 1 changes nothing.
    const int32_t stored = tiers.ContainsKey(subType) ? tiers.At(subType) : 0;
    if (force || tier > stored)
    {
        tiers.Set(subType, tier);
    }
}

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
    // Members that expired have already left the list and do not hold the group open. An empty
    // group passes the test too, and the loop then does nothing. The removal is possible because
    // group holds its own pointers.
    if (std::all_of(group.begin(), group.end(), [](const auto& offer) { return offer->finished; }))
    {
        for (const auto& offer : group)
        {
            RemoveOngoingTimedOffer(offer);
        }
    }
}

} // namespace State
