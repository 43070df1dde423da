#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/OfferTimer.h"

#include <string>

namespace Presentation::Screens
{

// How much of an item's daily-limited side rewards was claimed today, and the time to the reset.
class DailyRewardDisplay : public Engine::Component
{
public:
    // The item whose daily limit is shown.
    std::string itemId = "orbs";
    Engine::Ref<QOV::Localization::RichTextFontLabel> amountLabel;
    // The countdown to the daily reset.
    Engine::Ref<Generic::OfferTimer> timer;

    // Writes "{claimed} / {limit}" (-1 for both without a limit) and sets the countdown.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SubscriptionId subscription = 0;
};

} // namespace Presentation::Screens
