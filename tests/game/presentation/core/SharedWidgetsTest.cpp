/*
 * Exercises the shared interface pieces on a live widget tree and window manager: bars, reward
 * order, item graphics, the slide between main screens, and buttons that open windows. Each test
 * builds its widgets under the fixture's root, connects them by hand through public fields,
 * triggers one action and reads the outcome from sizes, sprites, positions or open windows. Window
 * actions take several frames, so those tests either stop part-way to look at the movement or run
 * until the manager is idle. The slide controller and the item roster are static state, which the
 * fixture resets after each test.
 */
#include "WindowFixture.h"

#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/CurrencyBar.h"
#include "game/presentation/core/DoubleBar.h"
#include "game/presentation/core/ItemDisplay.h"
#include "game/presentation/core/ItemGrader.h"
#include "game/presentation/core/ScreenWindowAnimationController.h"
#include "game/presentation/core/SingleBar.h"
#include "game/presentation/core/WindowButton.h"
#include "support/FinishedTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Presentation::Generic;
using Presentation::WindowSettings;
using Presentation::WindowType;
using Testing::Plain;

namespace
{
class SharedWidgetsTest : public Testing::WindowManagerFixture
{
protected:
    // The slide controller remembers the last screen by pointer and the roster holds functions
    // supplied by a test, so both are dropped before the fixture's own teardown runs.
    void TearDown() override
    {
        ScreenWindowAnimationController::Reset();
        ItemDisplay::SetRoster({});
        WindowManagerFixture::TearDown();
    }

    Engine::UI::Widget& Bar(const std::string& name, float width)
    {
        auto& bar = root->Add<Engine::UI::Widget>(name);
        bar.SetSize({width, 20});
        return bar;
    }
};

// A main screen that opens with the shared slide.
class SlidingScreen : public Presentation::Window
{
public:
    using Window::Window;
    // Hands the whole opening over to the shared slide and finishes when the slide does, so the
    // manager's wait for the opening covers the slide too.
    Engine::Task<> AnimationCustom(float duration, float, float, Engine::CancellationToken token) override
    {
        co_await ScreenWindowAnimationController::OnWindowOpen(*this, duration, token);
    }
    void SetActive(bool) override {}
};
} // namespace

TEST_F(SharedWidgetsTest, BarsSizeToTheirSharesAndShowTheDifference)
{
    auto& full = Bar("Full", 200);
    auto& normal = Bar("Normal", 0);
    auto& change = Bar("Change", 0);
    auto& tooltip = Bar("Tooltip", 10);
    auto& label = tooltip.Add<Engine::UI::Label>("Label");
    auto& bar = root->GetNode().AddComponent<DoubleBar>();
    bar.barFull = &full;
    bar.barNormal = &normal;
    bar.barChange = &change;
    bar.tooltip = &tooltip;
    bar.labelChange = &label;
    struct Case
    {
        int current, next;
        float normal, change;
        bool tip;
        const char* text;
    };
    // The full bar is 200 wide and the maximum 100, so each point is worth 2. For 30 to 50 the
    // normal bar takes the smaller value, 60, and the change bar the larger, 100, leaving the
    // difference visible between them. 50 to 30 gives the same widths and just the sign of the
    // text changes. 150 to 160 clamps both bars to 200, but the text still shows the real
    // difference, +10.
    for (Case c : {Case{30, 50, 60, 100, true, "+20"}, Case{50, 30, 60, 100, true, "-20"},
                   Case{40, 40, 80, 80, false, ""}, Case{150, 160, 200, 200, true, "+10"}})
    {
        // Cleared first so that the case without a change proves the text is left empty, rather
        // than showing "-20" from the case before.
        label.SetText("");
        bar.Set(c.current, c.next, 100);
        EXPECT_FLOAT_EQ(normal.Size().x, c.normal) << c.current;
        EXPECT_FLOAT_EQ(change.Size().x, c.change) << c.current;
        EXPECT_EQ(tooltip.ActiveSelf(), c.tip) << c.current;
        EXPECT_EQ(label.Text(), c.text) << c.current;
    }

    auto& fill = Bar("Fill", 0);
    auto& single = root->GetNode().AddComponent<SingleBar>();
    single.barFull = &full;
    single.barFill = &fill;
    // Out-of-range values are clamped at both ends: 150 of 100 fills the whole 200, and -5 gives a
    // width of 0 rather than a negative one.
    single.Set(150, 100);
    EXPECT_FLOAT_EQ(fill.Size().x, 200);
    single.Set(-5, 100);
    EXPECT_FLOAT_EQ(fill.Size().x, 0);
}

