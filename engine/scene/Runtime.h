#pragma once

#include "engine/core/Frame.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Component;
class Node;

// One world: the frame loop with its time and tasks, the loaded scenes, the persistent scene and
// the registered scene builders. It runs component Start/Update in FrameStage::Update, LateUpdate
// in FrameStage::LateUpdate and destructions in FrameStage::DeferredDestroy. The runtime most
// recently created (and still alive) is the current one; tests make a fresh one per test.
// Destroying it cancels the waiting tasks and destroys every scene, hooks included. Main thread only.
class Runtime
{
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // Creates the world with an empty persistent scene and makes it current.
    Runtime();
    // Cancels the waiting tasks, destroys all scenes and restores the previous current runtime.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime, or null.
    static Runtime* Current();
    // The current runtime; throws std::logic_error when none exists.
    static Runtime& Require();

    // The frame loop (hooks of other modules go here).
    FrameLoop& Loop() { return loop; }
    // The frame time.
    Time& Clock() { return loop.Clock(); }
    // Runs one frame of `unscaledDelta` seconds.
    void Step(double unscaledDelta) { loop.Step(unscaledDelta); }
    // Runs `frames` frames of `unscaledDelta` seconds each.
    void StepFrames(int frames, double unscaledDelta);

    // Registers (or replaces) the builder of the scene `name`.
    void RegisterScene(std::string name, SceneBuilder builder);
    // True when a builder is registered under `name`.
    bool IsRegistered(std::string_view name) const;
    // Builds the registered scene `name` now; throws std::invalid_argument for an unknown name. A
    // builder's error propagates, and the half-built scene is unloaded.
    Scene& LoadScene(std::string_view name, SceneLoadMode mode = SceneLoadMode::Additive);
    // Builds the registered scene `name` on the next frame (in Timing::Update) and yields it; an unknown name
    // faults the task.
    Task<Ref<Scene>> LoadSceneAsync(std::string name, SceneLoadMode mode = SceneLoadMode::Additive);
    // Destroys the scene's nodes at the end of this frame; the task ends on the next frame. Throws
    // std::invalid_argument for the persistent scene.
    Task<> UnloadSceneAsync(Scene& scene);
    // As above, for the first loaded scene named `name`; faults with std::invalid_argument when none is
    // loaded.
    Task<> UnloadSceneAsync(std::string name);
    // Creates an empty loaded scene now (no builder needed).
    Scene& CreateScene(std::string name);
    // The first loaded scene named `name` that is not unloading, or null.
    Scene* FindScene(std::string_view name) const;
    // The loaded scenes in load order (the persistent one not included).
    std::vector<Scene*> Scenes() const;
    // The scene whose top-level nodes survive every unload.
    Scene& PersistentScene() { return *persistent; }
    // Moves `node` (with its subtree) to the top of the persistent scene.
    void MakePersistent(Node& node);
    // The active scene: the one set active, else the first loaded one; null when none is loaded.
    Scene* ActiveScene() const;
    // Makes `scene` the active scene.
    void SetActiveScene(Scene& scene) { activeScene = &scene; }

    // The node at an absolute path ("Battle/Grid/Slot-3x2"), searched through the loaded scenes in
    // load order, then the persistent scene; inactive nodes included. Null when missing.
    Node* Find(std::string_view path) const;

    // Number of components receiving Update (enabled and active).
    std::size_t UpdatingComponentCount() const;

private:
    friend class Node;
    friend class Component;

    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();
    void Sync(Node& node);
    void Sync(Component& component);
    void DestroyNow(Node& node);
    void DestroyNow(Component& component);
    void RunDestroyHooks(Node& node);
    void RemoveScene(Scene& scene);
    void Track(Component& component);
    void Untrack(Component& component);
    template <typename Hook> void Call(Component& component, Hook hook);

    FrameLoop loop;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    Ref<Scene> activeScene;
    std::vector<Component*> updating;
    bool updatingHasGaps = false;
    std::vector<Ref<Node>> pendingNodes;
    std::vector<Ref<Component>> pendingComponents;
    Runtime* previous = nullptr;
};

} // namespace Engine
