// Starts the whole game headless on a new player's save and draws the tutorial's guidance with the
// real renderer into PNGs in the build folder at a small and a tall phone size: the advisor on
// either side and in the middle, and the hole with its arrow on a map node, a stage's weapon and
// the loadout editor, so that they can be looked at; checks that the advisor and the pointed
// element stay on the screen.

#include "game/battle/ArenaManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/loadout/LoadoutWeaponSlot.h"
#include "game/presentation/screens/tutorial/TutorialLoadoutWindow.h"
#include "game/presentation/screens/tutorial/TutorialStageListWindow.h"
#include "game/presentation/screens/tutorial/TutorialWindow.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/tutorial/TutorialManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "support/ScreenShotGame.h"

#include <gtest/gtest.h>

using Presentation::WindowType;
using Presentation::Tutorial::TutorialWindow;
using State::TutorialPhase;

namespace
{

class TutorialScreensShot : public Testing::ScreenShotGame
{
protected:
    TutorialScreensShot() : ScreenShotGame(TutorialAtStart::Running) {}

    Presentation::WindowManager& Windows() { return *Presentation::WindowManager::Instance(); }
    TutorialWindow& Overlay()
    {
        return dynamic_cast<TutorialWindow&>(Windows().GetWindow(WindowType::Tutorial));
    }

    void Jump(TutorialPhase phase, int step = 0)
    {
        auto& tutorial = *State::TutorialManager::Instance();
        tutorial.state->phase = phase;
        tutorial.SetStep(step);
        tutorial.Start();
        Settle();
    }

    // Presses a widget as a button press would.
    void Press(Engine::UI::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        auto* button = dynamic_cast<Engine::UI::Button*>(widget);
        if (button == nullptr)
        {
            button = widget->GetNode().GetComponent<Engine::UI::Button>();
        }
        ASSERT_NE(button, nullptr) << widget->Path();
        button->Press();
        Settle();
    }

    // Checks the guidance on show and writes the frame to NAME_WxH.png in the build folder.
    void Shot(const std::string& name)
    {
        TutorialWindow& overlay = Overlay();
        ASSERT_TRUE(Windows().IsOpen(WindowType::Tutorial)) << name;
        if (overlay.data->advisor)
        {
            EXPECT_TRUE(OnScreen(overlay.advisorGroup.Get())) << name;
        }
        if (overlay.data->arrow)
        {
            EXPECT_TRUE(OnScreen(overlay.data->arrow->target.Get())) << name;
            ASSERT_EQ(overlay.arrows.size(), 1u) << name;
            EXPECT_TRUE(OnScreen(overlay.arrows.front().Get())) << name;
        }
        ScreenShotGame::Shot("tutorial_" + name);
    }
};

TEST_P(TutorialScreensShot, TheGuidanceOfTheMapThePopupAndTheEditor)
{
    // The greeting: the advisor on the right over the darkened map.
    Shot("greeting_right");
    Press(Overlay().advisorButton.Get());
    // The first stage's node in the hole, with the arrow above it.
    Shot("map_node");

    auto* weapon = State::WeaponManager::Instance()->Find("eq_1");
    State::InventoryManager::Instance()->AddAmount(weapon->Costs());
    State::WeaponManager::Instance()->UpgradeWeapon(*weapon);
    auto& stages = State::StageManager::Instance()->stages;
    stages[0].Saved().done = stages[1].Saved().done = true;
    Jump(TutorialPhase::Battle3);
    auto& map = dynamic_cast<Presentation::Tutorial::TutorialStageListWindow&>(
        Windows().GetWindow(WindowType::StageList));
    Press(map.NodeWidget(2));
    Press(Overlay().advisorButton.Get());
    // The stage popup's fourth weapon in the hole.
    Shot("stage_weapon");
    Press(Overlay().data->arrow->target.Get()->Find("Press"));
    Press(Overlay().data->arrow->target.Get());
    // The editor while the card is to be dragged: the advisor on the left over the uncovered editor.
    Shot("loadout_left");
    // The guided drop done, the arrow at the editor's close button in its top corner.
    auto& editor = dynamic_cast<Presentation::Tutorial::TutorialLoadoutWindow&>(
        Windows().GetWindow(WindowType::Loadout));
    for (const auto& slot : editor.weaponSlots)
    {
        if (State::ArenaManager::Instance()->weapons[static_cast<size_t>(slot->index)]->Color() ==
            Content::BlockColor::Red)
        {
            State::ArenaManager::Instance()->SetWeapon(weapon, slot->index);
        }
    }
    Settle();
    Shot("loadout_close");

    // The advisor in the middle, over the map.
    Windows().CloseAll(WindowType::Loadout);
    Windows().CloseAll(WindowType::StageDetails);
    Windows().CloseAll(WindowType::Tutorial);
    Settle();
    TutorialWindow::Data centre;
    centre.advisor = TutorialWindow::Advisor{[] {}, 0, 1, "tutorial_menu_6"};
    centre.overlay = TutorialWindow::Overlay{};
    TutorialWindow::Open(std::move(centre));
    Settle();
    Shot("advisor_centre");
}

TEST_P(TutorialScreensShot, TheGuidanceOfTheHubTabsAndTheShop)
{
    Jump(TutorialPhase::UpgradeHero);
    // The hero list's tab in the hole of the map.
    Shot("hub_tab");
    Press(Overlay().data->arrow->target.Get());
    // The tutorial's hero on the list.
    Shot("hero_tile");
    Windows().CloseAll(WindowType::Tutorial);
    Windows().Open(WindowType::StageList, nullptr, 0);
    Settle();
    Jump(TutorialPhase::Shop);
    Press(Overlay().data->arrow->target.Get());
    // The tutorial chest, scrolled into view.
    Shot("shop_chest");
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialScreensShot,
                         ::testing::Values(std::pair<int, int>{540, 960}, std::pair<int, int>{1080, 2400}));

} // namespace