TEST_F(SharedWidgetsTest, RewardsSortHeroesFirstThenWeaponsThenTheRest)
{
    const auto* heroes = Content::ContentHeroes::Instance();
    const auto* weapons = Content::ContentWeapons::Instance();
    // These are fatal checks because the first entry of each table is read below. Taking the ids
    // from the tables keeps the test independent of particular heroes or weapons.
    ASSERT_TRUE(heroes != nullptr && !heroes->data.empty());
    ASSERT_TRUE(weapons != nullptr && !weapons->data.empty());
    using Content::Common::ItemStack;
    std::vector<ItemStack> rewards{ItemStack("soft", 10), ItemStack(weapons->data[0].id, 1),
                                   ItemStack(heroes->data[0].id, 1), ItemStack("hard", 5)};
    const ItemGrader& grader = ItemGrader::Instance();
    // Compare is positive when its first item ranks higher, so "> 0" puts the highest rank in
    // front. The stable sort keeps equally ranked items in the order in which they were given.
    std::stable_sort(rewards.begin(), rewards.end(),
                     [&](const ItemStack& a, const ItemStack& b) { return grader.Compare(&a, &b) > 0; });
    EXPECT_EQ(rewards[0].id, heroes->data[0].id);
    EXPECT_EQ(rewards[1].id, weapons->data[0].id);
    EXPECT_EQ(rewards[2].id, "soft");
    EXPECT_EQ(rewards[3].id, "hard");
    // A missing item ranks below a real one, on whichever side it is passed.
    EXPECT_EQ(grader.Compare(&rewards[0], nullptr), 1);
    EXPECT_EQ(grader.Compare(nullptr, &rewards[0]), -1);
}

TEST_F(SharedWidgetsTest, ItemGraphicsComeByRosterAndId)
{
    Presentation::SpriteList sprites;
    for (const char* id : {"icon_soft", "shop_bg_other", "shop_bg_hard", "icon_hard", "icon_hero_knight",
                           "shop_bg_hero", "icon_weapon_axe", "icon_weapon_mana_normal_Red"})
    {
        sprites.list.push_back({id, std::make_shared<Presentation::Sprite>(Presentation::Sprite{std::string(id)})});
    }
    Presentation::AssetManager::Instance()->Register(sprites);
    // The roster is two functions: one gives a weapon's icon and colour, or nothing if the id is
    // no weapon, and the other tells whether an id is a hero. Here "axe" is the one weapon and
    // "knight" the one hero.
    ItemDisplay::SetRoster({[](std::string_view id) -> std::optional<ItemDisplay::WeaponLook> {
                                if (id == "axe")
                                {
                                    return ItemDisplay::WeaponLook{"icon_weapon_axe", Content::BlockColor::Red};
                                }
                                return std::nullopt;
                            },
                            [](std::string_view id) { return id == "knight"; }});
    auto& icon = root->Add<Engine::UI::Image>("Icon");
    auto& bg = root->Add<Engine::UI::Image>("Bg");
    auto& display = root->GetNode().AddComponent<ItemDisplay>();
    display.icon = &icon;
    display.bg = &bg;
    struct Case
    {
        const char* id;
        const char* icon;
        const char* bg;
    };
    // "Soft" must find "icon_soft" despite its capital letter. It has no background of its own and
    // falls back to "shop_bg_other", unlike "hard". A hero's icon name gains a "hero" part, and a
    // weapon's background follows its colour, Red. An unknown id clears the icon but still gets
    // the fallback background.
    for (Case c : {Case{"Soft", "icon_soft", "shop_bg_other"}, Case{"hard", "icon_hard", "shop_bg_hard"},
                   Case{"knight", "icon_hero_knight", "shop_bg_hero"},
                   Case{"axe", "icon_weapon_axe", "icon_weapon_mana_normal_Red"}, Case{"nothing", "", "shop_bg_other"}})
    {
        display.SetGraphics(c.id);
        EXPECT_EQ(icon.Sprite(), c.icon) << c.id;
        EXPECT_EQ(bg.Sprite(), c.bg) << c.id;
    }
    // The loop ended on an unknown item, so the axe is set again before its background tint is
    // read.
    display.SetGraphics("axe");
    EXPECT_FLOAT_EQ(bg.color.r, 0.8509804f);
}

