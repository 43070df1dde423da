#pragma once

#include "game/battle/GameBattleHooks.h"

namespace Presentation::Battle
{

// The game arena's hooks with the screens: sounds through the sound service, windows through the
// window manager and the tutorial's phase from the tutorial manager.
class PresentationBattleHooks final : public State::GameBattleHooks
{
public:
    void PlaySound(std::string_view soundId) override;
    void OpenWindow(State::WindowType windowType) override;
    bool TutorialFinished() override;
    void TutorialCompleteStep() override;
};

} // namespace Presentation::Battle
