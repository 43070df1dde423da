#include "game/state/core/SaveManager.h"

#include "game/foundation/PlatformLog.h"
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

std::unique_ptr<SaveManager>& InstanceSlot()
{
    static std::unique_ptr<SaveManager> instance;
    return instance;
}
} // namespace

SaveManager& SaveManager::Instance()
{
    auto& instance = InstanceSlot();
    if (!instance)
    {
        instance = std::make_unique<SaveManager>();
    }
    return *instance;
}

void SaveManager::ResetForTests()
{
    InstanceSlot().reset();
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
    SaveLoadResult result = Handler().Load();
    loaded = result.state ? result.state : std::make_shared<SaveState>();
    if (result.recovery)
    {
        recoveryNotice = result.recovery;
        PlatformLog::Write(LogType::Error, std::string("The saved game did not read (") + result.recovery->reason +
                                               "); it is kept aside and " +
                                               (result.recovery->usedPrevious ? "the previous save is loaded"
                                                                              : "a new game starts"));
        for (const auto& handler : EventSaveRecovered())
        {
            handler(*result.recovery);
        }
    }
}

std::optional<SaveRecovery> SaveManager::TakeRecoveryNotice()
{
    auto notice = std::move(recoveryNotice);
    recoveryNotice.reset();
    return notice;
}

void SaveManager::EnqueueSave()
{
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
    try
    {
        Handler().Save(*loaded);
    }
    catch (const std::exception& e)
    {
        // The record in memory is unchanged; the next save writes it again.
        PlatformLog::Write(LogType::Exception, std::string("Save failed: ") + e.what());
    }
    for (auto& delay : delays)
    {
        delay.cancellable = false;
    }
    saveIsQueued = false;
}

void SaveManager::Update(double scaledDeltaSeconds)
{
    int due = 0;
    for (auto it = delays.begin(); it != delays.end();)
    {
        it->elapsed += scaledDeltaSeconds;
        // A little slack so that frames of 1/60 s reach 2 s after exactly 120 frames.
        if (it->elapsed >= SaveDelaySeconds - 1e-9)
        {
            ++due;
            it = delays.erase(it);
        }
        else
        {
            ++it;
        }
    }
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
    if (!saveIsQueued)
    {
        return;
    }
    std::erase_if(delays, [](const Delay& delay) { return delay.cancellable; });
    PerformSave();
}

} // namespace State
