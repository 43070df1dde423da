#pragma once

#include "game/foundation/RecordFields.h"
#include "game/state/tutorial/TutorialPhase.h"

namespace State
{

// The tutorial's saved part: the phase reached (its number). A fresh record starts the tutorial.
struct TutorialState
{
    TutorialPhase phase = TutorialPhase::Start;
    RC_RECORD(TutorialState, phase)
};

} // namespace State
