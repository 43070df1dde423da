/*
 * Drives the stage manager through unlocking, victories, daily orb limits and debug operations,
 * checking the save record as well as the calls that leave the manager. The fixture sets up three
 * stages and installs recording hooks before a test calls Start, which builds the managers on that
 * content. Battle and sound calls land in one shared list, so tests compare their order too. Tests
 * about dates set the fixture's clock by hand and then run frames to let the manager notice.
 */
#include "game/state/stages/StageManager.h"

#include "game/foundation/PlatformLog.h"
#include "game/state/StateFixture.h"
#include "game/state/StateTestContent.h"
#include "game/foundation/PlatformLog.h"
#include "game/state/stages/StageHooks.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using StateTest::MakeStage;
using Utility::DateTime;

// Records the stage manager's calls into battle, windows and sound.
class RecordingHooks : public State::StageHooks
{
public:
    // The list belongs to the fixture and is held by reference, so it has to outlive these hooks.
    explicit RecordingHooks(std::vector<std::string>& calls) : calls(calls) {}
    std::optional<std::string> AttemptArena(const State::Stage& stage) override
    {
        calls.push_back("arena " + stage.Id());
        // A returned text is the reason a battle cannot start, while nullopt lets it go ahead.
        // Failing for s3 alone makes both outcomes reachable in one test.
        return stage.Id() == "s3" ? std::optional<std::string>("broken") : std::nullopt;
    }
    void BattleRefused(const State::Stage& stage) override { calls.push_back("refused " + stage.Id()); }
    void OpenBattle() override { calls.push_back("battle"); }
    void PlaySound(std::string_view soundId, float delay) override
    {
        // Only whether the delay is positive is recorded, so tests don't depend on its length: a
        // delay of 0 gives "menu_reward", a longer one "menu_reward later".
        calls.push_back(std::string(soundId) + (delay > 0 ? " later" : ""));
    }
    std::vector<std::string>& calls;
};

class StageManagerTest : public StateTest::StateFixture
{
protected:
    StageManagerTest()
    {
        // The side rewards differ on purpose: orbs have a daily limit, soft has none, and s3 has
        // no side reward at all. The list must be filled before Start.
        content.stages = {
            MakeStage("s1", {"soft", 100}, Content::Common::ItemStack{"orbs", 10}),
            MakeStage("s2", {"knight", 5}, Content::Common::ItemStack{"soft", 40}),
            MakeStage("s3", {"hard", 1}),
        };
        previous = State::StageHooks::Set(std::make_unique<RecordingHooks>(calls));
    }
    // A destructor's body runs before the members are destroyed, so the recording hooks are
    // swapped out while the list they refer to still exists.
    ~StageManagerTest() override { State::StageHooks::Set(std::move(previous)); }

    State::Stage& stage(int i) { return stages().stages[static_cast<size_t>(i)]; }
    int Orbs() { return currency().Orbs()->Amount(); }

    std::vector<std::string> calls;
    std::unique_ptr<State::StageHooks> previous;
};

