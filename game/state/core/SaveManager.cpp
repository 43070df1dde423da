/*
 * Loads the saved record during project set-up and afterwards writes the whole record back, at
 * once or after a delay. Storage goes through one handler shared by the process, while the record,
 * the running delays and the failure flags belong to the manager. Requests for a delayed save
 * become entries that the frame update ages. Delayed, forced, retried and leaving-the-game writes
 * all end in the same routine, which also decides whether a retry is needed. A handler must be
 * registered before the load to be the one it reads from.
 */
#include "game/state/core/SaveManager.h"

#include "engine/core/ApplicationEvents.h"
#include "engine/core/Time.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/StorageNotices.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/SaveHandlerPrefs.h"

namespace State
{

using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

namespace
{
std::shared_ptr<ISaveHandler>& HandlerSlot()
{
    static std::shared_ptr<ISaveHandler> handler;
    return handler;
}

} // namespace

void SaveManager::ResetForTests()
{
    HandlerSlot().reset();
    EventSaveRecovered().clear();
}

void SaveManager::RegisterHandler(std::shared_ptr<ISaveHandler> handler)
{
    HandlerSlot() = std::move(handler);
}

ISaveHandler& SaveManager::Handler()
{
    auto& handler = HandlerSlot();
    if (!handler)
    {
        handler = std::make_shared<SaveHandlerPrefs>();
    }
    return *handler;
}

std::vector<std::function<void(const SaveRecovery&)>>& SaveManager::EventSaveRecovered()
{
    static std::vector<std::function<void(const SaveRecovery&)>> handlers;
    return handlers;
}

void SaveManager::Init()
{
    // Guards the subscriptions only: a repeated call still loads again and joins the phase again,
    // which throws once the sequence has reached Save.
    if (!pausedSubscription)
    {
        pausedSubscription = Engine::ApplicationEvents::Paused().Subscribe([this](bool paused)
                                                                           { OnApplicationPause(paused); });
        quitSubscription = Engine::ApplicationEvents::Quit().Subscribe([this] { OnApplicationQuit(); });
    }
    Handler();
    InitManager::WaitForAt(InitPhase::Save, LoadAsync());
}

Engine::Task<> SaveManager::LoadAsync()
{
    // The read runs here, during the project set-up; the phase Save awaits the finished task.
    Load();
    co_return;
}

void SaveManager::OnDestroy()
{
    Engine::ApplicationEvents::Paused().Unsubscribe(pausedSubscription);
    Engine::ApplicationEvents::Quit().Unsubscribe(quitSubscription);
    pausedSubscription = quitSubscription = 0;
    MonoSingleton::OnDestroy();
}

SaveManager::~SaveManager()
{
    Engine::ApplicationEvents::Paused().Unsubscribe(pausedSubscription);
    Engine::ApplicationEvents::Quit().Unsubscribe(quitSubscription);
}

void SaveManager::Load()
{
    SaveLoadResult result = Handler().Load();
    // Never left null, as state() and PerformSave dereference it. The record object is replaced
    // here, so a pointer into it taken before the load no longer refers to the record that gets
    // saved.
    loaded = result.state ? result.state : std::make_shared<SaveState>();
    if (result.recovery)
    {
        recoveryNotice = result.recovery;
        PlatformLog::Write(LogType::Error, std::string("The saved game did not read (") +
                                               result.recovery->reason + "); it is kept aside and " +
                                               (result.recovery->usedPrevious ? "the previous save is loaded"
                                                                              : "a new game starts"));
        Utility::StorageNotices::Post(result.recovery->textId);
        // Subscribers are called during the load itself; one added later gets no call and has to
        // rely on TakeRecoveryNotice.
        for (const auto& handler : EventSaveRecovered())
        {
            handler(*result.recovery);
        }
        if (!result.recovery->usedPrevious)
        {
            // The fresh game is written once start-up has filled it in, so that the next start
            // finds it rather than the record that did not read.
            WriteWhenStarted().Forget();
        }
    }
}

Engine::Task<> SaveManager::WriteWhenStarted()
{
    // Held as a Ref because the manager may be destroyed while this waits. If start-up stops on a
    // failed task, the last phase never ends and this write does not happen.
    Engine::Ref<SaveManager> self = this;
    if (InitManager::Current() != InitPhase::Completed)
    {
        co_await InitManager::WaitForEnd(InitPhase::Completed);
    }
    if (SaveManager* manager = self.Get())
    {
        manager->ForceSave();
    }
}

std::optional<SaveRecovery> SaveManager::TakeRecoveryNotice()
{
    auto notice = std::move(recoveryNotice);
    // Moving from an optional leaves it engaged, so it is emptied here to hand the notice over
    // only once.
    recoveryNotice.reset();
    return notice;
}

void SaveManager::EnqueueSave()
{
    // A request made before the tutorial is finished, or with no query installed, is dropped
    // rather than kept for later.
    if (!tutorialFinished || !tutorialFinished() || saveIsQueued)
    {
        return;
    }
    saveIsQueued = true;
    delays.push_back(Delay{});
}

void SaveManager::ForceSave()
{
    PerformSave();
}

void SaveManager::PerformSave()
{
    bool written = true;
    try
    {
        Handler().Save(*loaded);
    }
    catch (const std::exception& e)
    {
        // The record in memory is unchanged; it is written again shortly (a full disk may have room
        // again by then). Reported once until a save succeeds.
        written = false;
        if (!failing)
        {
            PlatformLog::Write(LogType::Exception, std::string("Save failed: ") + e.what());
        }
    }
    failing = !written;
    // This write covers the queued request, so a new one may start its own delay; the old delays
    // keep running and can no longer be cancelled.
    for (auto& delay : delays)
    {
        delay.cancellable = false;
    }
    saveIsQueued = false;
    if (!written && !retryPending)
    {
        retryPending = true;
        // Starts below zero so that the shared 2 second limit gives the longer wait: -(10 - 2) =
        // -8, and 10 seconds later it reaches 2.
        delays.push_back(Delay{-(RetryDelaySeconds - SaveDelaySeconds), false, true});
    }
}

void SaveManager::Update()
{
    AdvanceDelays(Engine::Time::Current().DeltaTime());
}

void SaveManager::AdvanceDelays(double scaledDeltaSeconds)
{
    int due = 0;
    for (auto it = delays.begin(); it != delays.end();)
    {
        it->elapsed += scaledDeltaSeconds;
        // A little slack so that frames of 1/60 s reach 2 s after exactly 120 frames.
        if (it->elapsed >= SaveDelaySeconds - 1e-9)
        {
            ++due;
            if (it->retry)
            {
                // Cleared before the write below, so that a retry that fails again can queue the
                // next one.
                retryPending = false;
            }
            it = delays.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // Writes wait until the walk is over, because a failed one appends to the list and would
    // invalidate its iterator.
    for (int i = 0; i < due; ++i)
    {
        PerformSave();
    }
}

void SaveManager::OnApplicationPause(bool paused)
{
    (void)paused;
    OnApplicationQuit();
}

void SaveManager::OnApplicationQuit()
{
    // A write that failed is tried once more on the way out as well.
    if (!saveIsQueued && !failing)
    {
        return;
    }
    // Drops the queued save's delay, since the write below replaces it; a pending retry stays and
    // still writes later.
    std::erase_if(delays, [](const Delay& delay) { return delay.cancellable; });
    PerformSave();
}

} // namespace State
