// Starts the whole game headless, draws the weapon list, the weapon popup and the level table with
// the real renderer into PNGs in the build folder at a small and a tall phone size, so that they can
// be looked at, and checks that nothing important is cut off.

#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/weapons/WeaponDetailsWindow.h"
#include "game/presentation/screens/weapons/WeaponListWindow.h"
#include "game/state/core/SaveManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "support/ScreenShotGame.h"
#include "support/MemoryPrefs.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using Presentation::WindowType;
using State::InitManager;

namespace
{

class WeaponScreensShot : public Testing::ScreenShotGame
{
};

} // namespace

TEST_P(WeaponScreensShot, TheWeaponScreensFitTheScreen)
{
    auto* windows = Presentation::WindowManager::Instance();
    // Shards for a few weapons, so that bars are part full and one weapon can be unlocked.
    auto& inventory = *State::InventoryManager::Instance();
    auto& roster = *State::WeaponManager::Instance();
    inventory.GetItem(roster.weapons.at(0).Id()).ChangeAmount(7);
    inventory.GetItem(roster.weapons.at(1).Id()).ChangeAmount(25);
    windows->Open(WindowType::WeaponList, nullptr, 0);
    Settle();
    Shot("weapon_list");
    for (const char* path : {"WeaponList/Title", "WeaponList/Tabs", "WeaponList/Weapons/Weapon"})
    {
        EXPECT_TRUE(OnScreen(path)) << path;
    }
    auto* list =
        dynamic_cast<Presentation::Screens::WeaponListWindow*>(&windows->GetWindow(WindowType::WeaponList));
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->currentWeapons.empty());
    list->ActionWeaponSelected(*list->currentWeapons.front());
    Settle();
    Shot("weapon_popup");
    for (const char* path :
         {"WeaponDetails/Frame", "WeaponDetails/Frame/Info", "WeaponDetails/Frame/Upgrade/UpgradeButton"})
    {
        EXPECT_TRUE(OnScreen(path)) << path;
    }
    auto* popup = dynamic_cast<Presentation::Screens::WeaponDetailsWindow*>(
        &windows->GetWindow(WindowType::WeaponDetails));
    ASSERT_NE(popup, nullptr);
    popup->ActionNext();
    Settle();
    Shot("weapon_popup_next");
    popup->ActionInfo();
    Settle();
    Shot("weapon_levels");
    EXPECT_TRUE(OnScreen("WeaponLevels/Frame"));

    // The longest ability texts: a conversion with its status described below it.
    windows->CloseTop(WindowType::WeaponLevels);
    Settle();
    list->ActionCategorySelected(Content::BlockColor::Blue);
    auto converter =
        std::find_if(list->currentWeapons.begin(), list->currentWeapons.end(),
                     [](const State::Weapon* w) { return w->AbilityStatus() != Content::BlockStatus::None; });
    ASSERT_NE(converter, list->currentWeapons.end());
    list->ActionWeaponSelected(**converter);
    Settle();
    Shot("weapon_popup_status");
    popup->ActionInfo();
    Settle();
    Shot("weapon_levels_status");
}

INSTANTIATE_TEST_SUITE_P(Sizes, WeaponScreensShot,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2400)));
