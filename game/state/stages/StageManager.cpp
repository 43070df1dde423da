/*
 * Joins the content's stages with their saved progress, pays out victories and keeps the daily orb
 * count. Build has to run before Link and before anything that writes progress, because it points
 * the manager at the save record and fills the stage list. AttemptStage sends a battle out through
 * the hooks, while CompleteStage pays for a victory, queues a save and raises the events. Side
 * rewards draw on the saved orb count, which a timer clears at each reset before the next timer is
 * armed.
 */
#include "game/state/stages/StageManager.h"

#include "game/content/tables/ContentConstants.h"
#include "game/foundation/PlatformLog.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"
#include "game/state/core/TimeManager.h"
#include "game/state/currency/AmountMath.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/stages/StageHooks.h"

#include <algorithm>
#include <cstdint>

namespace State
{

namespace
{

constexpr const char* LimitedItem = "orbs";
constexpr const char* RewardSound = "menu_reward";

Utility::DateTime UnixEpoch()
{
    return Utility::DateTime(1970, 1, 1);
}

// The time of day is cut off, so adding one day to this value gives the coming midnight.
Utility::DateTime Today()
{
    return TimeManager::Now().Date();
}

} // namespace

Engine::Event<> StageManager::EventStagesChanged;
Engine::Event<const std::string&> StageManager::EventFirstDone;
Engine::Event<> StageManager::EventDailyRewardsChanged;

StageManager::~StageManager()
{
    // The timer's handler captures this manager, so its subscription must end before the manager
    // is gone.
    DropDailyTimer();
}

void StageManager::Init()
{
    const auto* table = Content::ContentStages::Instance();
    const auto* constants = Content::ContentConstants::Instance();
    static const std::vector<Content::ContentStages::ParsedStage> noStages;
    // The stages keep pointers to the rows passed here, so the table's own vector is handed over
    // and has to outlive them.
    Build(SaveManager::Instance()->state(), table ? table->data : noStages,
          constants ? constants->data.orbDailyLimit : 0);
}

void StageManager::Build(SaveState& save, const std::vector<Content::ContentStages::ParsedStage>& content,
                         int dailyLimit)
{
    if (!save.stageState)
    {
        save.stageState = std::make_shared<StageState>();
    }
    // A raw pointer into the shared record: it stays valid only while the save record keeps this
    // stage state.
    state = save.stageState.get();
    orbDailyLimit = dailyLimit;
    DropDailyTimer();
    stages.clear();

    // Positions are kept instead of pointers, because appending a new entry below may move the
    // saved entries in memory. With saved entries b, a and content a, b, c the positions are 1, 0,
    // 2, and c is appended.
    std::vector<size_t> entries;
    entries.reserve(content.size());
    for (const auto& row : content)
    {
        auto found = std::find_if(state->stages.begin(), state->stages.end(),
                                  [&](const StageState::Stage& entry) { return entry.id == row.id; });
        // For an unknown id this distance equals the current size, which is exactly where the new
        // entry lands. It must be taken before the append invalidates the iterator.
        entries.push_back(static_cast<size_t>(found - state->stages.begin()));
        if (found == state->stages.end())
        {
            StageState::Stage entry;
            entry.id = row.id;
            entry.lastClaim = SerializableDateTime(UnixEpoch());
            state->stages.push_back(std::move(entry));
        }
    }
    // Reserved up front: each stage points at the one before it.
    stages.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i)
    {
        const Stage* prev = stages.empty() ? nullptr : &stages.back();
        stages.emplace_back(content[i], *state, entries[i], prev);
    }
}

// A record without a reset date counts as long overdue and is reset at once. With a reset date of
// 2 May 00:00, a start on 1 May at 18:00 keeps the count and arms the timer; a start on 3 May
// clears it and moves the date to 4 May 00:00.
void StageManager::Link()
{
    Utility::DateTime resetDate = state->dailyOrbs.resetDate
                                      ? static_cast<Utility::DateTime>(*state->dailyOrbs.resetDate)
                                      : Utility::DateTime::MinValue();
    if (resetDate < TimeManager::Now())
    {
        ResetDailyRewards();
    }
    else
    {
        ArmDailyTimer();
    }
}

// The pointer refers into the stage list and is valid until the next Build.
Stage* StageManager::Find(const std::string& id)
{
    for (auto& stage : stages)
    {
        if (stage.Id() == id)
        {
            return &stage;
        }
    }
    return nullptr;
}

bool StageManager::AttemptStage(const Stage& stage)
{
    if (!stage.Unlocked())
    {
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Warning,
                                          "Stage " + stage.Id() +
                                              " is locked: its previous stage is not won yet");
        return false;
    }
    auto& hooks = StageHooks::Current();
    if (auto refused = hooks.AttemptArena(stage))
    {
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Error, "[StageManager] Stage " +
                                                                             stage.Id() +
                                                                             " cannot start: " + *refused);
        hooks.BattleRefused(stage);
        return false;
    }
    hooks.OpenBattle();
    return true;
}

void StageManager::CompleteStage(const Stage& stage, bool sideVictory)
{
    // Read before the flag is set below; a stage won again pays no main reward but can still pay
    // the side reward.
    bool firstVictory = !stage.Done();
    if (firstVictory)
    {
        InventoryManager::Instance()->AddAmount(stage.RewardMain());
        stage.Saved().done = true;
        StageHooks::Current().PlaySound(RewardSound, 0.0f);
    }
    if (sideVictory)
    {
        ClaimSideReward(stage);
    }
    SaveManager::Instance()->EnqueueSave();
    // Raised after all progress is written, so listeners read the new state; the first-victory
    // event follows the general one.
    EventStagesChanged.Raise();
    if (firstVictory)
    {
        EventFirstDone.Raise(stage.Id());
    }
}

