/*
 * Builds a small screen with chained builder calls and then checks the widgets through path
 * lookups, a button press and one layout frame. Child callbacks receive a builder for the new
 * widget, so the nesting of the code matches the nesting of the paths.
 */
#include "engine/scene/Runtime.h"
#include "engine/ui/Builder.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine::UI;

namespace
{

TEST(Builder, BuildsAScreenInOneExpression)
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    int clicks = 0;
    Build<Widget>(ui.Root(), "Shop")
        .Canvas(400)
        .Stretch()
        .Child<Image>("Panel",
                      [](Builder<Image>& b) {
                          b.Stretch(20, 20, 20, 20).Sprite("ui_frame_popup").Sliced().Tint(Color::Rgb(0xFFEEDD));
                      })
        .Child<Label>("Title",
                      [](Builder<Label>& b) {
                          b.Top(120, 40).Text("Shop").FontSize(64).Align(Label::HAlign::Center);
                      })
        .Child<Button>("Close", [&](Builder<Button>& b) {
            // The click handler refers to the local counter, which must therefore outlive the
            // button.
            b.At({1, 1}).Size({96, 96}).Position({-30, -30}).Raycast(true).OnClick([&] { ++clicks; });
        });
    Widget* shop = ui.Find("UI/Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Canvas()->sortingOrder, 400);
    auto* title = dynamic_cast<Label*>(ui.Find("UI/Shop/Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Shop");
    EXPECT_EQ(title->horizontal, Label::HAlign::Center);
    auto* panel = dynamic_cast<Image*>(ui.Find("UI/Shop/Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->type, Image::Type::Sliced);
    auto* close = dynamic_cast<Button*>(ui.Find("UI/Shop/Close"));
    ASSERT_NE(close, nullptr);
    // Calls the button directly, so no pointer input or frame is needed for the handler to run.
    close->Press();
    EXPECT_EQ(clicks, 1);
    // The size must be set before the frame, which computes the corners. The button's right edge
    // then lies 30 units inside a screen 1080 wide, at x = 1050.
    ui.GetScreen().SetSize({1080, 1920});
    ui.Frame(0.016f);
    EXPECT_NEAR(close->WorldCorners()[2].x, 1080 - 30, 0.01f); // pinned to the top-right corner
}

} // namespace
