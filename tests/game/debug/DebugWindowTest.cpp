// The developer console driven through the GUI's own pointer input over the whole game started
// headless: each page's buttons and what they change, the brush and the grid painter, and a
// screenshot of every page in the build folder.

#include "game/debug/DebugWindow.h"

#include "engine/gui/GuiHost.h"
#include "engine/gui/sdl/SdlGuiDrawer.h"
#include "engine/gui/sdl/SdlGuiInput.h"
#include "engine/render/sdl/SdlFontLibrary.h"
#include "game/battle/ArenaManager.h"
#include "game/battle/GridManager.h"
#include "game/bootstrap/GameComposition.h"
#include "game/content/tables/ContentConstants.h"
#include "game/debug/DebugButton.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/SaveManager.h"
#include "game/state/currency/CurrencyManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/monetization/ShopManager.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/WeaponManager.h"
#include "support/ConfirmedAge.h"
#include "support/GameRuntime.h"
#include "support/ScreenShotGame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <imgui.h>

using Content::BlockColor;
using Content::BlockStatus;
using Presentation::WindowType;

namespace
{

// Runs the game with the console switched on and a GUI host of its own. Each step lays out the GUI
// and records the page's controls under paths such as "Currency/Soft/Add 100"; the helpers find a
// control by path and send pointer input to its position. The test parameter is the screen size as
// width and height.
class ConsoleGame : public Testing::ScreenShotGame
{
protected:
    void SetUp() override
    {
        // Both settings are process-wide statics. They are in place before the base SetUp brings
        // up the game, and TearDown puts them back for the tests that follow.
        Bootstrap::GameComposition::debugConsole = true;
        Bootstrap::GameComposition::debugConsoleFont = []
        {
            const auto found = Engine::Render::SdlFontLibrary::FindFamily("DejaVu Sans");
            // An empty name stands for a font family that is not installed.
            return found ? found->first : std::string();
        };
        // The host exists before the game starts, but the drawer has to wait until after the base
        // SetUp because it needs the renderer's handle.
        gui = std::make_unique<Engine::Gui::GuiHost>();
        ScreenShotGame::SetUp();
        drawer = std::make_unique<Engine::Gui::SdlGuiDrawer>(*gui, renderer->Handle());
        // The second callback tells the renderer whether there is any GUI output to draw over the
        // screens.
        renderer->SetOverlay([this] { drawer->Draw(); }, [this] { return gui->DrawData() != nullptr; });
        // As the game does: the GUI's pass runs once the screens are laid out, before drawing.
        ui->SetPresenter(
            [this](const Engine::Render::DrawList& list)
            {
                const auto size = renderer->OutputSize();
                // The frame must come before Render, because the overlay drawn during Render takes
                // its data from the GUI's latest pass.
                gui->Frame(size.x, size.y, 1.0f / 60);
                renderer->Render(list, Engine::Render::Color::Rgb(0x2F2646));
            });
    }

    void TearDown() override
    {
        // The drawer was built on both the host and the renderer's handle, so it goes first. The
        // host goes last, once the game and its presenter are down.
        drawer.reset();
        ScreenShotGame::TearDown();
        gui.reset();
        Bootstrap::GameComposition::debugConsole = false;
        Bootstrap::GameComposition::debugConsoleFont = nullptr;
    }

    Debugs::DebugWindow& Console()
    {
        // A cast to a reference throws when the window is of another type, so a wrong registration
        // fails the test at once.
        return dynamic_cast<Debugs::DebugWindow&>(
            Presentation::WindowManager::Instance()->GetWindow(WindowType::Debug));
    }

    void OpenConsole()
    {
        // This is a toggle, so the console must be closed when the helper is called. The Step
        // after settling gives a pass with the window at rest, and the control positions come from
        // that pass.
        Debugs::DebugButton::Toggle();
        Settle();
        Step();
    }

