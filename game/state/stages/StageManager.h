#pragma once

#include "engine/core/Event.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ItemStack.h"
#include "game/state/core/MonoManager.h"
#include "game/state/core/Timer.h"
#include "game/state/stages/Stage.h"
#include "game/state/stages/StageState.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace State
{

struct SaveState;

// The stages in content order, their rewards and the daily limit on orbs granted as side rewards,
// which resets at local midnight.
class StageManager : public MonoManager<StageManager>
{
public:
    using ItemStack = Content::Common::ItemStack;

    // Whether an item's side rewards are limited per day, how much was claimed and the limit.
    struct DailyRewardStatus
    {
        bool limited = false;
        int claimed = -1;
        int limit = -1;
    };

    // The stage progress inside the save record.
    StageState* state = nullptr;
    // One stage per content stage, in content order.
    std::vector<Stage> stages;

    // Raised after a stage was completed or changed by a debug operation.
    static Engine::Event<> EventStagesChanged;
    // Raised with the stage id after a stage's first victory.
    static Engine::Event<const std::string&> EventFirstDone;
    // Raised when the daily counter changed or was reset.
    static Engine::Event<> EventDailyRewardsChanged;

    ~StageManager() override;

    // Builds the stages from the save record and the stage content.
    void Init() override;
    // Resets the daily counter when its reset time has passed, else arms the reset timer.
    void Link() override;

    // Builds from the given record, content and daily orb limit (Init, tests).
    void Build(SaveState& save, const std::vector<Content::ContentStages::ParsedStage>& content,
               int orbDailyLimit);
    // The stage of an id, or none.
    Stage* Find(const std::string& id);

    // Hands the stage to the battle rules and opens the battle screen; a locked stage is refused
    // (logged, nothing changes), and a battle that cannot start is logged and told to the player;
    // both answer false.
    bool AttemptStage(const Stage& stage);
    // Grants a won stage's rewards: the main reward on the first victory, the side reward when the
    // side objective was met; queues a save and announces the change.
    void CompleteStage(const Stage& stage, bool sideVictory);
    // The side reward, or none; with limits, reduced by the daily limit (a new stack).
    std::optional<ItemStack> GetSideReward(const Stage& stage, bool withLimits) const;
    // For "orbs": limited, the count claimed since the reset and the limit; else not limited.
    DailyRewardStatus GetDailyRewardStatus(const std::string& id) const;
    // The next daily reset.
    Utility::DateTime GetDailyResetDate() const;

    // Sets the claimed count of a limited item; queues no save.
    void DebugSetDailyRewardClaimed(const std::string& id, int amount);
    // Resets the daily counter now.
    void DebugResetDailyRewards();
    // Marks that stage and every later one not won, with no side claim.
    void DebugResetStage(const Stage& stage);
    // Marks every stage before it won.
    void DebugUnlockStage(const Stage& stage);
    // Forgets the stage's last side claim.
    void DebugResetSideReward(const Stage& stage);

private:
    void ClaimSideReward(const Stage& stage);
    void ResetDailyRewards();
    void ArmDailyTimer();
    void DropDailyTimer();

    int orbDailyLimit = 0;
    std::shared_ptr<Timer> dailyTimer;
    Engine::SubscriptionId dailySubscription = 0;
};

} // namespace State
