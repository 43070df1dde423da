#pragma once

#include "engine/core/Task.h"
#include "game/foundation/MonoSingleton.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/InitPhase.h"

namespace State
{

// The base of the game's managers. Prepare() (called once by the project set-up, in the fixed
// order of preparation) joins two start-up phases: the manager builds itself from its part of the
// save record and the content in Init() at ManagerInit, and wires itself to the other managers,
// timers and events in Link() at ManagerLink. Because all managers are prepared before the
// phases run, every manager's Init has returned before the first Link, and both run in the order
// of preparation. An Init or Link that throws fails only its own task; start-up stops when the
// sequence reaches that task.
//
//   class HeroManager : public State::MonoManager<HeroManager>
//   {
//   protected:
//       void Init() override { state = &SaveManager::Instance()->State().heroes; ... }
//       void Link() override { TimeManager::Instance()->CreateTimer(...); }
//   };
template <typename T> class MonoManager : public Utility::MonoSingleton<T>
{
public:
    // Joins ManagerInit with the Init task and ManagerLink with the Link task.
    virtual void Prepare()
    {
        InitManager::WaitForAt(InitPhase::ManagerInit, InitCore());
        InitManager::WaitForAt(InitPhase::ManagerLink, LinkCore());
    }

protected:
    // The manager's build-up from the save record and the content (at ManagerInit).
    virtual void Init() = 0;
    // The manager's wiring to other managers, timers and events (at ManagerLink).
    virtual void Link() = 0;

private:
    Engine::Task<> InitCore()
    {
        co_await InitManager::WaitForStart(InitPhase::ManagerInit);
        Init();
    }

    Engine::Task<> LinkCore()
    {
        co_await InitManager::WaitForStart(InitPhase::ManagerLink);
        Link();
    }
};

} // namespace State
