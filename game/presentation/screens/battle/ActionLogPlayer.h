#pragma once

#include "game/battle/LogAction.h"
#include "game/presentation/screens/battle/ActionLogView.h"

#include <cstddef>

namespace Presentation::Battle
{

// Replays a copy of the arena's action log on a view, one record after another: each record starts
// its animation and sound and waits a short step, so that animations overlap; a flush waits until
// the animations started since the previous flush are estimated to have ended. Stepped by the
// frame with scaled time.
class ActionLogPlayer
{
public:
    // Locks the view, clears the chain drawing and starts replaying a copy of the records.
    void Start(ActionLogView& view, State::ActionLog records);
    // Advances the replay by scaled seconds; plays every record whose time has come.
    void Update(float dt);
    // Whether a replay is running.
    bool Running() const { return view != nullptr; }
    // Seconds since the replay started.
    double Elapsed() const { return elapsed; }
    // How long the animations since the last flush are estimated still to run.
    float FlushDuration() const { return flushDuration; }

private:
    void PlayNext();
    void Finish();

    ActionLogView* view = nullptr;
    State::ActionLog list;
    size_t next = 0;
    double wait = 0;
    double elapsed = 0;
    float flushDuration = 0;
    bool cellLog = false;
    bool debuffLog = false;
};

} // namespace Presentation::Battle
