// Starts the whole game headless, draws the loadout editor with the real renderer into PNGs in the
// build folder at a small and a tall phone size (also while a card is being dragged), so that they
// can be looked at, and checks that nothing important is cut off.

#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/ArenaManager.h"
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/content/tables/ContentConstants.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/loadout/LoadoutWindow.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"
#include "game/state/core/SaveManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <filesystem>
#include <gtest/gtest.h>

using Presentation::WindowType;
using State::InitManager;

namespace
{

class LoadoutScreensShot : public Testing::GameRuntimeTest,
                           public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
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
        for (int frame = 0; frame < 120 && InitManager::Current() != State::InitPhase::Completed; ++frame)
        {
            Step();
        }
        ASSERT_EQ(InitManager::Current(), State::InitPhase::Completed);
        Settle();
    }

    void TearDown() override
    {
        ui.reset();
        renderer.reset();
        GameRuntimeTest::TearDown();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
    }

    void Step()
    {
        Frames();
        ui->Frame(1.0f / 60);
    }

    // Runs until the window manager is idle and the animations are over.
    void Settle()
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

    void Shot(const std::string& name)
    {
        const auto file =
            std::filesystem::path(RC_BINARY_DIR) / (name + "_" + std::to_string(GetParam().first) + "x" +
                                                    std::to_string(GetParam().second) + ".png");
        ASSERT_TRUE(renderer->SaveScreenshot(file));
    }

    // Whether a widget lies wholly on the screen.
    bool OnScreen(const std::string& path)
    {
        Engine::UI::Widget* widget = Find(path);
        if (widget == nullptr)
        {
            return false;
        }
        const Engine::UI::Vec2 screen = renderer->OutputSize();
        for (Engine::UI::Vec2 corner : widget->WorldCorners())
        {
            if (corner.x < -0.5f || corner.y < -0.5f || corner.x > screen.x + 0.5f ||
                corner.y > screen.y + 0.5f)
            {
                return false;
            }
        }
        return true;
    }

    // The centre of a widget in screen pixels (y down).
    Engine::UI::Vec2 PointOf(const std::string& path)
    {
        Engine::UI::Widget* widget = Find(path);
        if (widget == nullptr)
        {
            ADD_FAILURE() << "no " << path;
            return {0, 0};
        }
        const auto corners = widget->WorldCorners();
        return {(corners[0].x + corners[2].x) / 2,
                ui->GetScreen().Height() - (corners[0].y + corners[2].y) / 2};
    }

    Engine::UI::Widget* Find(const std::string& path)
    {
        auto& window = Presentation::WindowManager::Instance()->GetWindow(WindowType::StageList);
        Engine::UI::Widget* windows = window.Rect()->Parent();
        return windows != nullptr ? windows->Find(path) : nullptr;
    }

    TestSupport::ScopedMemoryPrefs prefs;
    Engine::Render::SpriteCatalogue sprites;
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    std::unique_ptr<Engine::UI::UiSystem> ui;
};

} // namespace

TEST_P(LoadoutScreensShot, TheEditorFitsTheScreenAlsoWhileACardIsDragged)
{
    auto* windows = Presentation::WindowManager::Instance();
    const auto& constants = Content::ContentConstants::Instance()->data;
    auto& arena = *State::ArenaManager::Instance();
    arena.SetHero(State::HeroManager::Instance()->Find(constants.startingHeroes.at(0)));
    for (int slot = 0; slot < 4; ++slot)
    {
        arena.SetWeapon(State::WeaponManager::Instance()->Find(constants.startingWeapons.at(slot)), slot);
    }
    auto data = std::make_shared<Presentation::Screens::StageDetailsWindow::Data>();
    data->stage = &State::StageManager::Instance()->stages.at(2);
    windows->Open(WindowType::StageDetails, data, 0);
    Settle();
    dynamic_cast<Presentation::Screens::StageDetailsWindow&>(windows->GetWindow(WindowType::StageDetails))
        .ActionLoadout();
    Settle();
    ASSERT_TRUE(windows->IsOpen(WindowType::Loadout));
    auto& editor =
        dynamic_cast<Presentation::Screens::LoadoutWindow&>(windows->GetWindow(WindowType::Loadout));
    Shot("loadout");
    for (const char* path : {"Loadout/Frame", "Loadout/Frame/Close", "Loadout/Frame/Slots",
                             "Loadout/Frame/Tabs", "Loadout/Frame/Cards/Heroes"})
    {
        EXPECT_TRUE(OnScreen(path)) << path;
    }
    for (const auto& tab : editor.categories)
    {
        EXPECT_TRUE(OnScreen("Loadout/Frame/Tabs/" + tab->GetNode().Name())) << tab->GetNode().Name();
    }

    // A red weapon picked up and held halfway to the second slot.
    editor.ActionCategorySelected(Content::BlockColor::Red);
    Settle();
    const std::string card = "Loadout/Frame/Cards/Weapons/Weapon/WeaponIcon/Icon";
    const Engine::UI::Vec2 from = PointOf(card);
    const Engine::UI::Vec2 to = PointOf("Loadout/Frame/Slots/WeaponSlot-1");
    ui->MouseMove(from);
    ui->MouseDown(from);
    Step();
    for (int step = 1; step <= 10; ++step)
    {
        const float t = 0.05f * static_cast<float>(step);
        ui->MouseMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    ASSERT_NE(Find("Loadout/DragArea/DraggedSlot"), nullptr);
    Shot("loadout_drag");
    for (int step = 11; step <= 20; ++step)
    {
        const float t = 0.05f * static_cast<float>(step);
        ui->MouseMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    ui->MouseUp(to);
    Step();
    Step();
    EXPECT_EQ(Find("Loadout/DragArea/DraggedSlot"), nullptr);
    ASSERT_NE(arena.weapons[1], nullptr);
    EXPECT_EQ(arena.weapons[1]->Color(), Content::BlockColor::Red);
    Shot("loadout_dropped");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadoutScreensShot,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2400)));
