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
#include "support/ScreenShotGame.h"
#include "support/MemoryPrefs.h"

#include <filesystem>
#include <gtest/gtest.h>

using Presentation::WindowType;
using State::InitManager;

namespace
{

class LoadoutScreensShot : public Testing::ScreenShotGame
{
protected:
    // The centre of a widget in screen pixels (y down).
    Engine::UI::Vec2 PointOf(const std::string& path)
    {
        Engine::UI::Widget* widget = Find(path);
        // A missing widget is recorded as a failure but does not stop the test, since a fatal
        // assertion cannot be used in a function that returns a value. The caller carries on with
        // the point 0, 0.
        if (widget == nullptr)
        {
            ADD_FAILURE() << "no " << path;
            return {0, 0};
        }
        // Corners 0 and 2 lie opposite each other, so their mean is the centre. World y grows
        // upwards and pointer y downwards, hence the flip: on a 960 high screen, corners at y 100
        // and 200 give 960 - 150 = 810.
        const auto corners = widget->WorldCorners();
        return {(corners[0].x + corners[2].x) / 2,
                ui->GetScreen().Height() - (corners[0].y + corners[2].y) / 2};
    }
};

} // namespace

TEST_P(LoadoutScreensShot, TheEditorFitsTheScreenAlsoWhileACardIsDragged)
{
    auto* windows = Presentation::WindowManager::Instance();
    const auto& constants = Content::ContentConstants::Instance()->data;
    auto& arena = *State::ArenaManager::Instance();
    // The loadout is filled from the content's starting hero and weapons before a window opens, so
    // the first picture shows occupied slots.
    arena.SetHero(State::HeroManager::Instance()->Find(constants.startingHeroes.at(0)));
    for (int slot = 0; slot < 4; ++slot)
    {
        arena.SetWeapon(State::WeaponManager::Instance()->Find(constants.startingWeapons.at(slot)), slot);
    }
    auto data = std::make_shared<Presentation::Screens::StageDetailsWindow::Data>();
    data->stage = &State::StageManager::Instance()->stages.at(2);
    windows->Open(WindowType::StageDetails, data, 0);
    Settle();
    // Goes through the stage popup's own action, so the editor receives its stage the way it does
    // in play. The cast to a reference throws if the window is of another type.
    dynamic_cast<Presentation::Screens::StageDetailsWindow&>(windows->GetWindow(WindowType::StageDetails))
        .ActionLoadout();
    Settle();
    ASSERT_TRUE(windows->IsOpen(WindowType::Loadout));
    auto& editor =
        dynamic_cast<Presentation::Screens::LoadoutWindow&>(windows->GetWindow(WindowType::Loadout));
    Shot("loadout");
    // The hero cards must be checked before the tab changes below, because only the colourless tab
    // lists them.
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
    // Both points are measured once, before the press, so the path stays fixed whatever the drag
    // does to the layout.
    const Engine::UI::Vec2 from = PointOf(card);
    const Engine::UI::Vec2 to = PointOf("Loadout/Frame/Slots/WeaponSlot-1");
    ui->MouseMove(from);
    ui->MouseDown(from);
    Step();
    for (int step = 1; step <= 10; ++step)
    {
        // Steps 1 to 10 cover t from 0.05 to 0.5, so the card stops halfway: from x 100 to x 300
        // it would be held at 200. The second loop takes up the same formula at 0.55 and ends at
        // 1.
        const float t = 0.05f * static_cast<float>(step);
        ui->MouseMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    // This node stands for the held card and must exist before the picture is taken, otherwise the
    // shot would show no drag.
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
    // Slots count from 0, so WeaponSlot-1 is weapons[1]. It was filled before the drag, so being
    // non-null only guards the next line; the colour is what tells of the drop.
    ASSERT_NE(arena.weapons[1], nullptr);
    EXPECT_EQ(arena.weapons[1]->Color(), Content::BlockColor::Red);
    Shot("loadout_dropped");
}

// Runs the whole test once per width and height pair, with shapes of 9:16 and the taller 9:20.
INSTANTIATE_TEST_SUITE_P(Sizes, LoadoutScreensShot,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2400)));