    // Presses and releases the control at `path` through the GUI's pointer input; false when the
    // last pass laid out no such control.
    bool Click(const std::string& path)
    {
        const Debugs::DebugWindow::Control* control = Console().FindControl(path);
        // A control below the page's visible part is scrolled into view with the wheel.
        const auto& area = Console().fullRect;
        // Scrolls until the control's bottom edge is at least 4 pixels above the page's lower
        // edge: with a top of 0 and a height of 900 it stops at 896 or less. The control is looked
        // up again after each turn because scrolling moves it, and 60 turns bound the loop.
        for (int turn = 0; turn < 60 && control != nullptr && control->bottom > area.top + area.height - 4;
             ++turn)
        {
            // The wheel acts on what lies under the pointer, so the pointer is first put over the
            // page, right of its middle.
            gui->PointerMoved(area.left + area.width * 0.6f, area.top + area.height * 0.5f);
            gui->Wheel(0, -1);
            Step();
            control = Console().FindControl(path);
        }
        if (control == nullptr)
        {
            // This records a failure but does not leave the test; callers wrap Click in
            // ASSERT_TRUE to stop there.
            ADD_FAILURE() << "no control " << path;
            return false;
        }
        // The middle of the control's visible part (a wide row runs past the console's edge).
        const float x = (control->left + std::min(control->right, area.left + area.width - 24)) / 2;
        // The height needs no clipping like the width above, since the loop has already brought
        // the bottom edge into view.
        const float y = (control->top + control->bottom) / 2;
        // Moving, pressing and releasing each get a frame of their own. The GUI has to see the
        // pointer over the control, then the button held, then let go, before it counts a click.
        gui->PointerMoved(x, y);
        Step();
        gui->PointerButton(0, true);
        Step();
        gui->PointerButton(0, false);
        Step();
        return true;
    }

    bool Has(const std::string& path) { return Console().FindControl(path) != nullptr; }

    // A control that was not laid out counts as not enabled, the same as one shown greyed out.
    bool Enabled(const std::string& path)
    {
        const auto* control = Console().FindControl(path);
        return control != nullptr && control->enabled;
    }

    void ShowPage(const std::string& name)
    {
        // A failed ASSERT here returns from this helper only; the calling test carries on with its
        // next line.
        ASSERT_TRUE(Click("Pages/" + name));
        // One more pass, so that the controls looked up next belong to the page just chosen.
        Step();
    }

    // Equips the starting loadout and opens the battle; with `sameColour` the arena's second slot
    // then holds a second weapon of the first slot's colour (the loadout editor never allows it).
    void StartBattle(bool sameColour = false)
    {
        const auto& constants = Content::ContentConstants::Instance()->data;
        auto& arena = *State::ArenaManager::Instance();
        arena.SetHero(State::HeroManager::Instance()->Find(constants.startingHeroes.at(0)));
        std::vector<State::Weapon*> chosen;
        for (int slot = 0; slot < 4; ++slot)
        {
            // The weapons are kept in slot order because the first one is needed again below, when
            // a second of its colour is looked for.
            chosen.push_back(State::WeaponManager::Instance()->Find(constants.startingWeapons.at(slot)));
        }
        for (int slot = 0; slot < 4; ++slot)
        {
            arena.SetWeapon(chosen[static_cast<size_t>(slot)], slot);
        }
        State::StageManager::Instance()->AttemptStage(State::StageManager::Instance()->stages.at(0));
        Settle();
        // The battle window must be open before anything else, since the console's Battle page
        // offers nothing without it.
        ASSERT_TRUE(Presentation::WindowManager::Instance()->IsOpen(WindowType::Battle));
        if (sameColour)
        {
            for (State::Weapon& weapon : State::WeaponManager::Instance()->weapons)
            {
                // Addresses are compared so that the weapon in the first slot is not taken as its
                // own double.
                if (weapon.Color() == chosen[0]->Color() && &weapon != chosen[0])
                {
                    // Written straight into the slot and not through SetWeapon, as this is a
                    // loadout the game itself does not let a player choose.
                    arena.weapons[1] = &weapon;
                    break;
                }
            }
            // If the loop found no match, the second slot still holds its old weapon and the test
            // stops here with the reason.
            ASSERT_EQ(arena.weapons[1]->Color(), chosen[0]->Color())
                << "the content has one weapon of a colour";
        }
    }

