/*
 * Checks that the loader's look follows the activity of its display node. The test builds the
 * look, hands it to the display, then toggles and finally destroys the node, watching the same
 * widget throughout.
 */
#include "game/presentation/core/LoaderDisplay.h"

#include "game/presentation/core/SceneManager.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>

using Presentation::LoaderDisplay;

namespace
{
class LoaderDisplayTest : public Testing::GameRuntimeTest
{
};
} // namespace

TEST_F(LoaderDisplayTest, TheLookShowsExactlyWhileTheOverlayIsActiveAndGoesWithIt)
{
    Engine::Scene& scene = runtime->CreateScene("SceneLoader");
    LoaderDisplay& display = scene.AddRoot("LoaderDisplay").AddComponent<LoaderDisplay>();
    display.SetView(LoaderDisplay::BuildView(runtime->PersistentScene()));
    Engine::Ref<Engine::UI::Widget> look = display.GetView().screen;
    ASSERT_TRUE(look);
    // Registered with the scene service, which keeps it inactive until a load runs.
    EXPECT_EQ(display.GetNode().Parent(), &Presentation::SceneManager::Instance()->GetNode());
    EXPECT_FALSE(look->ActiveSelf());

    display.GetNode().SetActive(true);
    EXPECT_TRUE(look->ActiveSelf());
    float before = display.GetView().ring->rotation;
    // Turning happens per frame, so some frames must pass before the two angles can differ.
    Frames(3);
    EXPECT_NE(display.GetView().ring->rotation, before); // the ring turns
    display.GetNode().SetActive(false);
    EXPECT_FALSE(look->ActiveSelf());

    display.GetNode().Destroy();
    Frames();
    // The reference does not keep the widget alive; it turns empty once the look is gone.
    EXPECT_FALSE(look);
}
