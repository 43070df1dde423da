#pragma once

// Placeholder until the tutorial is built: it joins no phase and reports the tutorial as finished.

#include "game/foundation/MonoSingleton.h"
#include "game/state/tutorial/TutorialPhase.h"

namespace State
{

// The tutorial's driver; for now the tutorial is always finished.
class TutorialManager : public Utility::MonoSingleton<TutorialManager>
{
public:
    // Loads the tutorial state and joins its start-up phases (none yet).
    void Init() {}
    // The current tutorial phase.
    TutorialPhase Phase() const { return TutorialPhase::End; }
    // The step within the phase.
    int Step() const { return 0; }
    // Finishes the tutorial at once (it is always finished for now).
    void DebugForceFinish() {}
};

} // namespace State
