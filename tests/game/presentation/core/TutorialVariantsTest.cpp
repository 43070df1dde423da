/*
 * Checks that a tutorial variant can stand in for a registered window and be taken out again,
 * using a live window manager and stub windows. The fixture registers a shop window and a
 * blueprint that builds its variant. Inject runs the blueprint and makes the manager answer for
 * that type with the variant; Withdraw gives the type back to the shop window. The tests follow
 * the swap through lookups, stack names, signal block counts and the log the stubs share.
 */
#include "game/presentation/core/TutorialVariants.h"

#include "WindowFixture.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/core/TutorialBlueprint.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Presentation::HideableSignal;
using Presentation::WindowLayer;
using Presentation::WindowType;
using Testing::Plain;
using Testing::StubWindow;
using Strings = std::vector<std::string>;

// A variant of the stub screen that notes the screen it was given.
class VariantWindow : public StubWindow, public Presentation::ITutorialWindow
{
public:
    using StubWindow::StubWindow;
    // Stored without ownership, just so the test can compare it with the window that was replaced.
    void OnInject(Presentation::Window& baseWindow) override { base = &baseWindow; }
    Presentation::Window* base = nullptr;
};

// A window of another class than a variant, registered under a template id by mistake.
class PlainWindow : public StubWindow
{
public:
    using StubWindow::StubWindow;
};

class TutorialVariantsTest : public Testing::WindowManagerFixture
{
protected:
    // The base fixture has to run first: AddWindow needs its root widget and manager.
    void SetUp() override
    {
        WindowManagerFixture::SetUp();
        Presentation::WindowSettings shop = Plain(WindowType::Shop, WindowLayer::Bottom);
        // Gives the open window a measurable side effect: BlockCount for TopBar is 1 while the
        // variant is open and 0 once it is withdrawn.
        shop.hideableSignals = {HideableSignal::TopBar};
        base = &AddWindow("Shop", shop);
        // The factory runs later, inside Inject, so it captures the settings by value; a reference
        // to the local would dangle by then.
        Presentation::TutorialBlueprint::Register(
            "tutorial_window_shop", WindowType::Shop,
            [this, shop](Engine::UI::Widget& parent) -> Presentation::Window&
            {
                auto& widget = parent.Add<Engine::UI::Widget>("TutorialShop");
                // Overwrites variant on every build, so a second run of the factory would show as
                // a changed pointer.
                return *(variant = &widget.GetNode().AddComponent<VariantWindow>(shop, &log));
            });
    }

    // A destroyed window still in the manager's table comes out as "gone", so a stale entry fails
    // the comparison instead of being dereferenced.
    Strings Registered()
    {
        Strings names;
        for (const auto& [type, window] : manager->Windows())
        {
            names.push_back(window.Get() != nullptr ? window->GetNode().Name() : "gone");
        }
        return names;
    }

    StubWindow* base = nullptr;
    VariantWindow* variant = nullptr;
    Presentation::TutorialVariants variants;
};

TEST_F(TutorialVariantsTest, AVariantTakesTheScreensPlaceUntilItIsWithdrawn)
{
    EXPECT_FALSE(variants.Inject(*manager, "tutorial_window_unknown"));
    ASSERT_TRUE(variants.Inject(*manager, "tutorial_window_shop"));
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->base, base);
    EXPECT_EQ(variant->GetNode().Parent(), base->GetNode().Parent());
    EXPECT_EQ(&manager->GetWindow(WindowType::Shop), variant);
    EXPECT_EQ(variants.Replaced(), std::vector<WindowType>{WindowType::Shop});
    EXPECT_EQ(variants.BaseWindow(WindowType::Shop), base);
    EXPECT_FALSE(variant->GetNode().ActiveSelf()); // registered closed

    // A second injection of the type changes nothing.
    VariantWindow* first = variant;
    EXPECT_TRUE(variants.Inject(*manager, "tutorial_window_shop"));
    EXPECT_EQ(variant, first);

    manager->Open(WindowType::Shop);
    RunUntilIdle();
    EXPECT_EQ(StackNames(WindowLayer::Bottom), Strings{"TutorialShop"});
    EXPECT_EQ(manager->BlockCount(HideableSignal::TopBar), 1);
    TakeLog();

    // Withdrawn while open: off the stacks, closed without its animation, destroyed at the frame's end.
    Engine::Ref<VariantWindow> handle = variant;
    // The handle is checked from here on because it reads null after the destruction, whereas
    // variant would keep the old address.
    variants.Withdraw(*manager, WindowType::Shop);
    EXPECT_EQ(TakeLog(), Strings{"TutorialShop:OnClose"});
    EXPECT_TRUE(StackNames(WindowLayer::Bottom).empty());
    EXPECT_EQ(manager->BlockCount(HideableSignal::TopBar), 0);
    EXPECT_EQ(&manager->GetWindow(WindowType::Shop), base);
    EXPECT_TRUE(variants.Replaced().empty());
    EXPECT_NE(handle.Get(), nullptr);
    Frames();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(Registered(), Strings{"Shop"});

    // The ordinary screen opens again, and withdrawing a type that is not replaced does nothing.
    variants.Withdraw(*manager, WindowType::Shop);
    manager->Open(WindowType::Shop);
    RunUntilIdle();
    EXPECT_EQ(StackNames(WindowLayer::Bottom), Strings{"Shop"});
}

// PlainWindow has the right window type but does not implement ITutorialWindow. Inject throws, and
// the shop window stays registered with nothing listed as replaced.
TEST_F(TutorialVariantsTest, ATemplateThatBuildsNoVariantOfItsScreenIsRefused)
{
    Presentation::TutorialBlueprint::Register("tutorial_window_wrong", WindowType::Shop,
                                              [this](Engine::UI::Widget& parent) -> Presentation::Window&
                                              {
                                                  auto& widget = parent.Add<Engine::UI::Widget>("Wrong");
                                                  return widget.GetNode().AddComponent<PlainWindow>(
                                                      Plain(WindowType::Shop), &log);
                                              });
    EXPECT_THROW(variants.Inject(*manager, "tutorial_window_wrong"), std::logic_error);
    EXPECT_EQ(&manager->GetWindow(WindowType::Shop), base);
    EXPECT_TRUE(variants.Replaced().empty());
}

} // namespace