    // Declared before the drawer, so that the drawer, which refers to it, is also destroyed first
    // if TearDown has not released them.
    std::unique_ptr<Engine::Gui::GuiHost> gui;
    std::unique_ptr<Engine::Gui::SdlGuiDrawer> drawer;
};

using Phone = ConsoleGame;

} // namespace

// Each button works on the result of the one before: a start of 50 would go to 150, then 300, then
// 0.
TEST_P(Phone, TheCurrencyPageChangesTheAmountsAndQueuesASave)
{
    OpenConsole();
    auto& soft = State::CurrencyManager::Instance()->Handle(Content::CurrencyType::Soft);
    const int start = soft.Amount();
    // The amount is part of the label and so of the path, which makes finding the control a check
    // of the number shown.
    ASSERT_TRUE(Has("Currency/Soft/Soft: " + std::to_string(start)));
    ASSERT_TRUE(Click("Currency/Soft/Add 100"));
    EXPECT_EQ(soft.Amount(), start + 100);
    EXPECT_TRUE(State::SaveManager::Instance()->SaveIsQueued());
    ASSERT_TRUE(Click("Currency/Soft/Double"));
    EXPECT_EQ(soft.Amount(), 2 * (start + 100));
    ASSERT_TRUE(Click("Currency/Soft/Reset"));
    EXPECT_EQ(soft.Amount(), 0);
    EXPECT_TRUE(Has("Currency/Soft/Soft: 0"));
}

TEST_P(Phone, TheWeaponAndHeroPagesChangeShardsAndLevels)
{
    OpenConsole();
    ShowPage("Weapons");
    State::Weapon& weapon = State::WeaponManager::Instance()->weapons.at(0);
    // Shards are kept in the inventory as an item under the weapon's own id, so the page's buttons
    // are checked there and not on the weapon.
    State::Item& shards = State::InventoryManager::Instance()->GetItem(weapon.Id());
    const int before = shards.GetAmount();
    ASSERT_TRUE(Click("Weapons/" + weapon.Id() + "/+10"));
    EXPECT_EQ(shards.GetAmount(), before + 10);
    ASSERT_TRUE(Click("Weapons/" + weapon.Id() + "/x2"));
    // Doubling applies to the amount after the +10: 5 would become 15 and then 30.
    EXPECT_EQ(shards.GetAmount(), 2 * (before + 10));
    ASSERT_TRUE(Click("Weapons/" + weapon.Id() + "/Lock"));
    EXPECT_EQ(weapon.Level(), 0);

    ShowPage("Heroes");
    State::Hero& hero = State::HeroManager::Instance()->heroes.at(0);
    State::Item& heroShards = State::InventoryManager::Instance()->GetItem(hero.Id());
    ASSERT_TRUE(Click("Heroes/" + hero.Id() + "/Add 10"));
    // Compared with a plain 10, so this hero must have no shards in a fresh game.
    EXPECT_EQ(heroShards.GetAmount(), 10);
    ASSERT_TRUE(Click("Heroes/" + hero.Id() + "/Reset"));
    EXPECT_EQ(heroShards.GetAmount(), 0);
    ASSERT_TRUE(Click("Heroes/" + hero.Id() + "/Lock"));
    EXPECT_EQ(hero.Level(), 0);
    EXPECT_TRUE(State::SaveManager::Instance()->SaveIsQueued());
}

