/*
 * Keeps a claimed amount and a countdown on screen while the component is enabled. Enabling it
 * subscribes to the daily rewards event and refreshes at once; the event rewrites both labels,
 * while Update rechecks just the countdown. shownSeconds holds the last number written, so the
 * timer label changes when the whole second does.
 */
#include "game/presentation/screens/stages/DailyRewardDisplay.h"

#include "game/foundation/FormatHelper.h"
#include "game/state/core/TimeManager.h"
#include "game/state/stages/StageManager.h"

#include <algorithm>
#include <cmath>

namespace Presentation::Screens
{

void DailyRewardDisplay::Refresh()
{
    State::StageManager::DailyRewardStatus status;
    if (auto* stages = State::StageManager::Instance())
    {
        status = stages->GetDailyRewardStatus(itemId);
    }
    if (auto* label = amountLabel.Get())
    {
        label->SetLabelText("<sprite name=" + itemId + "> " + std::to_string(status.claimed) + " / " +
                            std::to_string(status.limit));
    }
    // Clamped seconds can't equal -1, so the timer text is written again even if the time hasn't
    // moved.
    shownSeconds = -1;
    RefreshTimer();
}

void DailyRewardDisplay::RefreshTimer()
{
    auto* stages = State::StageManager::Instance();
    auto* label = timerLabel.Get();
    if (stages == nullptr || label == nullptr)
    {
        return;
    }
    const double left = (stages->GetDailyResetDate() - State::TimeManager::Now()).TotalSeconds();
    // Rounds up, so 0.2 seconds left shows as 1, and a reset date already passed shows 0.
    const int seconds = std::max(0, static_cast<int>(std::ceil(left)));
    if (seconds != shownSeconds)
    {
        shownSeconds = seconds;
        label->SetLabelText("<sprite name=time> " + Utility::General::FormatHelper::FormatTimeFull(seconds));
    }
}

void DailyRewardDisplay::OnEnable()
{
    Engine::Ref<DailyRewardDisplay> self = this;
    subscription = State::StageManager::EventDailyRewardsChanged.Subscribe(
        [self]
        {
            if (auto* display = self.Get())
            {
                display->Refresh();
            }
        });
    Refresh();
}

void DailyRewardDisplay::OnDisable()
{
    State::StageManager::EventDailyRewardsChanged.Unsubscribe(subscription);
    subscription = 0;
}

void DailyRewardDisplay::Update()
{
    RefreshTimer();
}

} // namespace Presentation::Screens
