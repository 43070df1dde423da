/*
 * Drives toggles, a slider and drop-down lists through a real UiSystem and checks the values and
 * change reports that come out. The toggle test sets values directly; the slider and dropdown
 * tests also send mouse events and run a Frame after each one before reading a result. Those tests
 * use a 1000 by 1000 screen and a canvas that does not scale, so pointer positions can be worked
 * out by hand: a centred widget 500 wide spans x 250 to 750.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine::UI;

namespace
{

TEST(ToggleGroup, KeepsExactlyOneOnUnlessSwitchingOffIsAllowed)
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    ToggleGroup group;
    Toggle& a = ui.Root().Add<Toggle>("A");
    Toggle& b = ui.Root().Add<Toggle>("B");
    Toggle& c = ui.Root().Add<Toggle>("C");
    std::vector<std::string> changes;
    for (Toggle* t : {&a, &b, &c})
    {
        t->SetGroup(&group);
        // Takes t by value, as the loop variable is gone by the time a toggle reports; changes is
        // shared, so the reports of all three toggles land in one list in order.
        t->onValueChanged.Add([&, t](bool on) { changes.push_back(t->Name() + (on ? "+" : "-")); });
    }
    a.SetIsOn(true);
    // Switching B on makes the group switch A off, and A reports that before B reports itself.
    b.SetIsOn(true);
    EXPECT_FALSE(a.IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"A+", "A-", "B+"}));
    b.SetIsOn(false); // the last one on stays on
    EXPECT_TRUE(b.IsOn());
    group.allowSwitchOff = true;
    b.SetIsOn(false);
    EXPECT_TRUE(group.ActiveToggles().empty());
}

TEST(Slider, ClampsRoundsAndFollowsThePointer)
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    ui.GetScreen().SetSize({1000, 1000});
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas().scaleWithScreen = false;
    auto& slider = canvas.Add<Slider>("Slider");
    slider.sizeDelta = {500, 50}; // x 250..750
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    auto& fill = slider.Add<Widget>("Fill");
    slider.fillRect = &fill;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });
    slider.SetValue(3.6f);
    slider.SetValue(42);
    // 3.6 is rounded to 4 and 42 is clamped to 10; the listener gets the final values, not the
    // ones passed in.
    EXPECT_EQ(values, (std::vector<float>{4, 10}));
    ui.Frame(0.016f);
    EXPECT_EQ(fill.anchorMax.x, 1);
    ui.MouseDown({250 + 120, 500}); // 0.24 of the way: 2
    ui.Frame(0.016f);
    EXPECT_EQ(slider.Value(), 2);
    // 0.96 of the way is 9.6, which rounds to 10; the move past the end must then hold that value.
    ui.MouseMove({250 + 480, 500});
    ui.Frame(0.016f);
    ui.MouseMove({2000, 500}); // beyond the end
    ui.Frame(0.016f);
    ui.MouseUp({2000, 500});
    ui.Frame(0.016f);
    EXPECT_EQ(slider.Value(), 10);
    EXPECT_EQ(values.back(), 10);
}

TEST(Dropdown, ListOpensOnTopAndAChoiceClosesIt)
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    ui.GetScreen().SetSize({1000, 1000});
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas().scaleWithScreen = false;
    auto& dd = canvas.Add<Dropdown>("Dropdown");
    dd.sizeDelta = {400, 100}; // y 450..550, list below it
    dd.itemHeight = 80;
    auto& caption = dd.Add<Label>("Caption");
    dd.caption = &caption;
    dd.options = {"English", "Deutsch", "日本語"};
    dd.RefreshShownValue();
    EXPECT_EQ(caption.Text(), "English");
    // No option has index -1, so a report of any row shows, even of the first.
    int chosen = -1;
    dd.onValueChanged.Add([&](int v) { chosen = v; });
    ui.Frame(0.016f);
    ui.MouseDown({500, 500});
    ui.Frame(0.016f);
    ui.MouseUp({500, 500});
    ui.Frame(0.016f);
    ASSERT_TRUE(dd.IsExpanded());
    ui.Frame(0.016f);
    // The second item: 550 + 6 + 12 + 80 + 40 down from the top of the screen (y down).
    ui.MouseDown({500, 550 + 6 + 12 + 80 + 40});
    ui.Frame(0.016f);
    ui.MouseUp({500, 550 + 6 + 12 + 80 + 40});
    ui.Frame(0.016f);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(caption.Text(), "Deutsch");
    EXPECT_FALSE(dd.IsExpanded());
    // Opened again, a click elsewhere closes it without a choice.
    dd.Show();
    ui.Frame(0.016f);
    ui.MouseDown({50, 50});
    ui.Frame(0.016f);
    ui.MouseUp({50, 50});
    ui.Frame(0.016f);
    EXPECT_FALSE(dd.IsExpanded());
    EXPECT_EQ(dd.Value(), 1);
}

TEST(Dropdown, ALongListShowsSomeOptionsScrolledToTheChosenOne)
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    ui.GetScreen().SetSize({1000, 1000});
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas().scaleWithScreen = false;
    auto& dd = canvas.Add<Dropdown>("Dropdown");
    dd.sizeDelta = {400, 100}; // y 450..550, list below it
    dd.itemHeight = 80;
    dd.maxVisibleItems = 4;
    for (int i = 0; i < 17; ++i)
        dd.options.push_back("Option " + std::to_string(i));
    dd.SetValue(10, false);
    dd.Show();
    ui.Frame(0.016f);
    auto* panel = dd.Find("Dropdown List");
    ASSERT_NE(panel, nullptr);
    // Four rows of 80 plus 24 make 344; all 17 rows would take 1360 without the extra.
    EXPECT_FLOAT_EQ(panel->Size().y, 4 * 80 + 24);
    // Opened at the chosen option: the first row shown is option 8, and a click on it chooses it.
    ui.MouseDown({500, 550 + 6 + 12 + 40});
    ui.Frame(0.016f);
    ui.MouseUp({500, 550 + 6 + 12 + 40});
    ui.Frame(0.016f);
    EXPECT_EQ(dd.Value(), 8);
}

} // namespace