TEST_P(Phone, TheStagesPageUnlocksResetsAndSetsTheDailyCount)
{
    OpenConsole();
    ShowPage("Stages");
    auto* stages = State::StageManager::Instance();
    const std::string first = stages->stages.at(0).Id();
    const std::string third = stages->stages.at(2).Id();
    // A fresh game: the first stage is open, every later one offers to unlock.
    EXPECT_TRUE(Has("Stages/" + first + "/Unlocked"));
    EXPECT_TRUE(Has("Stages/" + third + "/Unlock"));
    EXPECT_TRUE(Has("Stages/" + stages->stages.back().Id() + "/Unlock"));

    // Unlocking a stage finishes all those before it but not the stage itself, so the first two
    // become done and the third is left open to play.
    ASSERT_TRUE(Click("Stages/" + third + "/Unlock"));
    EXPECT_TRUE(stages->stages.at(0).Done());
    EXPECT_TRUE(stages->stages.at(1).Done());
    EXPECT_FALSE(stages->stages.at(2).Done());
    EXPECT_TRUE(Has("Stages/" + third + "/Unlocked"));
    // Resetting goes the other way: clearing the first stage also clears the second, which was
    // done after it.
    ASSERT_TRUE(Click("Stages/" + first + "/Reset"));
    EXPECT_FALSE(stages->stages.at(0).Done());
    EXPECT_FALSE(stages->stages.at(1).Done());

    ASSERT_TRUE(Click("Stages/Daily rewards set almost max"));
    const auto status = stages->GetDailyRewardStatus("orbs");
    // Almost max leaves exactly one claim for the day: with a limit of 5, four are claimed.
    EXPECT_EQ(status.claimed, status.limit - 1);
    ASSERT_TRUE(Click("Stages/Daily rewards reset"));
    EXPECT_EQ(stages->GetDailyRewardStatus("orbs").claimed, 0);
    EXPECT_TRUE(State::SaveManager::Instance()->SaveIsQueued());
}

TEST_P(Phone, TheShopPageStartsAndClearsOffersAndResetsTheAdOffer)
{
    OpenConsole();
    ShowPage("Shop");
    auto* shop = State::ShopManager::Instance();
    // The game may have started offers of its own, and the counts below need an empty list to
    // begin with.
    shop->DebugClearTimedOffers();
    ASSERT_TRUE(Click("Shop/Start special offers"));
    EXPECT_EQ(shop->GetActiveSpecialOffers().size(), 2u);
    ASSERT_TRUE(Click("Shop/Start weapon offer"));
    // The weapon offer joins the same list as the two special offers, which makes three.
    EXPECT_EQ(shop->GetActiveSpecialOffers().size(), 3u);
    ASSERT_TRUE(Click("Shop/Clear timed offers"));
    EXPECT_TRUE(shop->GetActiveSpecialOffers().empty());
    EXPECT_TRUE(shop->GetActiveHotOffers().empty());

    ASSERT_TRUE(Click("Shop/Almost reset ad offer"));
    // A snapshot taken between the two buttons; it shows at the end that a reset leaves the number
    // of tiers alone.
    const auto almost = shop->GetAdOfferInfo();
    ASSERT_TRUE(Click("Shop/Reset ad offer"));
    const auto reset = shop->GetAdOfferInfo();
    EXPECT_EQ(reset.currentTier, 0);
    // With no cooldown date and the tier back at 0, the offer can be watched at once.
    EXPECT_FALSE(reset.cooldownDate.has_value());
    EXPECT_TRUE(shop->CanWatchAdOffer());
    EXPECT_TRUE(Has("Shop/Ad offer (0/" + std::to_string(reset.maxTier) + ")"));
    EXPECT_EQ(almost.maxTier, reset.maxTier);
    EXPECT_TRUE(State::SaveManager::Instance()->SaveIsQueued());
}

TEST_P(Phone, SelectingAPageStartsItAtTheTop)
{
    OpenConsole();
    ShowPage("Stages");
    // Scroll the long stage list down with the wheel over the page.
    const auto* row = Console().FindControl("Stages/Daily rewards reset");
    ASSERT_NE(row, nullptr);
    // A point beside and below the button, over the page itself, so that the wheel scrolls the
    // list.
    gui->PointerMoved(row->right + 10, row->bottom + 40);
    for (int i = 0; i < 5; ++i)
    {
        gui->Wheel(0, -5);
        Step();
    }
    // Element 1 is the vertical offset. It has to be above 0 here, or the zeros below would prove
    // nothing.
    EXPECT_GT(Console().categoryScroll[1], 0);
    ShowPage("Weapons");
    EXPECT_EQ(Console().categoryScroll[1], 0);
    ShowPage("Stages");
    // One frame more than ShowPage gives, so that an old offset brought back late would be
    // noticed.
    Step();
    EXPECT_EQ(Console().categoryScroll[1], 0);
}

