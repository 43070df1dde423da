#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/foundation/MonoSingleton.h"
#include "game/state/core/ISaveHandler.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace State
{

// The save service: reads the saved record once at start-up and writes the whole record when asked.
// EnqueueSave writes 2 seconds of game time later (further requests meanwhile are absorbed), only once
// the tutorial is finished; ForceSave writes at once; a pending save is written at once on every pause
// notice (pause or resume) and on quit. A write that fails is tried again RetryDelaySeconds later,
// until one succeeds.
class SaveManager : public Utility::MonoSingleton<SaveManager>
{
public:
    static constexpr double SaveDelaySeconds = 2.0;
    static constexpr double RetryDelaySeconds = 10.0;

    ~SaveManager() override;

    // Replaces the storage; must come before Init to matter.
    static void RegisterHandler(std::shared_ptr<ISaveHandler> handler);

    // Creates the default handler when none is registered, starts listening to the application's
    // pause and quit notices, and joins the start-up phase Save with the load. A record that does not
    // read never stops start-up (see SaveHandlerPrefs).
    void Init();
    // Reads the record now (what the load task of Init does).
    void Load();
    // The loaded record; every manager takes its sub-record from it in its Init.
    SaveState& state() { return *loaded; }
    // Whether a delayed save is pending.
    bool SaveIsQueued() const { return saveIsQueued; }

    // Asks for a delayed save.
    void EnqueueSave();
    // Writes at once (whatever the tutorial phase); a running delay still ends in a write.
    void ForceSave();
    // Application pause notice (paused or resumed): writes a pending save at once.
    void OnApplicationPause(bool paused);
    // Application quit: writes a pending save at once.
    void OnApplicationQuit();

    // Answers whether the tutorial is finished; until one is installed it is not.
    void SetTutorialFinishedQuery(std::function<bool()> query) { tutorialFinished = std::move(query); }

    // The notice of a saved record that did not read, handed over once (the screens show it as a
    // popup when the windows exist); nothing when there is none or it was taken.
    std::optional<SaveRecovery> TakeRecoveryNotice();
    // Raised at start-up when a saved record did not read.
    static std::vector<std::function<void(const SaveRecovery&)>>& EventSaveRecovered();

    // Forgets the registered handler and the recovery subscribers (tests).
    static void ResetForTests();

protected:
    // Advances the pending delays by the frame's scaled game time.
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<> LoadAsync();
    Engine::Task<> WriteWhenStarted();
    void AdvanceDelays(double scaledDeltaSeconds);
    void PerformSave();
    ISaveHandler& Handler();

    std::shared_ptr<SaveState> loaded = std::make_shared<SaveState>();
    // A running delay: game time elapsed, and whether a pause notice may still cancel it (only the
    // delay of the queued save may; one left behind by a save in between still ends in a write).
    struct Delay
    {
        double elapsed = 0;
        bool cancellable = true;
        // The retry of a failed write.
        bool retry = false;
    };
    bool saveIsQueued = false;
    bool failing = false;
    bool retryPending = false;
    std::vector<Delay> delays;
    std::function<bool()> tutorialFinished;
    std::optional<SaveRecovery> recoveryNotice;
    Engine::SubscriptionId pausedSubscription = 0;
    Engine::SubscriptionId quitSubscription = 0;
};

} // namespace State
