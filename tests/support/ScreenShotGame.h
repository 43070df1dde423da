#pragma once

#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/SaveManager.h"
#include "support/ConfirmedAge.h"
#include "support/FinishedTutorial.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace Testing
{

// The whole game started headless on a fresh save and drawn with the real renderer at the size
// the test's parameter gives (width, height), up to the open map, with the tutorial finished
// unless the test keeps it running; screenshots go into the build folder, named after the shot
// and the size.
class ScreenShotGame : public GameRuntimeTest, public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    enum class TutorialAtStart
    {
        Finished,
        Running,
    };

    explicit ScreenShotGame(TutorialAtStart tutorial = TutorialAtStart::Finished) : tutorialAtStart(tutorial)
    {
    }

    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        TestSupport::SeedConfirmedAge();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
        ASSERT_GT(sprites.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites"), 100u);
        Engine::Render::SdlRendererOptions options;
        options.width = GetParam().first;
        options.height = GetParam().second;
        renderer = std::make_unique<Engine::Render::SdlRenderer>(options, sprites);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        ui->SetSprites(&sprites);
        ui->SetMeasurer(&renderer->Measurer());
        ui->SetScreenSizeSource([this] { return renderer->OutputSize(); });
        ui->SetPresenter([this](const Engine::Render::DrawList& list)
                         { renderer->Render(list, Engine::Render::Color::Rgb(0x2F2646)); });
        Bootstrap::GameComposition::Register(*runtime);
        runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
        for (int frame = 0; frame < 120 && State::InitManager::Current() != State::InitPhase::Completed; ++frame)
        {
            Step();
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
        ui.reset();
        renderer.reset();
        GameRuntimeTest::TearDown();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
    }

    // One frame of the game and of its UI.
    void Step()
    {
        Frames();
        ui->Frame(1.0f / 60);
    }

    // Runs until the window manager is idle and the animations are over.
    virtual void Settle()
    {
        for (int i = 0; i < 120 && Presentation::WindowManager::Instance()->IsBusy(); ++i)
        {
            Step();
        }
        for (int i = 0; i < 30; ++i)
        {
            Step();
        }
    }

    // Writes the frame as last drawn to NAME_WxH.png in the build folder.
    void Shot(const std::string& name)
    {
        const auto file = std::filesystem::path(RC_BINARY_DIR) / (name + "_" + std::to_string(GetParam().first) +
                                                                  "x" + std::to_string(GetParam().second) + ".png");
        ASSERT_TRUE(renderer->SaveScreenshot(file));
    }

    // Whether a widget is shown and lies wholly on the screen.
    bool OnScreen(const std::string& path) { return OnScreen(Find(path)); }

    bool OnScreen(const Engine::UI::Widget* widget)
    {
        if (widget == nullptr || !widget->ActiveInHierarchy())
        {
            return false;
        }
        const Engine::UI::Vec2 screen = renderer->OutputSize();
        for (Engine::UI::Vec2 corner : widget->WorldCorners())
        {
            if (corner.x < -0.5f || corner.y < -0.5f || corner.x > screen.x + 0.5f || corner.y > screen.y + 0.5f)
            {
                return false;
            }
        }
        return true;
    }

    // A widget of the screens' tree by its path below the windows' root.
    Engine::UI::Widget* Find(const std::string& path)
    {
        auto& window = Presentation::WindowManager::Instance()->GetWindow(Presentation::WindowType::StageList);
        Engine::UI::Widget* windows = window.Rect()->Parent();
        return windows != nullptr ? windows->Find(path) : nullptr;
    }

    TestSupport::ScopedMemoryPrefs prefs;
    Engine::Render::SpriteCatalogue sprites;
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    std::unique_ptr<Engine::UI::UiSystem> ui;

private:
    TutorialAtStart tutorialAtStart;
};

} // namespace Testing