// The page can still be opened outside a battle, but it shows a notice in place of its buttons.
TEST_P(Phone, TheBattlePageIsDisabledOutsideABattle)
{
    OpenConsole();
    ShowPage("Battle");
    EXPECT_TRUE(Has("Battle/Disabled outside of battle"));
    EXPECT_FALSE(Has("Battle/Force victory"));
}

TEST_P(Phone, TheBrushKeepsOrResetsItsStatusByColour)
{
    StartBattle();
    OpenConsole();
    ShowPage("Battle");
    auto& console = Console();
    const BlockColor first = State::ArenaManager::Instance()->weapons[0]->Color();
    const BlockColor second = State::ArenaManager::Instance()->weapons[1]->Color();
    const std::string firstName(Utility::EnumName(first));
    const std::string secondName(Utility::EnumName(second));
    // The steps below switch between two loadout colours, which tells nothing if both weapons
    // share one.
    ASSERT_NE(first, second);
    // Colourless to start with: its statuses, with None shown as "Random" and disabled.
    EXPECT_FALSE(Enabled("Battle/Color/Colorless"));
    // The choice in use is disabled, so colourless and its None status cannot be clicked. None
    // reads "Random" here but "Clean" once a colour is chosen.
    EXPECT_FALSE(Enabled("Battle/Status/Random"));
    EXPECT_TRUE(Enabled("Battle/Status/Rock"));

    ASSERT_TRUE(Click("Battle/Color/" + firstName));
    EXPECT_EQ(console.brushColor, first);
    EXPECT_TRUE(Has("Battle/Status/Clean"));
    // Multi is chosen under the first colour to see whether it survives two changes: to another
    // colour, where it stays, and to colourless, where it falls back to None.
    ASSERT_TRUE(Click("Battle/Status/Multi"));
    EXPECT_EQ(console.brushStatus, BlockStatus::Multi);
    // Another colour keeps a coloured status; colourless drops it.
    ASSERT_TRUE(Click("Battle/Color/" + secondName));
    EXPECT_EQ(console.brushColor, second);
    EXPECT_EQ(console.brushStatus, BlockStatus::Multi);
    ASSERT_TRUE(Click("Battle/Color/Colorless"));
    EXPECT_EQ(console.brushStatus, BlockStatus::None);
    // The reset works in both directions: Rock, chosen while colourless, is dropped when a colour
    // is picked.
    ASSERT_TRUE(Click("Battle/Status/Rock"));
    ASSERT_TRUE(Click("Battle/Color/" + firstName));
    EXPECT_EQ(console.brushStatus, BlockStatus::None);
}

TEST_P(Phone, TwoWeaponsOfOneColourShowItTwiceAndBothAreDisabledWhileChosen)
{
    StartBattle(true);
    OpenConsole();
    ShowPage("Battle");
    const BlockColor shared = State::ArenaManager::Instance()->weapons[0]->Color();
    const std::string name(Utility::EnumName(shared));
    // These pointers refer to the controls of the latest pass, so they are only counted, before
    // the click brings new passes.
    std::vector<const Debugs::DebugWindow::Control*> buttons;
    for (const auto& control : Console().Controls())
    {
        if (control.path == "Battle/Color/" + name)
        {
            buttons.push_back(&control);
        }
    }
    // Both buttons have the same path, which is why they are counted over all controls and not
    // looked up with FindControl.
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_TRUE(Click("Battle/Color/" + name));
    int disabled = 0;
    for (const auto& control : Console().Controls())
    {
        // The conditional binds weakest, so the whole test before the question mark decides
        // between 1 and 0.
        disabled += control.path == "Battle/Color/" + name && !control.enabled ? 1 : 0;
    }
    EXPECT_EQ(disabled, 2);
}

