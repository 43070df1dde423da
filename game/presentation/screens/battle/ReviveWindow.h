#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/core/Window.h"

namespace State
{
class ArenaManager;
}

namespace Presentation::Battle
{

// The countdown after the hero's first fall: watching a rewarded ad revives the hero; giving up,
// the back key, a press on the background or the end of the countdown opens the summary.
class ReviveWindow : public Window
{
public:
    // The window's authored settings.
    static WindowSettings Settings();

    explicit ReviveWindow(WindowSettings settings = Settings());
    // Builds the widget tree on the window's rectangle.
    void Build();
    // Uses the given arena (the process-wide one unless set) and countdown length.
    void SetArena(State::ArenaManager* arena) { arenaOverride = arena; }

    void SetData(std::shared_ptr<IData> data) override;
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    void BackCustomBehaviour() override { ActionGiveUp(); }
    void BackgroundCustomBehaviour() override { ActionGiveUp(); }

    // The ad button.
    void ActionRevive();
    // Gives up: closes and opens the summary (once).
    void ActionGiveUp();
    // One frame of the countdown.
    void Tick(float dt);

    // Countdown state.
    bool isOpen = false;
    bool isWatchingAd = false;
    float timeMax = 0;
    float timeRemaining = 0;
    // The parts, for tests.
    Engine::UI::Button* adButton = nullptr;
    Engine::UI::Image* progressBar = nullptr;
    Engine::UI::Label* secondsLabel = nullptr;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    State::ArenaManager* ArenaOf() const;
    void OnAdWatched();
    void OnAdStopped();
    void Unsubscribe();

    State::ArenaManager* arenaOverride = nullptr;
    Engine::UI::Label* stageNumber = nullptr;
    bool gaveUp = false;
    Engine::SubscriptionId closedId = 0;
    Engine::SubscriptionId failedId = 0;
};

} // namespace Presentation::Battle
