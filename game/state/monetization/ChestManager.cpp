/*
 * Sells and opens chests, runs their cooldowns and redraws the set of hot chests when its time is
 * up. Build binds the saved record and the content without arming a timer; Link then redraws or
 * resumes the hot chests and arms the timers, so it has to follow Build. A purchase goes from
 * TryBuyChest, which checks and pays, to OpenChest, which grants the rewards and starts the
 * cooldown. The end dates in the record are what counts: the two timers are derived from them and
 * armed again when a cooldown starts or ends, or the hot set is redrawn.
 */
#include "game/state/monetization/ChestManager.h"

#include "game/content/tables/ContentConstants.h"
#include "game/foundation/RandomExtensions.h"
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

constexpr const char* HotResetId = "hot";
constexpr const char* HotTimerName = "hot_chests";
constexpr const char* NormalTimerName = "normal_chest";

Utility::DateTime EndOf(const ChestManagerState::StateCooldown& cooldown)
{
    return static_cast<Utility::DateTime>(cooldown.endDate);
}

} // namespace

Engine::Event<> ChestManager::ChestsChangedEvent;

// The timer handlers capture `this` and a timer cannot be cancelled, so both are unsubscribed
// before the object goes away.
ChestManager::~ChestManager()
{
    DropTimer(hotChestTimer, hotSubscription);
    DropTimer(normalChestTimer, normalSubscription);
}

void ChestManager::Init()
{
    // A missing table gives an empty chest list, a missing constants table a duration of 0 hours
    // and a default cost.
    const auto* table = Content::ContentChests::Instance();
    const auto* constants = Content::ContentConstants::Instance();
    Build(SaveManager::Instance()->state(), table != nullptr ? table->data : std::vector<ChestData>{},
          constants != nullptr ? constants->data.hotChestDuration : 0,
          constants != nullptr ? constants->data.hotChestResetCost : ItemStack{});
}

void ChestManager::Build(SaveState& save, std::vector<ChestData> content, int32_t hotChestDuration,
                         ItemStack hotChestResetCost)
{
    hotChestDurationHours = hotChestDuration;
    resetCost = std::move(hotChestResetCost);
    if (!save.chestState)
    {
        save.chestState = std::make_shared<ChestManagerState>();
    }
    state = save.chestState.get();
    chests = std::move(content);
    // Timers of an earlier Build would act on the replaced record, so they go before the cooldowns
    // are cleaned up.
    DropTimer(hotChestTimer, hotSubscription);
    DropTimer(normalChestTimer, normalSubscription);
    DropEndedCooldowns();
}

void ChestManager::Link()
{
    MakeHotChestsCurrent();
    ArmNormalChestTimer();
}

// --- buying and opening ---

bool ChestManager::TryBuyChest(const std::string& id, std::vector<ItemStack>& rewards)
{
    // Cleared first, so a refused purchase leaves no rewards from an earlier call.
    rewards.clear();
    const ChestData* chest = GetChestData(id);
    if (chest == nullptr)
    {
        return false;
    }
    // A copy, so that setting the amount to 0 below leaves the content row alone. A chest with a
    // cooldown is free while none is running: with a price of 100 and 4 hours, the first opening
    // costs 0 and another within those 4 hours costs 100.
    std::optional<ItemStack> price = chest->cost;
    if (price && chest->cooldownHours > 0 && !GetChestCooldown(id))
    {
        price->amount = 0;
    }
    auto* inventory = InventoryManager::Instance();
    if (price && !inventory->CanAfford(*price))
    {
        return false;
    }
    // A hot chest must be in the current set and not yet bought. This is tested before the
    // payment, so a refusal costs nothing.
    if (chest->type == Content::ContentChests::ChestType::Hot)
    {
        auto found = std::find_if(state->activeHotChests.begin(), state->activeHotChests.end(),
                                  [&](const HotChestState& hot) { return hot.id == id; });
        if (found == state->activeHotChests.end() || found->bought)
        {
            return false;
        }
    }
    if (price)
    {
        inventory->RemoveAmount(*price);
    }
    // Opening comes after the price is settled, because it starts the cooldown that the price
    // depends on.
    rewards = OpenChest(id);
    return true;
}

