/*
 * Checks how a runtime loads, replaces and unloads scenes, and what becomes of their nodes when a
 * scene or the runtime goes away. Builders registered by name fill a scene when it is loaded, and
 * a component on the root nodes writes a line to a shared log from its destroy hook. The tests
 * step frames by hand and then read that log, which shows both which nodes died and in what order.
 */
#include "engine/scene/Runtime.h"

#include "engine/core/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Keeps a reference to the log, so the vector must outlive the node that carries this component.
class Probe : public Component
{
public:
    explicit Probe(std::vector<std::string>& log) : log(log) {}

protected:
    void OnDestroy() override { log.push_back(GetNode().Name() + " destroyed"); }

private:
    std::vector<std::string>& log;
};

class RuntimeTest : public ::testing::Test
{
protected:
    RuntimeTest()
    {
        runtime.RegisterScene("Menu",
                              [this](Scene& scene) { scene.AddRoot("MenuRoot").AddComponent<Probe>(log); });
        runtime.RegisterScene("Battle",
                              [this](Scene& scene) { scene.AddRoot("BattleRoot").AddComponent<Probe>(log); });
    }

    void Step(int frames = 1) { runtime.StepFrames(frames, 1.0 / 60.0); }

    std::vector<std::string> log; // outlives the runtime, whose teardown still logs
    Runtime runtime;
};
} // namespace

TEST_F(RuntimeTest, ScenesLoadOnALaterFrameAndUnloadByDestroyingTheirNodes)
{
    // The call returns a task at once, but the scene cannot be found until a frame has run.
    Task<Ref<Scene>> load = runtime.LoadSceneAsync("Menu");
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_EQ(runtime.FindScene("Menu"), nullptr);
    Step();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    Scene* menu = load.GetResult().Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(runtime.FindScene("Menu"), menu);
    EXPECT_EQ(runtime.ActiveScene(), menu);
    EXPECT_NE(runtime.Find("MenuRoot"), nullptr);

    Task<Ref<Scene>> battle = runtime.LoadSceneAsync("Battle", SceneLoadMode::Additive);
    Step();
    EXPECT_EQ(runtime.Scenes().size(), 2u);

    // Does not keep the scene alive: it tests false once the unload has run.
    Ref<Scene> menuRef = menu;
    Task<> unload = runtime.UnloadSceneAsync("Menu");
    EXPECT_FALSE(unload.IsCompleted());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"MenuRoot destroyed"}));
    EXPECT_FALSE(menuRef);
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
    // The persistent scene is not counted here, so only Battle is left.
    EXPECT_EQ(runtime.Scenes().size(), 1u);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Battle");
}

TEST_F(RuntimeTest, SingleLoadsReplaceLoadedScenesButNeverThePersistentOne)
{
    runtime.LoadScene("Menu");
    Node& anchor = runtime.PersistentScene().AddRoot("PersistentAnchor");
    Node& kept = runtime.FindScene("Menu")->AddRoot("Kept");
    kept.AddComponent<Probe>(log);
    // Moves the node out of Menu, so its probe must stay silent when the single load below removes
    // that scene.
    runtime.MakePersistent(kept);
    runtime.LoadScene("Battle", SceneLoadMode::Single);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"MenuRoot destroyed"}));
    EXPECT_EQ(runtime.Scenes().size(), 1u);
    EXPECT_EQ(runtime.Find("PersistentAnchor"), &anchor);
    EXPECT_EQ(runtime.Find("Kept"), &kept);
    EXPECT_THROW(runtime.UnloadSceneAsync(runtime.PersistentScene()).GetResult(), std::invalid_argument);
}

TEST_F(RuntimeTest, UnknownScenesAreErrors)
{
    EXPECT_THROW(runtime.LoadScene("Nowhere"), std::invalid_argument);
    // The asynchronous call itself does not throw for an unknown name; the error waits in the task
    // until GetResult.
    Task<Ref<Scene>> load = runtime.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_THROW(load.GetResult(), std::invalid_argument);
    Task<> unload = runtime.UnloadSceneAsync("Nowhere");
    EXPECT_THROW(unload.GetResult(), std::invalid_argument);

    runtime.RegisterScene("Broken",
                          [this](Scene& scene)
                          {
                              // The node exists before the builder throws, so the failed load has
                              // to destroy a half-built scene, which the log line confirms.
                              scene.AddRoot("Half").AddComponent<Probe>(log);
                              throw std::runtime_error("builder failed");
                          });
    EXPECT_THROW(runtime.LoadScene("Broken"), std::runtime_error);
    EXPECT_EQ(runtime.FindScene("Broken"), nullptr);
    Step();
    EXPECT_TRUE(runtime.Scenes().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"Half destroyed"}));
}

TEST(RuntimeLifetimeTest, DestroyingTheRuntimeRunsDestroyHooksAndCancelsTasks)
{
    std::vector<std::string> log;
    // Declared outside the block so that the task can still be examined after the runtime is gone.
    Task<> waiting;
    {
        Runtime runtime;
        EXPECT_EQ(Runtime::Current(), &runtime);
        runtime.CreateScene("Main").AddRoot("A").AddComponent<Probe>(log);
        runtime.PersistentScene().AddRoot("P").AddComponent<Probe>(log);
        // The token is a parameter, not a capture, because the coroutine frame keeps its
        // parameters while the lambda object dies with this statement. No frame is stepped, so the
        // cancellation comes from the runtime's destruction.
        waiting = [](CancellationToken token) -> Task<> { co_await Delay(10.0, token); }({});
    }
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_TRUE(waiting.IsCanceled());
    // Ordinary scenes are torn down before the persistent one.
    EXPECT_EQ(log, (std::vector<std::string>{"A destroyed", "P destroyed"}));
}
