#pragma once

#include "engine/render/SpriteCatalogue.h"
#include "engine/ui/UiSystem.h"
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/tutorial/TutorialWindow.h"
#include "game/state/core/SaveManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/tutorial/TutorialManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "support/ConfirmedAge.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Testing
{

// The whole game started headless on a fresh save, up to the open map of a new player's tutorial.
class TutorialGame : public GameRuntimeTest
{
protected:
    using Vec2 = Engine::UI::Vec2;
    using Phase = State::TutorialPhase;
    using TutorialWindow = Presentation::Tutorial::TutorialWindow;

    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        TestSupport::SeedConfirmedAge();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
        sprites.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites");
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        ui->SetSprites(&sprites);
        Bootstrap::GameComposition::Register(*runtime);
        runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
        for (int frame = 0; frame < 120 && State::InitManager::Current() != State::InitPhase::Completed;
             ++frame)
        {
            Frames();
        }
        ASSERT_EQ(State::InitManager::Current(), State::InitPhase::Completed);
        Settle();
    }

    void TearDown() override
    {
        ui.reset();
        GameRuntimeTest::TearDown();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
    }

    // Runs frames until the window manager is idle, then a few more.
    void Settle()
    {
        for (int i = 0; i < 240 && Windows().IsBusy(); ++i)
        {
            Frames();
        }
        Frames(3);
    }

    Presentation::WindowManager& Windows() { return *Presentation::WindowManager::Instance(); }
    State::TutorialManager& Tutorial() { return *State::TutorialManager::Instance(); }

    template <typename T> T& WindowOf(Presentation::WindowType type)
    {
        auto* window = dynamic_cast<T*>(&Windows().GetWindow(type));
        EXPECT_NE(window, nullptr);
        return *window;
    }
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

    // The centre of a widget in screen pixels (y down), where the pointer presses it.
    Vec2 PointOf(const Engine::UI::Widget& widget)
    {
        const auto corners = widget.WorldCorners();
        const Vec2 world{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        return {world.x, ui->GetScreen().Height() - world.y};
    }
    static Engine::UI::Widget& WidgetOf(const Engine::Component& component)
    {
        return *component.GetNode().GetComponent<Engine::UI::Widget>();
    }

    // Presses and releases at a widget's centre through the UI's pointer input.
    void Tap(const Engine::UI::Widget& target)
    {
        Frames();
        const Vec2 at = PointOf(target);
        ui->MouseMove(at);
        ui->MouseDown(at);
        Frames();
        ui->MouseUp(at);
        Frames(2);
    }
    void Tap(const Engine::Component& target) { Tap(WidgetOf(target)); }

    // Presses on one widget, moves over a few frames onto another and releases there.
    void Drag(const Engine::Component& from, const Engine::Component& to)
    {
        Frames();
        const Vec2 a = PointOf(WidgetOf(from));
        const Vec2 b = PointOf(WidgetOf(to));
        ui->MouseMove(a);
        ui->MouseDown(a);
        Frames();
        for (int step = 1; step <= 6; ++step)
        {
            const float t = static_cast<float>(step) / 6;
            ui->MouseMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            Frames();
        }
        ui->MouseUp(b);
        Frames(2);
    }

    TestSupport::ScopedMemoryPrefs prefs;
    Engine::Render::SpriteCatalogue sprites;
    std::unique_ptr<Engine::UI::UiSystem> ui;
};

} // namespace Testing