std::vector<ChestManager::ItemStack> ChestManager::OpenChest(const std::string& id)
{
    const ChestData* chest = GetChestData(id);
    if (chest == nullptr)
    {
        return {};
    }
    std::vector<ItemStack> rewards = chest->staticRewards;
    for (const auto& random : chest->randomRewards)
    {
        // A draw may yield nothing; it then adds no stack.
        if (std::optional<ItemStack> drawn = random.GetRandom())
        {
            rewards.push_back(*drawn);
        }
    }
    InventoryManager::Instance()->AddAmount(rewards);

    // A running cooldown is not extended: a 4-hour chest opened at 10:00 and paid for again at
    // 12:00 is still free at 14:00.
    if (chest->cooldownHours > 0 && !GetChestCooldown(id))
    {
        const Utility::DateTime end = TimeManager::Now().AddHours(chest->cooldownHours);
        // The search also finds an entry that has ended but was not dropped yet; reusing it keeps
        // one entry per id.
        if (StateCooldown* existing = FindCooldown(id))
        {
            existing->endDate = SerializableDateTime(end);
        }
        else
        {
            state->chestCooldowns.push_back({id, SerializableDateTime(end)});
        }
        ArmNormalChestTimer();
    }
    if (chest->type == Content::ContentChests::ChestType::Hot)
    {
        for (auto& hot : state->activeHotChests)
        {
            if (hot.id == id)
            {
                hot.bought = true;
            }
        }
    }
    // Raised once the record is fully updated, so handlers that query the manager see the new
    // cooldown and bought flag.
    ChestsChangedEvent.Raise();
    // The rewards, the price paid and the cooldown are kept like every other change of the record.
    QueueSave();
    return rewards;
}

// --- queries ---

std::optional<Utility::DateTime> ChestManager::GetChestCooldown(const std::string& id) const
{
    for (const auto& cooldown : state->chestCooldowns)
    {
        // An entry that ends exactly now no longer counts as running, even while it is still in
        // the list.
        if (cooldown.id == id && EndOf(cooldown) > TimeManager::Now())
        {
            return EndOf(cooldown);
        }
    }
    return std::nullopt;
}

bool ChestManager::IsChestBuyableWithAd(const std::string& id) const
{
    const ChestData* chest = GetChestData(id);
    return chest != nullptr && chest->canBuyWithAd && !GetChestCooldown(id);
}

// The pointer leads into `chests` and is valid only until the next Build replaces that list.
const ChestManager::ChestData* ChestManager::GetChestData(const std::string& id) const
{
    auto found =
        std::find_if(chests.begin(), chests.end(), [&](const ChestData& chest) { return chest.id == id; });
    return found != chests.end() ? &*found : nullptr;
}

std::vector<const ChestManager::ChestData*> ChestManager::GetNormalChests() const
{
    std::vector<const ChestData*> normal;
    for (const auto& chest : chests)
    {
        if (chest.type == Content::ContentChests::ChestType::Normal)
        {
            normal.push_back(&chest);
        }
    }
    return normal;
}

ChestManager::HotChestInfo ChestManager::GetHotChestInfo() const
{
    HotChestInfo info;
    for (const auto& hot : state->activeHotChests)
    {
        // Both lists get one entry per hot chest, so an index means the same chest in each; the
        // pointer is null for an id the content does not have.
        info.chests.push_back(GetChestData(hot.id));
        info.buyStatus.push_back(hot.bought);
    }
    info.resetCost = GetHotChestResetCost();
    info.resetDate = GetHotChestResetTime();
    return info;
}

std::optional<Utility::DateTime> ChestManager::GetHotChestResetTime() const
{
    if (!state->hotChestResetDate)
    {
        return std::nullopt;
    }
    return EndOf(*state->hotChestResetDate);
}

ChestManager::ItemStack ChestManager::GetHotChestResetCost() const
{
    return resetCost;
}

// --- hot chests ---

void ChestManager::ResetHotChests(bool withCost)
{
    if (withCost)
    {
        const ItemStack cost = GetHotChestResetCost();
        auto* inventory = InventoryManager::Instance();
        // When the cost cannot be paid, the current set and its reset date stay as they are.
        if (!inventory->CanAfford(cost))
        {
            return;
        }
        inventory->RemoveAmount(cost);
    }
    ChooseNewHotChests();
    QueueSave();
}

void ChestManager::QueueSave()
{
    if (auto* saves = SaveManager::Instance())
    {
        saves->EnqueueSave();
    }
}

void ChestManager::ChooseNewHotChests()
{
    // One group per tier, ordered by each tier's first occurrence in the content.
    std::vector<std::pair<int32_t, std::vector<std::string>>> tiers;
    // Hot chests with tiers 2, 1, 2 form two groups, tier 2 first, and so give two active chests.
    for (const auto& chest : chests)
    {
        if (chest.type != Content::ContentChests::ChestType::Hot)
        {
            continue;
        }
        auto group =
            std::find_if(tiers.begin(), tiers.end(), [&](const auto& t) { return t.first == chest.tier; });
        if (group == tiers.end())
        {
            tiers.push_back({chest.tier, {}});
            // push_back may move the groups, so the iterator is taken again.
            group = std::prev(tiers.end());
        }
        group->second.push_back(chest.id);
    }
    state->activeHotChests.clear();
    for (const auto& [tier, ids] : tiers)
    {
        state->activeHotChests.push_back({Utility::Extensions::GetRandom(ids), false});
    }
    // The new period counts from now, not from the old reset date, so an early reset also starts a
    // full duration.
    state->hotChestResetDate =
        StateCooldown{HotResetId, SerializableDateTime(TimeManager::Now().AddHours(hotChestDurationHours))};
    ArmHotChestTimer();
    ChestsChangedEvent.Raise();
}