// Builds a chain of two painted cells, then paints one of them again. The grid must let go of the
// chain and still apply the new status.
TEST_P(Phone, PaintingACellOfTheChainDropsTheChainFirst)
{
    StartBattle();
    OpenConsole();
    ShowPage("Battle");
    auto* grid = State::GridManager::Instance();
    const BlockColor paint = State::ArenaManager::Instance()->weapons[0]->Color();
    const std::string colour(Utility::EnumName(paint));
    // Two neighbours painted plain in a loadout colour make a chain.
    State::Cell* first = grid->GetCell(0, 0);
    State::Cell* second = grid->GetCell(0, 1);
    // The cells are used through their pointers from here on, so both must exist in this stage's
    // grid.
    ASSERT_TRUE(first != nullptr && second != nullptr);
    ASSERT_TRUE(Click("Battle/Color/" + colour));
    ASSERT_TRUE(Click("Battle/Grid/0x0"));
    ASSERT_TRUE(Click("Battle/Grid/0x1"));
    // The paint must have taken before the chain is tried, since the chain relies on two
    // neighbours of one colour.
    ASSERT_EQ(first->block->color, paint);
    ASSERT_TRUE(grid->TryStartCell(first));
    ASSERT_TRUE(grid->TryChainCell(second));
    // The second cell counts 1 while it is chained and 0 once the chain is gone, so this value
    // makes the later check mean something.
    ASSERT_EQ(grid->GetChainIndex(second), 1);

    // Only the status changes; the brush keeps its colour, so the cell should end up frozen in the
    // same colour.
    ASSERT_TRUE(Click("Battle/Status/Freeze"));
    ASSERT_TRUE(Click("Battle/Grid/0x1"));
    EXPECT_EQ(grid->GetChainIndex(first), 0);
    EXPECT_EQ(grid->GetChainIndex(second), 0);
    EXPECT_EQ(second->block->color, paint);
    EXPECT_EQ(second->block->status, BlockStatus::Freeze);
}

TEST_P(Phone, TheBattlePageForcesTheOutcome)
{
    StartBattle();
    OpenConsole();
    ShowPage("Battle");
    ASSERT_TRUE(Click("Battle/Force victory"));
    // The summary opens after the battle has wound up, so the game is left to settle before
    // looking for it.
    Settle();
    EXPECT_TRUE(Presentation::WindowManager::Instance()->IsOpen(WindowType::Summary));
}

TEST_P(Phone, TheTutorialPageOffersNoForcedFinishOnceFinished)
{
    OpenConsole();
    ShowPage("Tutorial");
    // The game this fixture starts is already in the tutorial's last phase, so no step is needed
    // to get there.
    EXPECT_TRUE(Has("Tutorial/Phase: End"));
    EXPECT_FALSE(Has("Tutorial/Force finish"));
}

TEST_P(Phone, TheConsoleTakesThePointerOnlyWhereItLies)
{
    OpenConsole();
    // Goes through real SDL events, unlike the other tests, because Handle's return value says
    // whether the GUI took the event or left it to the game.
    Engine::Gui::SdlGuiInput input(*gui);
    const auto* button = Console().FindControl("Currency/Soft/Add 100");
    ASSERT_NE(button, nullptr);
    auto press = [&](float x, float y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<int>(x);
        event.motion.y = static_cast<int>(y);
        // The GUI learns what lies under the pointer in its next pass, so the motion needs a Step
        // before the button goes down.
        input.Handle(event);
        Step();
        // SDL_Event is a union, so it is cleared before being filled as another kind of event.
        event = SDL_Event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(x);
        event.button.y = static_cast<int>(y);
        const bool taken = input.Handle(event);
        // Press and release share the same fields, so changing the type is enough to let go at the
        // same place. Without a release the button would still be held at the next press.
        event.type = SDL_MOUSEBUTTONUP;
        input.Handle(event);
        Step();
        return taken;
    };
    EXPECT_TRUE(press((button->left + button->right) / 2, (button->top + button->bottom) / 2));
    // The hub bar at the bottom of the screen lies outside the console.
    EXPECT_FALSE(press(10, static_cast<float>(GetParam().second) - 10));
    // Closed, it takes nothing.
    Debugs::DebugButton::Toggle();
    // Once closed and settled, the very spot that was taken before must fall through to the game.
    Settle();
    Step();
    EXPECT_FALSE(press((button->left + button->right) / 2, (button->top + button->bottom) / 2));
}

// Phone and Shots name the same class, but each is a suite with its own sizes: behaviour runs at
// one size, pictures at two. A height of 960 puts the hub bar press above at y 950.
INSTANTIATE_TEST_SUITE_P(Sizes, Phone, ::testing::Values(std::make_pair(540, 960)));

