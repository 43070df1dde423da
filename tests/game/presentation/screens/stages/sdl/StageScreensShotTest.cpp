// Starts the whole game headless, draws the road to a battle (world map, stage and enemy popups,
// settings, generic popup) with the real renderer into PNGs in the build folder at a small and a
// tall phone size, so that they can be looked at, and checks that nothing important is cut off.

#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/ArenaManager.h"
#include "game/bootstrap/GameComposition.h"
#include "game/content/tables/ContentConstants.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/PopupWindow.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"
#include "game/presentation/screens/stages/StageListWindow.h"
#include "game/state/core/SaveManager.h"
#include "game/state/stages/StageManager.h"
#include "support/ScreenShotGame.h"
#include "support/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>

using Presentation::WindowType;
using State::InitManager;

namespace
{

// The screen size is the test parameter, so the body below runs once for each pair listed at the
// bottom.
class StageScreensShot : public Testing::ScreenShotGame
{
};

} // namespace

TEST_P(StageScreensShot, TheRoadToABattleFitsTheScreen)
{
    auto* windows = Presentation::WindowManager::Instance();
    // The map must already be open from the start of the game; nothing in this test opens it.
    ASSERT_TRUE(windows->IsOpen(WindowType::StageList));
    Shot("map");
    for (const char* path : {"StageList/World-0/Path/Nodes/Node-0", "StageList/World-0/Path/Nodes/Node-9",
                             "StageList/World-0/Right", "StageList/World-0/Name", "StageList/DailyReward"})
    {
        // A failed expectation does not stop the loop, so one run reports each widget that is cut
        // off, with its path in the message.
        EXPECT_TRUE(OnScreen(path)) << path;
    }

    // The starting loadout, as the tutorial hands it out.
    const auto& constants = Content::ContentConstants::Instance()->data;
    auto& arena = *State::ArenaManager::Instance();
    // The hero and weapons are put in the arena before the stage popup opens, so they are in place
    // when it is drawn.
    arena.SetHero(State::HeroManager::Instance()->Find(constants.startingHeroes.at(0)));
    for (int slot = 0; slot < 4; ++slot)
    {
        arena.SetWeapon(State::WeaponManager::Instance()->Find(constants.startingWeapons.at(slot)), slot);
    }
    auto& stages = *State::StageManager::Instance();
    auto data = std::make_shared<Presentation::Screens::StageDetailsWindow::Data>();
    // This is the third stage, and at() throws if the content has fewer. The popup data points
    // straight at the manager's element, which must stay in place while the popup is in use.
    data->stage = &stages.stages.at(2);
    windows->Open(WindowType::StageDetails, data, 0);
    // Opening only starts the change of windows; the picture is taken after the manager is idle,
    // so that it does not catch a popup halfway in.
    Settle();
    Shot("stage_popup");
    for (const char* path : {"StageDetails/Frame", "StageDetails/Frame/Fight", "StageDetails/Frame/StageBadge"})
    {
        EXPECT_TRUE(OnScreen(path)) << path;
    }
    auto* details = dynamic_cast<Presentation::Screens::StageDetailsWindow*>(&windows->GetWindow(WindowType::StageDetails));
    ASSERT_NE(details, nullptr);
    // The popup's own action is called instead of simulating a touch. front() needs the chosen
    // stage to have at least one enemy.
    details->ActionEnemyPressed(data->stage->Enemies().front().id);
    Settle();
    Shot("enemy_popup");
    EXPECT_TRUE(OnScreen("EnemyDetails/Frame"));
    // The popups close in the reverse order of opening, and the Settle after them lets both go
    // before the settings are drawn.
    windows->CloseTop(WindowType::EnemyDetails);
    windows->CloseTop(WindowType::StageDetails);
    Settle();

    windows->Open(WindowType::Settings, nullptr, 0);
    Settle();
    Shot("settings");
    EXPECT_TRUE(OnScreen("Settings/Frame"));
    // No Settle follows here: this close and the opening of the generic popup are both settled by
    // the next call, before the picture is taken.
    windows->CloseTop(WindowType::Settings);

    auto popup = std::make_shared<Presentation::Screens::PopupWindow::Data>();
    popup->textId = "battle_leave_sure";
    // The two buttons use different styles, so one picture shows both. Neither is pressed in this
    // test.
    popup->buttons.push_back({"button_yes", Presentation::PopupButtonStyle::Blue, nullptr});
    popup->buttons.push_back({"button_no", Presentation::PopupButtonStyle::Default, nullptr});
    windows->Open(WindowType::GenericPopup, popup, 0);
    Settle();
    Shot("popup");
    EXPECT_TRUE(OnScreen("GenericPopup/Frame"));
}

// Each pair is width and height. 540 by 960 is a 9:16 screen and 1080 by 2400 is 9:20, so a layout
// that fits only one ratio fails on the other.
INSTANTIATE_TEST_SUITE_P(Sizes, StageScreensShot,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2400)));
