/*
 * Shows one item's daily claims and the time to the next reset, reading StageManager when enabled
 * and again on each EventDailyRewardsChanged until disabled.
 */
#include "game/presentation/screens/stages/DailyRewardDisplay.h"

#include "game/state/stages/StageManager.h"

namespace Presentation::Screens
{

void DailyRewardDisplay::Refresh()
{
    State::StageManager::DailyRewardStatus status;
    auto* stages = State::StageManager::Instance();
    if (stages != nullptr)
    {
        status = stages->GetDailyRewardStatus(itemId);
    }
    if (auto* label = amountLabel.Get())
    {
        label->SetLabelText("<sprite name=" + itemId + "> " + std::to_string(status.claimed) + " / " +
                            std::to_string(status.limit));
    }
    // Without a manager the label shows the default status and the countdown keeps its last time.
    if (auto* countdown = timer.Get(); countdown != nullptr && stages != nullptr)
    {
        countdown->SetTime(stages->GetDailyResetDate());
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
    // Changes made while disabled didn't reach this display, so it reads the state afresh on
    // enabling.
    Refresh();
}

void DailyRewardDisplay::OnDisable()
{
    State::StageManager::EventDailyRewardsChanged.Unsubscribe(subscription);
    subscription = 0;
}

} // namespace Presentation::Screens