using Shots = ConsoleGame;

TEST_P(Shots, EveryPageIsDrawnOverTheScreens)
{
    // A battle has to be running, or the Battle page would be pictured with only its notice.
    StartBattle();
    OpenConsole();
    for (const char* page : {"Currency", "Weapons", "Heroes", "Stages", "Shop", "Battle", "Tutorial"})
    {
        ShowPage(page);
        Step();
        Shot(std::string("console_") + page);
        EXPECT_TRUE(Has(std::string("Pages/") + page));
    }
    // The button that opens the console stays on the screen while the console is open.
    EXPECT_TRUE(OnScreen("DebugToggle/Button"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Shots,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2400)));

TEST(DebugWindowFont, ScalesWithTheScreenWidth)
{
    struct Case
    {
        float width;
        float skin;
        float multiplier;
        int expected;
    };
    // The expected sizes grow with the width and match skin times multiplier at 720: 14 * 2 is 28
    // there, 56 at 1440 and 21 at 540. At 1080, 13 * 1 gives 19.5, which becomes 20.
    for (const Case& c :
         {Case{1440, 14, 2, 56}, Case{720, 14, 2, 28}, Case{540, 14, 2, 21}, Case{1080, 13, 1, 20}})
    {
        EXPECT_EQ(Debugs::DebugWindow::SkinFontSize(c.width, c.skin, c.multiplier), c.expected) << c.width;
    }
}

// Starts from the bare runtime, with no game composition registered, so startup never completes in
// its test.
class ConsoleBeforeStartup : public Testing::GameRuntimeTest
{
};

TEST_F(ConsoleBeforeStartup, DrawsNothingUntilStartupHasCompleted)
{
    Engine::Gui::GuiHost gui;
    Engine::UI::UiSystem ui(*runtime);
    auto& root = Engine::UI::UiSystem::CreateRoot(runtime->CreateScene("Main"), "Windows");
    auto& console = Debugs::DebugWindow::Build(root, std::nullopt);
    // The console is hooked in as a GUI pass, so the Frame below really calls it and the empty
    // result is its own decision.
    gui.AddPass([&console] { console.Gui(); });
    gui.Frame(540, 960, 1.0f / 60);
    EXPECT_FALSE(console.ready);
    EXPECT_TRUE(console.Controls().empty());
    ASSERT_NE(gui.DrawData(), nullptr);
    // The frame still produces draw data, but with no command list in it, so nothing would reach
    // the screen.
    EXPECT_EQ(gui.DrawData()->CmdListsCount, 0);
}

class ConsoleInReleaseBuilds : public Testing::GameRuntimeTest
{
protected:
    // A fixture member, so it is in place before the test body seeds the age and stays until after
    // the body ends.
    TestSupport::ScopedMemoryPrefs prefs;
};

TEST_F(ConsoleInReleaseBuilds, IsAbsentUnlessAsked)
{
    // Set explicitly, because the flag is static and shared with the tests that switch the console
    // on. It has to be off before Register runs.
    Bootstrap::GameComposition::debugConsole = false;
    TestSupport::SeedConfirmedAge();
    Engine::UI::UiSystem ui(*runtime);
    Bootstrap::GameComposition::Register(*runtime);
    runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
    // Waits for startup for at most 120 rounds; the assertion after it tells a finished startup
    // from one that ran out of rounds.
    for (int frame = 0; frame < 120 && State::InitManager::Current() != State::InitPhase::Completed; ++frame)
    {
        Frames();
    }
    ASSERT_EQ(State::InitManager::Current(), State::InitPhase::Completed);
    // FindWindow gives null for a window that was never registered, so absence can be checked
    // directly.
    EXPECT_EQ(Presentation::WindowManager::Instance()->FindWindow(WindowType::Debug), nullptr);
    EXPECT_EQ(ui.Find("Windows/DebugToggle"), nullptr);
    // Toggling without a console must do nothing, even after a few frames: it may not create the
    // window on demand.
    Debugs::DebugButton::Toggle();
    Frames(5);
    EXPECT_EQ(Presentation::WindowManager::Instance()->FindWindow(WindowType::Debug), nullptr);
}