TEST_F(StageManagerTest, ABattleThatCannotStartIsLoggedAndToldWithoutOpening)
{
    Start();
    // The broken stage is open: its earlier stages are won.
    stage(0).Saved().done = true;
    stage(1).Saved().done = true;
    std::vector<std::string> lines;
    // The sink takes lines of every log type, so an unexpected extra line fails the comparison
    // below. It writes to a local vector and must be put back before the test returns.
    auto previousSink = Utility::Logs::PlatformLog::SetSink(
        [&](Utility::Logs::LogType, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(stages().AttemptStage(stage(2)));
    // s1 is already won at this point, and a won stage can be fought again.
    EXPECT_TRUE(stages().AttemptStage(stage(0)));
    Utility::Logs::PlatformLog::SetSink(std::move(previousSink));
    EXPECT_EQ(calls, (std::vector<std::string>{"arena s3", "refused s3", "arena s1", "battle"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"[StageManager] Stage s3 cannot start: broken"}));
}

TEST_F(StageManagerTest, StagesUnlockInOrder)
{
    Start();
    ASSERT_EQ(stages().stages.size(), 3u);
    EXPECT_TRUE(stage(0).Unlocked());
    EXPECT_FALSE(stage(1).Unlocked());

    // A locked stage is refused and says so; nothing reaches the battle.
    std::vector<std::string> warnings;
    auto sink = Utility::Logs::PlatformLog::SetSink(
        [&](Utility::Logs::LogType type, std::string_view line)
        {
            if (type == Utility::Logs::LogType::Warning)
            {
                warnings.emplace_back(line);
            }
        });
    EXPECT_FALSE(stages().AttemptStage(stage(1)));
    Utility::Logs::PlatformLog::SetSink(std::move(sink));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(warnings, (std::vector<std::string>{"Stage s2 is locked: its previous stage is not won yet"}));

    EXPECT_TRUE(stages().AttemptStage(stage(0)));
    EXPECT_EQ(calls, (std::vector<std::string>{"arena s1", "battle"}));
    stages().CompleteStage(stage(0), false);
    EXPECT_TRUE(stage(1).Unlocked());
    EXPECT_FALSE(stage(2).Unlocked());
    // Every stage of the content has a saved entry, although only s1 has been won.
    ASSERT_EQ(save.stageState->stages.size(), 3u);
    EXPECT_TRUE(save.stageState->stages[0].done);
    // This date marks a side reward that has not been claimed yet.
    EXPECT_EQ(save.stageState->stages[1].lastClaim.Value(), DateTime(1970, 1, 1));
}

TEST_F(StageManagerTest, FirstVictoryGrantsTheMainRewardOnce)
{
    Start();
    std::vector<std::string> events;
    auto changed = State::StageManager::EventStagesChanged.Subscribe([&] { events.push_back("changed"); });
    auto first = State::StageManager::EventFirstDone.Subscribe([&](const std::string& id)
                                                               { events.push_back("first " + id); });

    // CompleteStage does not ask whether the stage is unlocked: s1 is not won here, yet the
    // victory on s2 counts and pays.
    stages().CompleteStage(stage(1), false);
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "first s2"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"menu_reward"}));
    EXPECT_TRUE(SaveQueued());

    events.clear();
    calls.clear();
    // Passing true claims the side reward as well. The knights stay at 5 because the main reward
    // belongs to the first victory, and the repeat raises no first-done event.
    stages().CompleteStage(stage(1), true);
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 5);
    EXPECT_EQ(currency().Soft()->Amount(), StartingSoft + 40); // soft side rewards are not limited
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"menu_reward later"}));
    // The claim is stored as a day, with the time of day cut off.
    EXPECT_EQ(save.stageState->stages[1].lastClaim.Value(), now.Date());
    EXPECT_TRUE(SaveQueued());

    // The events are static and the handlers refer to a local vector, so a handler left subscribed
    // would write to a dead object in a later test.
    State::StageManager::EventStagesChanged.Unsubscribe(changed);
    State::StageManager::EventFirstDone.Unsubscribe(first);
}

TEST_F(StageManagerTest, OrbSideRewardsStopAtTheDailyLimit)
{
    Start();
    stages().DebugSetDailyRewardClaimed("orbs", 45);
    // The second argument applies the daily limit. With 45 of 50 claimed, 5 of the stack's 10 orbs
    // are left; without the limit the answer is the full 10.
    auto limited = stages().GetSideReward(stage(0), true);
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->amount, 5);
    EXPECT_EQ(stages().GetSideReward(stage(0), false)->amount, 10);

    stages().CompleteStage(stage(0), true);
    EXPECT_EQ(Orbs(), 5);
    EXPECT_EQ(save.stageState->dailyOrbs.claimedCount, 50);
    // The limit is used up (45 + 5 = 50), so this victory adds no orbs and leaves the counter
    // alone.
    stages().CompleteStage(stage(0), true);
    EXPECT_EQ(Orbs(), 5);
    EXPECT_EQ(save.stageState->dailyOrbs.claimedCount, 50);
    // The content's stack is never reduced.
    EXPECT_EQ(content.stages[0].rewardSide->amount, 10);
    EXPECT_EQ(stage(0).RewardSide()->amount, 10);

    auto status = stages().GetDailyRewardStatus("orbs");
    EXPECT_TRUE(status.limited);
    EXPECT_EQ(status.claimed, 50);
    EXPECT_EQ(status.limit, 50);
    EXPECT_FALSE(stages().GetDailyRewardStatus("soft").limited);
    // An item without a daily limit reports -1, which keeps it apart from a limited item with 0
    // claimed.
    EXPECT_EQ(stages().GetDailyRewardStatus("soft").claimed, -1);
    EXPECT_FALSE(stages().GetSideReward(stage(2), true));
}

