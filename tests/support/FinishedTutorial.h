#pragma once

#include "game/state/core/SaveState.h"
#include "game/state/tutorial/TutorialManager.h"

#include <memory>

namespace TestSupport
{

// Tests of the ordinary game start past the tutorial. In a started game this ends the tutorial as
// the console's "Force finish" does (the ordinary screens back, the stage list open).
inline void FinishTutorial()
{
    State::TutorialManager::Instance()->DebugForceFinish();
}

// For tests that do not start the game: the tutorial manager reports a finished tutorial.
inline void AssumeTutorialFinished()
{
    static State::SaveState save;
    save.tutorialState = std::make_shared<State::TutorialState>();
    save.tutorialState->phase = State::TutorialPhase::End;
    State::TutorialManager::Instance()->Load(save);
}

} // namespace TestSupport
