#pragma once

#include "engine/render/SpriteCatalogue.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/ArenaManager.h"
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/content/tables/ContentConstants.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/SaveManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "support/ConfirmedAge.h"
#include "support/FinishedTutorial.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Testing
{

// The whole game started headless on a fresh save, with the sprite catalogue, up to the open map,
// with the tutorial finished unless the test keeps it running.
class StartedGame : public GameRuntimeTest
{
protected:
    enum class TutorialAtStart
    {
        Finished,
        Running,
    };

    explicit StartedGame(TutorialAtStart tutorial = TutorialAtStart::Finished) : tutorialAtStart(tutorial) {}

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
        for (int frame = 0; frame < 120 && State::InitManager::Current() != State::InitPhase::Completed; ++frame)
        {
            Frames();
        }
        ASSERT_EQ(State::InitManager::Current(), State::InitPhase::Completed);
        Settle();
        if (tutorialAtStart == TutorialAtStart::Finished)
        {
            TestSupport::FinishTutorial();
            Settle();
        }
    }

    void TearDown() override
    {
        // The UI system was built on the runtime, so it goes before the base class tears down.
        ui.reset();
        GameRuntimeTest::TearDown();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
    }

    // Runs frames until the window manager is idle.
    virtual void Settle()
    {
        for (int i = 0; i < 240 && Windows().IsBusy(); ++i)
        {
            Frames();
        }
        Frames();
    }

    Presentation::WindowManager& Windows() { return *Presentation::WindowManager::Instance(); }

    template <typename T> T& WindowOf(Presentation::WindowType type)
    {
        auto* window = dynamic_cast<T*>(&Windows().GetWindow(type));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // A widget of the screens' tree by its path below the windows' root.
    Engine::UI::Widget* Find(const std::string& path)
    {
        // The StageList rect only serves to reach its parent, from which the path is resolved, so
        // a path begins with a window's name. The result is null when the rect, its parent or the
        // path is missing.
        Engine::UI::Widget* map = Windows().GetWindow(Presentation::WindowType::StageList).Rect();
        return map != nullptr && map->Parent() != nullptr ? map->Parent()->Find(path) : nullptr;
    }

    // The starting hero and, in slots 0 to `weapons` - 1, the starting weapons.
    void GiveLoadout(int weapons = 4)
    {
        const auto& constants = Content::ContentConstants::Instance()->data;
        auto& arena = *State::ArenaManager::Instance();
        arena.SetHero(State::HeroManager::Instance()->Find(constants.startingHeroes.at(0)));
        // All four slots are written: with weapons = 2, slots 0 and 1 get starting weapons and
        // slots 2 and 3 get null, replacing what an earlier call put there.
        for (int slot = 0; slot < 4; ++slot)
        {
            arena.SetWeapon(slot < weapons ? State::WeaponManager::Instance()->Find(constants.startingWeapons.at(slot))
                                           : nullptr,
                            slot);
        }
    }

    // Marks the first `count` stages won and announces it.
    void Win(size_t count)
    {
        auto& stages = State::StageManager::Instance()->stages;
        for (size_t i = 0; i < count && i < stages.size(); ++i)
        {
            stages[i].Saved().done = true;
        }
        // Raised once, after all the flags are set, so listeners see the final state.
        State::StageManager::EventStagesChanged.Raise();
    }

    // The centre of a widget in screen pixels (y down), where the pointer presses it.
    Engine::UI::Vec2 PointOf(const Engine::UI::Widget& widget)
    {
        const auto corners = widget.WorldCorners();
        const Engine::UI::Vec2 world{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        return {world.x, ui->GetScreen().Height() - world.y};
    }
    static Engine::UI::Widget& WidgetOf(const Engine::Component& component)
    {
        return *component.GetNode().GetComponent<Engine::UI::Widget>();
    }

    // Presses and releases at a widget's centre through the UI's pointer input.
    void Tap(const Engine::UI::Widget& target)
    {
        Frames(); // lays out what the last change made
        const Engine::UI::Vec2 at = PointOf(target);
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
        const Engine::UI::Vec2 a = PointOf(WidgetOf(from));
        const Engine::UI::Vec2 b = PointOf(WidgetOf(to));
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
    // Declared before ui, which is given a pointer to it: members are destroyed in reverse order,
    // so the catalogue outlives the UI system.
    Engine::Render::SpriteCatalogue sprites;
    std::unique_ptr<Engine::UI::UiSystem> ui;

private:
    TutorialAtStart tutorialAtStart;
};

} // namespace Testing