TEST_F(StageManagerTest, DailyCounterResetsAtLocalMidnight)
{
    now = DateTime(2026, 12, 18, 23, 59, 58);
    Start();
    EXPECT_EQ(stages().GetDailyResetDate(), DateTime(2026, 12, 19));
    stages().CompleteStage(stage(0), true);
    EXPECT_EQ(save.stageState->dailyOrbs.claimedCount, 10);

    int resets = 0;
    auto id = State::StageManager::EventDailyRewardsChanged.Subscribe([&] { ++resets; });
    Frames(3);
    EXPECT_EQ(resets, 0);
    // The reset is due at midnight itself, not only after it.
    now = DateTime(2026, 12, 19, 0, 0, 0);
    Frames();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(save.stageState->dailyOrbs.claimedCount, 0);
    EXPECT_EQ(stages().GetDailyResetDate(), DateTime(2026, 12, 20));

    // The timer re-armed itself for the next midnight.
    now = DateTime(2026, 12, 20, 0, 0, 1);
    Frames();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(stages().GetDailyResetDate(), DateTime(2026, 12, 21));
    State::StageManager::EventDailyRewardsChanged.Unsubscribe(id);
}

TEST_F(StageManagerTest, MissedResetHappensAtLinkEvenAfterASkippedDay)
{
    save.stageState = std::make_shared<State::StageState>();
    save.stageState->dailyOrbs.claimedCount = 50;
    // The due date lies two days back. The next one is counted from the current day, giving the
    // 19th; adding one day to the old date would give the 17th, already past.
    save.stageState->dailyOrbs.resetDate = State::SerializableDateTime(DateTime(2026, 12, 16));
    now = DateTime(2026, 12, 18, 0, 30, 0); // the game stayed closed for more than a day
    EXPECT_TRUE(Start());

    EXPECT_EQ(save.stageState->dailyOrbs.claimedCount, 0);
    EXPECT_EQ(stages().GetDailyResetDate(), DateTime(2026, 12, 19));

    // A reset date still ahead keeps the counter and queues nothing.
    save.stageState->dailyOrbs.claimedCount = 30;
    // Start returns whether a save was queued. The reset above had to be written, this second run
    // changes nothing.
    EXPECT_FALSE(Start());
    EXPECT_EQ(save.stageState->dailyOrbs.claimedCount, 30);
}

TEST_F(StageManagerTest, DebugOperations)
{
    Start();
    // Unlocking works by marking the earlier stages as won; the stage itself stays unwon.
    stages().DebugUnlockStage(stage(2));
    EXPECT_TRUE(stage(0).Done());
    EXPECT_TRUE(stage(1).Done());
    EXPECT_FALSE(stage(2).Done());
    EXPECT_TRUE(stage(2).Unlocked());

    // Claims a side reward first, so that the two resets below have a claim date and a count of 10
    // orbs to clear.
    stages().CompleteStage(stage(0), true);
    stages().DebugResetStage(stage(1));
    EXPECT_TRUE(stage(0).Done());
    EXPECT_FALSE(stage(1).Done());
    stages().DebugResetSideReward(stage(0));
    EXPECT_EQ(save.stageState->stages[0].lastClaim.Value(), DateTime(1970, 1, 1));

    stages().DebugResetDailyRewards();
    EXPECT_EQ(save.stageState->dailyOrbs.claimedCount, 0);
}

} // namespace

TEST_F(StageManagerTest, DailyQueriesBeforeTheBuildAnswerNothingClaimed)
{
    // Screens are built before the managers' Init and already ask for the daily status.
    auto& node = runtime->CreateScene("early").AddRoot("EarlyStages");
    auto& early = node.AddComponent<State::StageManager>();
    auto status = early.GetDailyRewardStatus("orbs");
    EXPECT_TRUE(status.limited);
    EXPECT_EQ(status.claimed, 0);
    // MinValue is the answer while no reset date has been set. Whether an item is limited depends
    // on its id and is known even now.
    EXPECT_EQ(early.GetDailyResetDate(), Utility::DateTime::MinValue());
    EXPECT_FALSE(early.GetDailyRewardStatus("soft").limited);
}
