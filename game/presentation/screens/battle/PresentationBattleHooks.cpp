/*
 * Gives the battle code access to screen services, looking each one up at call time so that a
 * missing sound, window or tutorial service turns the call into a no-op.
 */
#include "game/presentation/screens/battle/PresentationBattleHooks.h"

#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/tutorial/TutorialManager.h"

namespace Presentation::Battle
{

void PresentationBattleHooks::PlaySound(std::string_view soundId)
{
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot(soundId);
    }
}

void PresentationBattleHooks::OpenWindow(State::WindowType windowType)
{
    if (auto* windows = WindowManager::Existing())
    {
        windows->Open(windowType, nullptr, 0);
    }
}

bool PresentationBattleHooks::TutorialFinished()
{
    auto* tutorial = State::TutorialManager::Instance();
    // With no tutorial manager the tutorial counts as finished, so nothing waits for a phase that
    // cannot come.
    return tutorial == nullptr || tutorial->Phase() == State::TutorialPhase::End;
}

void PresentationBattleHooks::TutorialCompleteStep()
{
    if (auto* tutorial = State::TutorialManager::Instance())
    {
        tutorial->CompleteStep();
    }
}

} // namespace Presentation::Battle