std::optional<Content::Common::ItemStack> StageManager::GetSideReward(const Stage& stage,
                                                                      bool withLimits) const
{
    const auto& reward = stage.RewardSide();
    if (!reward)
    {
        return std::nullopt;
    }
    ItemStack granted(reward->id, reward->amount);
    if (withLimits)
    {
        auto status = GetDailyRewardStatus(granted.id);
        if (status.limited)
        {
            // With a limit of 10 and 7 claimed, a reward of 5 is cut to 3. A count above the limit
            // leaves 0, not a negative amount, and the caller then gets a stack of 0 instead of
            // none. The subtraction is done in 64 bits so that it cannot overflow.
            auto left = std::max<int64_t>(0, static_cast<int64_t>(status.limit) - status.claimed);
            granted.amount = static_cast<int>(std::min<int64_t>(granted.amount, left));
        }
    }
    return granted;
}

void StageManager::ClaimSideReward(const Stage& stage)
{
    auto granted = GetSideReward(stage, true);
    if (!granted)
    {
        return;
    }
    if (GetDailyRewardStatus(granted->id).limited)
    {
        // Only the reduced amount is counted, and it was worked out before this line changes the
        // count it depends on.
        state->dailyOrbs.claimedCount = AddSaturated(state->dailyOrbs.claimedCount, granted->amount);
        SaveManager::Instance()->EnqueueSave();
        EventDailyRewardsChanged.Raise();
    }
    InventoryManager::Instance()->AddAmount(*granted);
    // The delay keeps this sound apart from the main reward's, which a first victory plays without
    // delay.
    StageHooks::Current().PlaySound(RewardSound, 0.3f);
    stage.Saved().lastClaim = SerializableDateTime(Today());
}

StageManager::DailyRewardStatus StageManager::GetDailyRewardStatus(const std::string& id) const
{
    if (id == LimitedItem)
    {
        // Screens built before the manager's Init ask too: nothing is claimed yet then.
        return {true, state != nullptr ? state->dailyOrbs.claimedCount : 0, orbDailyLimit};
    }
    // The defaults mean not limited, with -1 for both the count and the limit.
    return {};
}

Utility::DateTime StageManager::GetDailyResetDate() const
{
    return state != nullptr && state->dailyOrbs.resetDate
               ? static_cast<Utility::DateTime>(*state->dailyOrbs.resetDate)
               : Utility::DateTime::MinValue();
}

void StageManager::ResetDailyRewards()
{
    state->dailyOrbs.claimedCount = 0;
    // The new date must be stored before the timer is armed, since arming reads it back as the
    // timer's end.
    state->dailyOrbs.resetDate = SerializableDateTime(Today().AddDays(1));
    ArmDailyTimer();
    SaveManager::Instance()->EnqueueSave();
    EventDailyRewardsChanged.Raise();
}

void StageManager::ArmDailyTimer()
{
    DropDailyTimer();
    dailyTimer = TimeManager::Instance()->CreateTimer("daily_reset", TimeManager::Now(), GetDailyResetDate());
    // The end of the timer runs the reset, which arms a timer for the following midnight, so the
    // cycle continues while the game stays open.
    dailySubscription = dailyTimer->OnEndEvent.Subscribe([this] { ResetDailyRewards(); });
}

void StageManager::DropDailyTimer()
{
    // Does nothing when no timer is armed, so arming, building and destruction can all call it
    // freely.
    if (dailyTimer)
    {
        dailyTimer->OnEndEvent.Unsubscribe(dailySubscription);
        dailySubscription = 0;
        dailyTimer.reset();
    }
}

void StageManager::DebugSetDailyRewardClaimed(const std::string& id, int amount)
{
    if (id == LimitedItem)
    {
        // The amount is stored unchecked; GetSideReward treats anything at or above the limit as
        // nothing left.
        state->dailyOrbs.claimedCount = amount;
    }
    EventDailyRewardsChanged.Raise();
}

void StageManager::DebugResetDailyRewards()
{
    ResetDailyRewards();
}

void StageManager::DebugResetStage(const Stage& stage)
{
    bool reached = false;
    for (auto& each : stages)
    {
        // Stages are matched by address, so the argument must be an element of the stage list; a
        // copy would match nothing and reset nothing.
        reached = reached || &each == &stage;
        if (reached)
        {
            each.Saved().done = false;
            each.Saved().lastClaim = SerializableDateTime(UnixEpoch());
        }
    }
    SaveManager::Instance()->EnqueueSave();
    EventStagesChanged.Raise();
}

void StageManager::DebugUnlockStage(const Stage& stage)
{
    // Also matched by address: a copy would never stop the loop, and every stage would be marked
    // won. The given stage keeps its own progress.
    for (auto& each : stages)
    {
        if (&each == &stage)
        {
            break;
        }
        each.Saved().done = true;
    }
    SaveManager::Instance()->EnqueueSave();
    EventStagesChanged.Raise();
}

void StageManager::DebugResetSideReward(const Stage& stage)
{
    stage.Saved().lastClaim = SerializableDateTime(UnixEpoch());
    SaveManager::Instance()->EnqueueSave();
    EventStagesChanged.Raise();
}

} // namespace State
