/*
 * Counts down to timerEnd, switching between a running and a stopped look. SetTime and OnEnable
 * pick the state, and entering the running one subscribes Tick to the shared every-second event.
 * Tick redraws the label until the end has passed, then clears timerEnd and stops. Disabling drops
 * the subscription but keeps timerEnd, so enabling again resumes or expires the countdown.
 */
#include "game/presentation/core/OfferTimer.h"

#include "game/foundation/FormatHelper.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/core/TimeManager.h"

namespace Presentation::Generic
{

int OfferTimer::RemainingSeconds() const
{
    if (!timerEnd)
    {
        return -1;
    }
    // The cast cuts toward zero: 0.9 s left and 0.9 s overdue both give 0.
    return static_cast<int>((*timerEnd - State::TimeManager::Now()).TotalSeconds());
}

void OfferTimer::SetTime(std::optional<Utility::DateTime> end)
{
    timerEnd = end;
    if (RemainingSeconds() > 0)
    {
        EnterRunning();
    }
    else
    {
        timerEnd.reset();
        EnterStopped();
    }
}

void OfferTimer::Stop()
{
    timerEnd.reset();
    EnterStopped();
}

std::string OfferTimer::TimeText(int32_t seconds)
{
    // One coarse unit, as the minimal format gives it, with the unit in the game's language.
    using QOV::Localization::LocalizationManager;
    // Division rounds down: 86399 s gives 23 hours, 90000 s gives 1 day.
    if (seconds >= 86400)
    {
        return LocalizationManager::GetText("time_days", {std::to_string(seconds / 86400)});
    }
    if (seconds >= 3600)
    {
        return LocalizationManager::GetText("time_hours", {std::to_string(seconds / 3600)});
    }
    return Utility::General::FormatHelper::FormatTimeMinimal(seconds);
}

void OfferTimer::RefreshTimeLabel()
{
    if (auto* text = label.Get())
    {
        text->RefreshParams({"<sprite name=time> " + TimeText(std::max(0, RemainingSeconds()))});
    }
}

void OfferTimer::EnterRunning()
{
    if (auto* group = runningGroup.Get())
    {
        group->SetActive(true);
    }
    RefreshTimeLabel();
    // On an inactive object the subscription waits for OnEnable. The flag stops a repeated SetTime
    // from subscribing twice and losing the first id.
    if (!isRefreshing && GetNode().ActiveInHierarchy())
    {
        Engine::Ref<OfferTimer> self = this;
        subscription = State::TimeManager::EverySecondEvent.Subscribe(
            [self]
            {
                if (auto* timer = self.Get())
                {
                    timer->Tick();
                }
            });
        isRefreshing = true;
    }
}

void OfferTimer::EnterStopped()
{
    if (auto* group = runningGroup.Get())
    {
        group->SetActive(false);
    }
    else if (auto* text = label.Get())
    {
        text->RefreshParams(
            {"<sprite name=time> " + QOV::Localization::LocalizationManager::GetText("time_expired")});
    }
    StopRefreshing();
}

void OfferTimer::StopRefreshing()
{
    if (isRefreshing)
    {
        State::TimeManager::EverySecondEvent.Unsubscribe(subscription);
        subscription = 0;
        isRefreshing = false;
    }
}

void OfferTimer::Tick()
{
    // Zero still runs here, so expiry comes a full second past the end, while SetTime stops at
    // zero.
    if (RemainingSeconds() >= 0)
    {
        RefreshTimeLabel();
    }
    else
    {
        timerEnd.reset();
        EnterStopped();
    }
}

void OfferTimer::OnEnable()
{
    if (RemainingSeconds() > 0)
    {
        EnterRunning();
    }
    else if (timerEnd)
    {
        // The end passed while disabled; without an end, the look stays untouched.
        timerEnd.reset();
        EnterStopped();
    }
}

void OfferTimer::OnDisable()
{
    StopRefreshing();
}

void OfferTimer::OnDestroy()
{
    StopRefreshing();
}

} // namespace Presentation::Generic
