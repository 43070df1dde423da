#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/foundation/DateTime.h"
#include "game/localization/RichTextLocalizedLabel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Presentation::Generic
{

// A countdown to a date: its label takes "<sprite name=time> " and the time left as its one
// parameter, refreshed once a second while it runs. Once the end has passed it stops: its running
// group is hidden, or, without one, the label reads "<sprite name=time> EXPIRED" (in the game's
// language).
class OfferTimer : public Engine::Component
{
public:
    // Shown while the timer runs (optional).
    Engine::Ref<Engine::Node> runningGroup;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> label;
    bool isRefreshing = false;
    std::optional<Utility::DateTime> timerEnd;

    // Counts down to the end; with none, or one that has passed, stops.
    void SetTime(std::optional<Utility::DateTime> end);
    // Clears the end and stops.
    void Stop();
    // Writes the time left.
    void RefreshTimeLabel();
    // The time left in one coarse unit ("23 H" in English), the unit in the game's language.
    static std::string TimeText(int32_t seconds);
    // Whole seconds left (truncated), -1 without an end.
    int RemainingSeconds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnterRunning();
    void EnterStopped();
    void StopRefreshing();
    void Tick();

    Engine::SubscriptionId subscription = 0;
};

} // namespace Presentation::Generic