void ChestManager::MakeHotChestsCurrent()
{
    std::optional<Utility::DateTime> end = GetHotChestResetTime();
    if (!end || TimeManager::Now() > *end)
    {
        ChooseNewHotChests();
        return;
    }
    // One saved id that the content lacks is enough to redraw the whole set, which also restarts
    // the period.
    const bool allKnown =
        std::all_of(state->activeHotChests.begin(), state->activeHotChests.end(),
                    [this](const HotChestState& hot) { return GetChestData(hot.id) != nullptr; });
    if (!allKnown)
    {
        ChooseNewHotChests();
    }
    else if (!hotChestTimer)
    {
        ArmHotChestTimer();
    }
}

void ChestManager::ArmHotChestTimer()
{
    // Dropping the old timer first keeps at most one subscribed, so one reset date cannot cause
    // two redraws.
    DropTimer(hotChestTimer, hotSubscription);
    std::optional<Utility::DateTime> end = GetHotChestResetTime();
    if (!end)
    {
        return;
    }
    hotChestTimer =
        TimeManager::Instance()->CreateTimer(HotTimerName, TimeManager::Now(), end->AddSeconds(1));
    hotSubscription = hotChestTimer->OnEndEvent.Subscribe([this] { ChooseNewHotChests(); });
}

// --- normal chests ---

ChestManager::StateCooldown* ChestManager::FindCooldown(const std::string& id)
{
    auto found = std::find_if(state->chestCooldowns.begin(), state->chestCooldowns.end(),
                              [&](const StateCooldown& cooldown) { return cooldown.id == id; });
    return found != state->chestCooldowns.end() ? &*found : nullptr;
}

void ChestManager::DropEndedCooldowns()
{
    const Utility::DateTime now = TimeManager::Now();
    // Only ends strictly before now are removed.
    std::erase_if(state->chestCooldowns,
                  [now](const StateCooldown& cooldown) { return EndOf(cooldown) < now; });
}

void ChestManager::ArmNormalChestTimer()
{
    DropTimer(normalChestTimer, normalSubscription);
    std::optional<Utility::DateTime> earliest;
    for (const ChestData* chest : GetNormalChests())
    {
        if (chest->cooldownHours <= 0)
        {
            continue;
        }
        // Ended cooldowns return none here, so only future ends compete. With ends at 14:00 and
        // 12:00 the timer is set for 12:00:01, and its handler then arms the one for 14:00:01.
        if (std::optional<Utility::DateTime> end = GetChestCooldown(chest->id);
            end && (!earliest || *end < *earliest))
        {
            earliest = end;
        }
    }
    if (!earliest)
    {
        return;
    }
    // The extra second makes the end lie strictly in the past when the timer fires, as
    // DropEndedCooldowns requires to remove the entry.
    normalChestTimer =
        TimeManager::Instance()->CreateTimer(NormalTimerName, TimeManager::Now(), earliest->AddSeconds(1));
    normalSubscription = normalChestTimer->OnEndEvent.Subscribe([this] { ChestCooldownEnded(); });
}

void ChestManager::ChestCooldownEnded()
{
    DropEndedCooldowns();
    ChestsChangedEvent.Raise();
    ArmNormalChestTimer();
}

void ChestManager::DropTimer(std::shared_ptr<Timer>& timer, Engine::SubscriptionId& subscription)
{
    if (timer)
    {
        // The clock may still hold the timer and fire it later; without the handler that has no
        // effect here. The subscription id is only used while the timer is set.
        timer->OnEndEvent.Unsubscribe(subscription);
        timer.reset();
    }
}

// --- debug ---

void ChestManager::DebugChangeTimedChestsTimes(float mult)
{
    const Utility::DateTime now = TimeManager::Now();
    auto scale = [&](StateCooldown& cooldown)
    {
        // Scales the time left, not the whole duration: with 4 hours left, 0.5 leaves 2 hours and
        // 0 ends the cooldown now.
        const Utility::TimeSpan left = EndOf(cooldown) - now;
        cooldown.endDate = SerializableDateTime(now + Utility::TimeSpan::FromHours(left.TotalHours() * mult));
    };
    for (auto& cooldown : state->chestCooldowns)
    {
        scale(cooldown);
    }
    if (state->hotChestResetDate)
    {
        scale(*state->hotChestResetDate);
    }
    // The armed timers still carry the old ends, so both are made again from the scaled dates.
    ArmNormalChestTimer();
    ArmHotChestTimer();
    ChestsChangedEvent.Raise();
}

void ChestManager::DebugResetCooldowns()
{
    // Leaves the hot chests' reset date alone, as it is kept outside this list.
    state->chestCooldowns.clear();
    ChestsChangedEvent.Raise();
}

void ChestManager::DebugOpenChest(const std::string& id)
{
    // Skips the price and the hot chest checks; the returned list can be dropped because the
    // rewards are already in the inventory.
    OpenChest(id);
}

} // namespace State
