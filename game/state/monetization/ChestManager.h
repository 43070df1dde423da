#pragma once

#include "engine/core/Event.h"
#include "game/content/tables/ContentChests.h"
#include "game/content/tables/ItemStack.h"
#include "game/foundation/DateTime.h"
#include "game/state/core/MonoManager.h"
#include "game/state/core/Timer.h"
#include "game/state/monetization/ChestState.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace State
{

struct SaveState;

// Sells and opens chests. A normal chest with a cooldown is free once per cooldown and costs its
// price while the cooldown runs; the hot chests are one chest per tier, rolled at random, each
// buyable once, rolled again when their time runs out or when the player pays for a new roll.
// No operation queues a save: the next save another operation queues writes the changes.
class ChestManager : public MonoManager<ChestManager>
{
public:
    using ItemStack = Content::Common::ItemStack;
    using ChestData = Content::ContentChests::ChestData;
    using State = ChestManagerState;
    using StateCooldown = ChestManagerState::StateCooldown;
    using HotChestState = ChestManagerState::HotChestState;

    // The hot set as the shop shows it.
    struct HotChestInfo
    {
        // The content record of each chest of the set, in order (null when the content lacks it).
        std::vector<const ChestData*> chests;
        std::vector<bool> buyStatus;
        ItemStack resetCost;
        std::optional<Utility::DateTime> resetDate;
    };

    // The chest state inside the save record.
    State* state = nullptr;
    // The chest content in content order.
    std::vector<ChestData> chests;

    // Raised when a chest was opened, a cooldown ended or the hot set changed.
    static Engine::Event<> ChestsChangedEvent;

    ~ChestManager() override;

    // Takes the save record's chest state and the content; drops the cooldowns that have ended.
    void Init() override;
    // Makes the hot set current, then arms the normal-chest timer.
    void Link() override;
    // Builds from the given record, content, hot set duration (hours) and paid-roll cost (Init, tests).
    void Build(SaveState& save, std::vector<ChestData> content, int32_t hotChestDuration,
               ItemStack hotChestResetCost);

    // Pays for a chest and opens it; false (and nothing paid) when the chest is unknown, the price
    // cannot be paid, or a hot chest is not in the set or already bought.
    bool TryBuyChest(const std::string& id, std::vector<ItemStack>& rewards);
    // Opens a chest without paying: its rewards are added to the inventory and returned.
    std::vector<ItemStack> OpenChest(const std::string& id);
    // The end of a chest's running cooldown, or none.
    std::optional<Utility::DateTime> GetChestCooldown(const std::string& id) const;
    // Whether a rewarded ad may buy the chest (known, ad-buyable and not cooling down).
    bool IsChestBuyableWithAd(const std::string& id) const;
    // The content record of a chest, or null.
    const ChestData* GetChestData(const std::string& id) const;
    // The normal chests in content order.
    std::vector<const ChestData*> GetNormalChests() const;

    // The hot set, its bought flags, its reset cost and its end.
    HotChestInfo GetHotChestInfo() const;
    // The end of the hot set, or none.
    std::optional<Utility::DateTime> GetHotChestResetTime() const;
    // What a paid roll of the hot set costs.
    ItemStack GetHotChestResetCost() const;
    // Rolls a new hot set; with the cost, only when the inventory can pay it.
    void ResetHotChests(bool withCost);

    // Scales every remaining cooldown and the hot set's remaining time by `mult`.
    void DebugChangeTimedChestsTimes(float mult);
    // Ends every cooldown.
    void DebugResetCooldowns();
    // Opens a chest without paying.
    void DebugOpenChest(const std::string& id);

private:
    StateCooldown* FindCooldown(const std::string& id);
    void DropEndedCooldowns();
    // Asks the save service for a delayed save.
    void QueueSave();
    void ChooseNewHotChests();
    void MakeHotChestsCurrent();
    void ArmHotChestTimer();
    void ArmNormalChestTimer();
    void ChestCooldownEnded();
    void DropTimer(std::shared_ptr<Timer>& timer, Engine::SubscriptionId& subscription);

    int32_t hotChestDurationHours = 0;
    ItemStack resetCost;
    std::shared_ptr<Timer> hotChestTimer;
    std::shared_ptr<Timer> normalChestTimer;
    Engine::SubscriptionId hotSubscription = 0;
    Engine::SubscriptionId normalSubscription = 0;
};

} // namespace State