TEST_F(SharedWidgetsTest, MainScreensSlideByTheirPlaceInTheHub)
{
    WindowSettings screen = Plain(WindowType::Shop, Presentation::WindowLayer::Bottom);
    screen.isAnimated = true;
    screen.isExclusive = true;
    screen.exclusivityFlag = Presentation::WindowExclusivityFlag::Screen;
    // Custom sends the opening through the screen's own animation, and closing has none. The
    // outgoing screen's movement therefore comes from the slide of the screen that replaces it.
    screen.animationOpen = Presentation::TransformAnimationType::Custom;
    screen.animationClose = Presentation::TransformAnimationType::None;
    screen.useBackgroundBlend = false;
    std::vector<Presentation::Window*> screens;
    for (WindowType type : {WindowType::Shop, WindowType::StageList})
    {
        screen.windowType = type;
        auto& widget = root->Add<Engine::UI::Widget>(type == WindowType::Shop ? "Shop" : "Map");
        widget.Stretch();
        auto& window = widget.GetNode().AddComponent<SlidingScreen>(screen);
        manager->Register(window);
        screens.push_back(&window);
    }
    Frames();
    manager->Open(WindowType::Shop);
    RunUntilIdle();
    Frames();
    // Both screens stretch over the same root, so the shop's position once it has settled serves
    // as the resting place for the map as well.
    const float rest = screens[0]->Rect()->WorldPosition().x;

    manager->Open(WindowType::StageList);
    // A few frames in, the slide is under way and both screens are away from their resting place.
    Frames(4);
    // The shop leaves to the left while the map comes in from the right.
    EXPECT_LT(screens[0]->Rect()->WorldPosition().x, rest);
    EXPECT_GT(screens[1]->Rect()->WorldPosition().x, rest);
    RunUntilIdle();
    EXPECT_FALSE(screens[0]->GetNode().ActiveSelf());
    EXPECT_EQ(ScreenWindowAnimationController::Last(), screens[1]);

    // Going back reverses the direction: the map leaves to the right and the shop returns from the
    // left, ending exactly where it first rested.
    manager->Open(WindowType::Shop);
    Frames(4);
    EXPECT_GT(screens[1]->Rect()->WorldPosition().x, rest);
    EXPECT_LT(screens[0]->Rect()->WorldPosition().x, rest);
    RunUntilIdle();
    EXPECT_FLOAT_EQ(screens[0]->Rect()->WorldPosition().x, rest);
}

TEST_F(SharedWidgetsTest, ButtonsThatOpenWindowsDoNothingWhileBusy)
{
    WindowSettings animated = Plain(WindowType::Settings);
    // The opening animation is what keeps the manager busy while the buttons are pressed.
    animated.isAnimated = true;
    AddWindow("Settings", animated);
    AddWindow("Shop", Plain(WindowType::Shop, Presentation::WindowLayer::Middle));
    auto& opener = root->GetNode().AddComponent<Presentation::WindowButton>();
    opener.parameter = WindowType::Shop;
    auto& currency = root->Add<Engine::UI::Widget>("CurrencyBar").GetNode().AddComponent<CurrencyBar>();

    manager->Open(WindowType::Settings);
    // Part-way through the opening, both presses must be dropped and not put off: once the manager
    // is idle again, the shop is still closed.
    Frames(3);
    opener.ActionOpen();
    currency.ActionPressed();
    RunUntilIdle();
    EXPECT_FALSE(manager->IsOpen(WindowType::Shop));

    currency.ActionPressed(); // idle, but a new player is in the tutorial: no shortcut
    RunUntilIdle();
    EXPECT_FALSE(manager->IsOpen(WindowType::Shop));

    TestSupport::AssumeTutorialFinished();
    currency.ActionPressed(); // idle and the tutorial is over: the shortcut opens the shop
    RunUntilIdle();
    EXPECT_TRUE(manager->IsOpen(WindowType::Shop));
    manager->CloseTop(WindowType::Settings);
    RunUntilIdle();
    currency.ActionPressed(); // the shop is open already: nothing is queued
    // Read directly after the press with no frame in between, so an opening that had been queued
    // would still show as busy.
    EXPECT_FALSE(manager->IsBusy());
}
