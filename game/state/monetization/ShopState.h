#pragma once

#include "engine/core/Event.h"
#include "game/content/tables/ContentShop.h"
#include "game/content/tables/ItemStack.h"
#include "game/foundation/RecordFields.h"
#include "game/foundation/SerializableDateTime.h"
#include "game/foundation/SerializableDictionary.h"

#include <memory>
#include <string>
#include <vector>

namespace State
{

class Timer;

// A content offer that runs for a fixed time with the rewards rolled when it started.
struct TimedOffer
{
    using SerializableDateTime = Utility::Serialization::DateTime::SerializableDateTime;

    // The content offer's id.
    std::string id;
    // Bought, expired or retired.
    bool finished = false;
    // The player bought it.
    bool bought = false;
    // When it ends.
    SerializableDateTime endTime;
    // The rewards rolled when it started.
    std::vector<Content::Common::ItemStack> rewards;
    // A popup has shown it to the player.
    bool presentedToPlayer = false;

    // Not saved: the content offer (null when the content lacks it), its end timer and the
    // subscription to that timer.
    const Content::ContentShop::OfferData* data = nullptr;
    std::shared_ptr<Timer> timer;
    Engine::SubscriptionId timerSubscription = 0;

    RC_RECORD(TimedOffer, id, finished, bought, endTime, rewards, presentedToPlayer)
};

// The shop's part of the save record.
struct ShopManagerState
{
    using SerializableDateTime = Utility::Serialization::DateTime::SerializableDateTime;
    template <class K, class V>
    using Dictionary = Utility::Serialization::Dictionary::SerializableDictionary<K, V>;

    // The watch-ad offer.
    struct AdOfferState
    {
        // The current tier; -1 until the offer is set up.
        int32_t tier = -1;
        // Whether the cool-down after the last tier runs.
        bool cooldownActive = false;
        // The end of the cool-down (the minimum date-time in a new record).
        SerializableDateTime cooldownEnd;
        // The rewards rolled for the current tier.
        std::vector<Content::Common::ItemStack> rewards;

        RC_RECORD(AdOfferState, tier, cooldownActive, cooldownEnd, rewards)
    };

    // The counters of the special offers.
    struct SpecialOfferState
    {
        // Always empty; kept in the saved shape.
        std::vector<std::string> queuedOffers;
        // Per special sub-type, the highest tier of a bought suboffer.
        Dictionary<Content::ContentShop::OfferSubType, int32_t> tierPerType;
        // Per hero id, battles fought with it since its last usage offer.
        Dictionary<std::string, int32_t> usedHeroes;
        // Per weapon id, battles fought with it since its last usage offer.
        Dictionary<std::string, int32_t> usedWeapons;
        // Battles ended without a main victory since the last victory or the last failure offer.
        int32_t lossesInRow = 0;

        RC_RECORD(SpecialOfferState, queuedOffers, tierPerType, usedHeroes, usedWeapons, lossesInRow)
    };

    // Timed offers that run, in the order they started. A retained offer is the same record in both
    // lists while it runs (after a restart, two records of equal content).
    std::vector<std::shared_ptr<TimedOffer>> ongoingTimedOffers;
    // Timed offers kept for a store purchase not yet answered; at most one per offer id.
    std::vector<std::shared_ptr<TimedOffer>> retainedTimedOffers;
    AdOfferState adOffer;
    // Item ids banned from the next hot offer's random rewards.
    std::vector<std::string> usedHotOfferRewards;
    SpecialOfferState specials;

    RC_RECORD(ShopManagerState, ongoingTimedOffers, retainedTimedOffers, adOffer, usedHotOfferRewards,
              specials)
};

} // namespace State
