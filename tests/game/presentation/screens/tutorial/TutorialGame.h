#pragma once

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/stages/StartedGame.h"
#include "game/presentation/screens/tutorial/TutorialWindow.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/tutorial/TutorialManager.h"
#include "game/state/weapons/WeaponManager.h"

#include <gtest/gtest.h>
#include <string>

namespace Testing
{

// The whole game started headless on a fresh save, up to the open map of a new player's tutorial.
class TutorialGame : public StartedGame
{
protected:
    using Vec2 = Engine::UI::Vec2;
    using Phase = State::TutorialPhase;
    using TutorialWindow = Presentation::Tutorial::TutorialWindow;

    TutorialGame() : StartedGame(TutorialAtStart::Running) {}

    // Runs frames until the window manager is idle, then a few more.
    void Settle() override
    {
        for (int i = 0; i < 240 && Windows().IsBusy(); ++i)
        {
            Frames();
        }
        Frames(3);
    }

    State::TutorialManager& Tutorial() { return *State::TutorialManager::Instance(); }

    TutorialWindow& Overlay() { return WindowOf<TutorialWindow>(Presentation::WindowType::Tutorial); }
    bool OverlayOpen() { return Windows().IsOpen(Presentation::WindowType::Tutorial); }

    // Moves the tutorial to a phase and step as a restart into that phase would, then announces it.
    void Jump(Phase phase, int step = 0)
    {
        Tutorial().state->phase = phase;
        Tutorial().SetStep(step);
        Tutorial().Start();
        Settle();
    }

    // Makes a locked weapon owned, paid for as the player would.
    void Own(const std::string& weaponId)
    {
        State::Weapon& weapon = *State::WeaponManager::Instance()->Find(weaponId);
        if (weapon.Level() == 0)
        {
            State::InventoryManager::Instance()->AddAmount(weapon.Costs());
            State::WeaponManager::Instance()->UpgradeWeapon(weapon);
        }
    }
};

} // namespace Testing
