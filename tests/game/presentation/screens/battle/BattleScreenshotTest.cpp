// Renders the battle screen headless into PNGs in the build folder (battle_*.png) at a small phone,
// a tall phone and landscape window sizes, so that what it draws can be looked at, and checks that
// the parts that must be seen lie inside the screen.

#include "BattleScreenFixture.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/presentation/screens/battle/BattleWindow.h"
#include "game/presentation/screens/battle/CellGrid.h"
#include "game/presentation/screens/battle/CellSlot.h"
#include "game/presentation/screens/battle/EnemySlot.h"

#include <filesystem>

using namespace Presentation::Battle;
using namespace State;

namespace
{

struct ScreenSize
{
    int width;
    int height;
};

class BattleScreenshotTest : public Testing::BattleScreenFixture,
                             public ::testing::WithParamInterface<ScreenSize>
{
protected:
    Engine::Render::SpriteCatalogue sprites;
    // Declared after the sprites it is built on, so it is destroyed before them.
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    BattleWindow* window = nullptr;

    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        ASSERT_GT(sprites.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites"), 100u);
        Engine::Render::SdlRendererOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        renderer = std::make_unique<Engine::Render::SdlRenderer>(options, sprites);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        ui->SetSprites(&sprites);
        ui->SetMeasurer(&renderer->Measurer());
        // As the game: a wider window shows the portrait frame between margins.
        ui->GetScreen().SetFrameAspect(1080.0f / 1920.0f);
        ui->SetScreenSizeSource([this] { return renderer->OutputSize(); });
        ui->SetPresenter([this](const Engine::Render::DrawList& list)
                         { renderer->Render(list, Engine::Render::Color::Rgb(0x2F2646)); });

        // A battle that looks like the game's: a 7 × 6 grid, a real hero, weapons and enemies.
        constants.gridRows = 7;
        constants.gridColumns = 6;
        SetHero("brosk", 0);
        for (size_t i = 0; i < weaponRows.size(); ++i)
        {
            weaponRows[i]->id = "eq_" + std::to_string(i + 1);
        }
        stageRow.id = "12";
        stageRow.formation = {1, 2, 1};
        stageRow.objectives = {{"goblin", BlockColor::Red, 2}, {"archer", BlockColor::Blue, 1}};
        Start({{"goblin", BlockColor::Red},
               {"archer", BlockColor::Blue},
               {"goblin", BlockColor::Green},
               {"archer", BlockColor::Yellow}});
        Paint({"RRBBGG", "RRBYGG", "YRBYGR", "YYBBRR", "GGRRBB", "GBRYBY", "RGYBRG"});
        arena->PrepareTurn();
        auto& rect = canvas->Add<Engine::UI::Widget>("Battle");
        rect.Stretch();
        window = &rect.GetNode().AddComponent<BattleWindow>();
        window->Build();
        window->SetArena(arena.get());
        window->SetData(nullptr);
        window->OnOpen();
    }
    void RunReplay()
    {
        for (int i = 0; i < 1200 && (window->animationOngoing || window->Player().Running()); ++i)
        {
            Frames(1);
        }
        Frames(30);
    }
    std::string Name(const std::string& what) const
    {
        return "battle_" + what + "_" + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height) + ".png";
    }
    void Shoot(const std::string& what)
    {
        Frames(1);
        ASSERT_TRUE(renderer->SaveScreenshot(std::filesystem::path(RC_BINARY_DIR) / Name(what)));
    }
    // Whether a widget's rectangle lies inside the screen.
    void ExpectOnScreen(const Engine::UI::Widget& widget)
    {
        const auto size = renderer->OutputSize();
        for (const auto& corner : widget.WorldCorners())
        {
            EXPECT_GE(corner.x, -0.5f) << widget.Path();
            EXPECT_GE(corner.y, -0.5f) << widget.Path();
            EXPECT_LE(corner.x, size.x + 0.5f) << widget.Path();
            EXPECT_LE(corner.y, size.y + 0.5f) << widget.Path();
        }
    }
};

} // namespace

TEST_P(BattleScreenshotTest, MidChainAndReplay)
{
    RunReplay();
    ASSERT_TRUE(window->grid->DrawChain({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}}));
    // Hold the last cell pressed: the grid zooms while the finger is down.
    window->grid->PointerDown(window->grid->GetSlot(At(3, 3))->WorldPosition());
    Frames(40);
    Shoot("midchain");
    window->grid->PointerUp();
    // The zoom must be back to normal before the grid is measured; 40 frames, about 0.67 s, leave
    // time for that.
    Frames(40);
    ExpectOnScreen(*window->grid);
    ExpectOnScreen(*window->buttonFight);
    for (const auto* slot : window->enemySlots)
    {
        ExpectOnScreen(*slot);
    }
    window->buttonFight->Press();
    // Only 40 frames after the press, to catch the replay midway; RunReplay below then takes it to
    // its end.
    Frames(40);
    Shoot("replay");
    RunReplay();
    Shoot("after");
}

TEST_P(BattleScreenshotTest, TheWholePortraitFrameShowsInAnyWindowShape)
{
    Frames(2);
    const auto size = renderer->OutputSize();
    const Engine::UI::Rect frame = ui->GetScreen().Frame();
    // The frame is the whole height, 9:16 or narrower, centred.
    EXPECT_FLOAT_EQ(frame.h, size.y);
    EXPECT_LE(frame.w, size.y * 9 / 16 + 1);
    EXPECT_NEAR(frame.x + frame.w / 2, size.x / 2, 1);
    // The grid takes as much of the frame's width as on a 9:16 phone (about 0.62; not a strip
    // shrunk into a wide screen), and every part lies inside the frame.
    const auto corners = window->grid->WorldCorners();
    EXPECT_GE(std::abs(corners[2].x - corners[0].x), frame.w * 0.6f);
    const auto inFrame = [&](const Engine::UI::Widget& widget)
    {
        for (const auto& corner : widget.WorldCorners())
        {
            EXPECT_GE(corner.x, frame.x - 0.5f) << widget.Path();
            EXPECT_LE(corner.x, frame.XMax() + 0.5f) << widget.Path();
            EXPECT_GE(corner.y, -0.5f) << widget.Path();
            EXPECT_LE(corner.y, frame.YMax() + 0.5f) << widget.Path();
        }
    };
    inFrame(*window->grid);
    inFrame(*window->buttonFight);
    for (const auto* slot : window->enemySlots)
    {
        inFrame(*slot);
    }
    Shoot("frame");
}

INSTANTIATE_TEST_SUITE_P(Windows, BattleScreenshotTest,
                         ::testing::Values(ScreenSize{900, 700}, ScreenSize{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Phones, BattleScreenshotTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
