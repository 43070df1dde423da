#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/content/tables/CurrencyType.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/SimpleHideable.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Presentation::Generic
{

// The currency bar at the top of the menus: the three amounts with their sprite tags, and a shortcut
// to the shop. It draws itself once start-up has completed and on every amount change.
class CurrencyBar : public SimpleHideable
{
public:
    // Where the amounts come from (the currency handlers of the game state).
    struct Feed
    {
        // The amount of a currency.
        std::function<int64_t(Content::CurrencyType)> amount;
        // Subscribes to the amount changes of a currency; returns an id for unsubscribe.
        std::function<uint64_t(Content::CurrencyType, std::function<void()>)> subscribe;
        // Ends a subscription.
        std::function<void(Content::CurrencyType, uint64_t)> unsubscribe;
    };
    // Sets the source of the amounts for every bar.
    static void SetFeed(Feed feed);
    // Amounts already granted but not yet shown to the player (a chest's rewards before it opens):
    // every bar shows the amounts without them until they are cleared. Redraws every bar.
    static void SetPending(std::vector<std::pair<Content::CurrencyType, int64_t>> amounts);

    Engine::Ref<QOV::Localization::RichTextFontLabel> currencyHardDisplay;
    Engine::Ref<QOV::Localization::RichTextFontLabel> currencySoftDisplay;
    Engine::Ref<QOV::Localization::RichTextFontLabel> currencyOrbDisplay;

    // Handler of the bar's button: opens the shop unless the window manager is busy, the shop or the
    // chest reward popup is open, or the tutorial is unfinished.
    void ActionPressed();
    // Draws the three amounts.
    void Refresh();

    void OnInit() override;
    void OnDeregister() override;

private:
    Engine::Task<> SubscribeWhenStarted();
    void Unsubscribe();

    std::vector<std::pair<Content::CurrencyType, uint64_t>> subscriptions;
};

} // namespace Presentation::Generic
