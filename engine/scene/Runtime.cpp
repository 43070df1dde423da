/*
 * Ties scene loading, component hooks and destruction to the stages of one frame loop. Sync
 * compares a component's state with its node's activity and adds it to or drops it from the
 * updating list, which RunUpdate and RunLateUpdate walk. Queued nodes and components wait in the
 * pending lists until FlushDestroys runs their hooks and frees them; a scene goes the same way
 * through its holder node. Hooks can call back into the runtime, so state flags are set before a
 * hook runs and the lists are walked by index.
 */
#include "engine/scene/Runtime.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/core/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{

namespace
{
// The updateIndex of a component that has no entry in the updating list.
constexpr std::size_t kNotUpdating = static_cast<std::size_t>(-1);
// Destruction hooks may destroy more; this bounds a chain that never settles.
constexpr int kDestroyRounds = 64;

Runtime*& CurrentSlot()
{
    static Runtime* current = nullptr;
    return current;
}
} // namespace

Runtime::Runtime() : persistent(new Scene(*this, "Persistent", true)), previous(CurrentSlot())
{
    CurrentSlot() = this;
    loop.AddHook(FrameStage::Update, [this] { RunUpdate(); });
    loop.AddHook(FrameStage::LateUpdate, [this] { RunLateUpdate(); });
    loop.AddHook(FrameStage::DeferredDestroy, [this] { FlushDestroys(); });
}

Runtime::~Runtime()
{
    // Tasks end first, while the nodes they may touch in their handlers still exist.
    loop.Tasks().CancelAll();
    // Takes the last scene each round and looks at the list afresh, since the hooks may create or
    // remove scenes meanwhile.
    for (int round = 0; round < kDestroyRounds && !scenes.empty(); ++round)
    {
        DestroyNow(*scenes.back()->holder);
    }
    // The persistent scene goes after the loaded ones, so their hooks can still reach its nodes.
    // RemoveScene ignores it, hence the direct hook run and reset.
    if (persistent)
    {
        RunDestroyHooks(*persistent->holder);
        persistent.reset();
    }
    scenes.clear();
    pendingNodes.clear();
    pendingComponents.clear();
    // The destruction hooks above may have started new tasks, so the cancel is repeated.
    loop.Tasks().CancelAll();
    if (CurrentSlot() == this)
    {
        CurrentSlot() = previous;
    }
}

Runtime* Runtime::Current()
{
    return CurrentSlot();
}

Runtime& Runtime::Require()
{
    Runtime* runtime = CurrentSlot();
    if (!runtime)
    {
        throw std::logic_error("no runtime exists");
    }
    return *runtime;
}

void Runtime::StepFrames(int frames, double unscaledDelta)
{
    for (int i = 0; i < frames; ++i)
    {
        loop.Step(unscaledDelta);
    }
}

// ---- scenes ----

void Runtime::RegisterScene(std::string name, SceneBuilder builder)
{
    builders[std::move(name)] = std::move(builder);
}

bool Runtime::IsRegistered(std::string_view name) const
{
    return builders.find(name) != builders.end();
}

Scene& Runtime::LoadScene(std::string_view name, SceneLoadMode mode)
{
    auto found = builders.find(name);
    if (found == builders.end())
    {
        throw std::invalid_argument("no scene is registered as \"" + std::string(name) + "\"");
    }
    if (mode == SceneLoadMode::Single)
    {
        for (auto& scene : scenes)
        {
            if (!scene->unloading)
            {
                // The flag hides the scene from FindScene and ActiveScene at once, while Scenes()
                // lists it until its holder is really destroyed. It also keeps a second unload
                // from destroying the holder again.
                scene->unloading = true;
                scene->holder->Destroy();
            }
        }
    }
    SceneBuilder builder = found->second; // a copy: the builder may register scenes
    // Scenes are held by pointer, so this reference stays valid when the builder loads more scenes
    // and the vector grows.
    Scene& scene = CreateScene(std::string(name));
    try
    {
        if (builder)
        {
            builder(scene);
        }
    }
    catch (...)
    {
        // A half-built scene is never left loaded: its nodes go at the end of the frame.
        scene.unloading = true;
        scene.holder->Destroy();
        throw;
    }
    return scene;
}

Task<Ref<Scene>> Runtime::LoadSceneAsync(std::string name, SceneLoadMode mode)
{
    if (!IsRegistered(name))
    {
        throw std::invalid_argument("no scene is registered as \"" + name + "\"");
    }
    // The name was checked before the wait, so an unknown one faults without costing a frame. It
    // is a by-value parameter because the coroutine still needs it after the caller's string may
    // be gone.
    co_await NextFrame();
    co_return Ref<Scene>(LoadScene(name, mode));
}

Task<> Runtime::UnloadSceneAsync(Scene& scene)
{
    if (scene.persistent)
    {
        throw std::invalid_argument("the persistent scene cannot be unloaded");
    }
    if (!scene.unloading)
    {
        scene.unloading = true;
        scene.holder->Destroy();
    }
    // The scene is not touched after this wait, as it may no longer exist by then.
    co_await NextFrame();
}

Task<> Runtime::UnloadSceneAsync(std::string name)
{
    Scene* scene = FindScene(name);
    if (!scene)
    {
        throw std::invalid_argument("no scene \"" + name + "\" is loaded");
    }
    co_await UnloadSceneAsync(*scene);
}

Scene& Runtime::CreateScene(std::string name)
{
    scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), false)));
    return *scenes.back();
}

Scene* Runtime::FindScene(std::string_view name) const
{
    for (const auto& scene : scenes)
    {
        if (!scene->unloading && scene->name == name)
        {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> Runtime::Scenes() const
{
    std::vector<Scene*> list;
    for (const auto& scene : scenes)
    {
        list.push_back(scene.get());
    }
    return list;
}

void Runtime::MakePersistent(Node& node)
{
    node.SetParent(persistent->holder.get());
}

Scene* Runtime::ActiveScene() const
{
    // The choice is a weak handle: once that scene is unloading or gone, the first scene in load
    // order that is not unloading takes its place.
    if (Scene* chosen = activeScene.Get(); chosen && !chosen->unloading)
    {
        return chosen;
    }
    for (const auto& scene : scenes)
    {
        if (!scene->unloading)
        {
            return scene.get();
        }
    }
    return nullptr;
}

Node* Runtime::Find(std::string_view path) const
{
    for (const auto& scene : scenes)
    {
        if (Node* found = scene->Find(path))
        {
            return found;
        }
    }
    return persistent->Find(path);
}

std::size_t Runtime::UpdatingComponentCount() const
{
    // Untrack leaves null entries until the next compaction, so the size of the list would count
    // too many.
    return static_cast<std::size_t>(
        std::count_if(updating.begin(), updating.end(), [](const Component* c) { return c != nullptr; }));
}

// ---- component hooks ----

template <typename Hook> void Runtime::Call(Component& component, Hook hook)
{
    // An exception from a hook is reported and ends here, so the calling loop goes on with the
    // remaining components.
    try
    {
        (component.*hook)();
    }
    catch (...)
    {
        UnobservedErrors::Report(std::current_exception());
    }
}

void Runtime::Track(Component& component)
{
    component.updateIndex = updating.size();
    updating.push_back(&component);
}

void Runtime::Untrack(Component& component)
{
    if (component.updateIndex != kNotUpdating)
    {
        // The entry is nulled, not erased, because a hook may get here while RunUpdate or
        // RunLateUpdate walks the list; erasing would shift later components and make the loop
        // skip one.
        updating[component.updateIndex] = nullptr;
        component.updateIndex = kNotUpdating;
        updatingHasGaps = true;
    }
}

// Brings a component in line with its own switch and its node's activity. enabledNow remembers the
// state last announced, so OnEnable and OnDisable run only on a change, and calling this
// repeatedly is harmless.
void Runtime::Sync(Component& component)
{
    if (component.finished)
    {
        return;
    }
    // Only the node's activity counts here: a disabled component on an active node still awakes,
    // but gets no OnEnable.
    if (!component.awoken && component.node->ActiveInHierarchy())
    {
        // Set before the call, so that a nested Sync out of Awake does not run Awake a second
        // time.
        component.awoken = true;
        Call(component, &Component::Awake);
    }
    // Asked again after Awake, which may have switched things.
    bool want =
        component.awoken && !component.finished && component.enabled && component.node->ActiveInHierarchy();
    if (want && !component.enabledNow)
    {
        // The flag and the list entry are in place before OnEnable, so a hook that disables the
        // component again finds a state that can be undone.
        component.enabledNow = true;
        Track(component);
        Call(component, &Component::OnEnable);
    }
    else if (!want && component.enabledNow)
    {
        component.enabledNow = false;
        Untrack(component);
        Call(component, &Component::OnDisable);
    }
}

void Runtime::Sync(Node& node)
{
    // Parents before children; by index, since hooks may add components or children meanwhile.
    for (std::size_t i = 0; i < node.components.size(); ++i)
    {
        Sync(*node.components[i]);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i)
    {
        Sync(*node.children[i]);
    }
}

void Runtime::RunUpdate()
{
    // Every component due to start does so before any Update of the frame, so that an Update never
    // meets a neighbour that has not started. Components enabled meanwhile wait for the next frame.
    const std::size_t count = updating.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Fetched anew by index each time: an earlier hook may have grown the vector, which moves
        // its storage, or nulled this entry.
        Component* component = updating[i];
        if (component && !component->started && !component->IsDestroying())
        {
            component->started = true;
            Call(*component, &Component::Start);
        }
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = updating[i];
        if (component && component->started && !component->IsDestroying())
        {
            Call(*component, &Component::Update);
        }
    }
    // Gaps are closed only after both loops, when no index into the list is in use here. For A,
    // null, C, the component C moves to index 1, its updateIndex follows, and the size drops to 2.
    // The write position never passes the read position, so no unread entry is overwritten.
    if (updatingHasGaps)
    {
        updatingHasGaps = false;
        std::size_t write = 0;
        for (Component* component : updating)
        {
            if (component)
            {
                component->updateIndex = write;
                updating[write++] = component;
            }
        }
        updating.resize(write);
    }
}

void Runtime::RunLateUpdate()
{
    const std::size_t count = updating.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = updating[i];
        // A component first enabled during this frame's Update is in the list but not started, so
        // it gets no LateUpdate before its Start.
        if (component && component->started && !component->IsDestroying())
        {
            Call(*component, &Component::LateUpdate);
        }
    }
}

// ---- destruction ----

void Runtime::FlushDestroys()
{
    // Each round handles what the hooks of the round before queued. Whatever is left after 64
    // rounds stays in the lists for the next flush.
    for (int round = 0; round < kDestroyRounds && (!pendingNodes.empty() || !pendingComponents.empty());
         ++round)
    {
        // The queue is moved out first, so nodes queued by hooks go into the emptied member and
        // not into the vector being walked. Weak handles make a node queued twice, or already gone
        // with its parent, read as null.
        auto nodes = std::move(pendingNodes);
        pendingNodes.clear();
        for (const auto& ref : nodes)
        {
            if (Node* node = ref.Get())
            {
                DestroyNow(*node);
            }
        }
        auto components = std::move(pendingComponents);
        pendingComponents.clear();
        for (const auto& ref : components)
        {
            if (Component* component = ref.Get())
            {
                DestroyNow(*component);
            }
        }
    }
}

// Runs the farewell hooks of a whole subtree while its nodes still exist, a node's own components
// before its children. The finished flag limits a component to one pass, OnDisable comes before
// OnDestroy, and a component that never awoke gets neither.
void Runtime::RunDestroyHooks(Node& node)
{
    node.destroying = true;
    for (std::size_t i = 0; i < node.components.size(); ++i)
    {
        Component& component = *node.components[i];
        if (component.finished)
        {
            continue;
        }
        component.finished = true;
        if (component.enabledNow)
        {
            component.enabledNow = false;
            Untrack(component);
            Call(component, &Component::OnDisable);
        }
        if (component.awoken)
        {
            Call(component, &Component::OnDestroy);
        }
    }
    for (std::size_t i = 0; i < node.children.size(); ++i)
    {
        RunDestroyHooks(*node.children[i]);
    }
    if (node.destroySource)
    {
        node.destroySource->Cancel();
    }
}

void Runtime::DestroyNow(Node& node)
{
    RunDestroyHooks(node);
    // Only a scene's holder node has this set; it is owned by the scene and not by a parent, so
    // the scene is removed instead.
    if (node.scene)
    {
        RemoveScene(*node.scene);
        return;
    }
    // The parent is read after the hooks, which may have moved the node elsewhere.
    auto& siblings = node.parent->children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&node](const auto& c) { return c.get() == &node; });
    if (it != siblings.end())
    {
        // Taken out of the list before it dies at the end of this block, so code run by its
        // destructor sees the siblings without it.
        std::unique_ptr<Node> doomed = std::move(*it);
        siblings.erase(it);
    }
}

void Runtime::DestroyNow(Component& component)
{
    // When the hooks have already run, only the removal from the node is left to do.
    if (!component.finished)
    {
        component.finished = true;
        if (component.enabledNow)
        {
            component.enabledNow = false;
            Untrack(component);
            Call(component, &Component::OnDisable);
        }
        if (component.awoken)
        {
            Call(component, &Component::OnDestroy);
        }
    }
    auto& list = component.node->components;
    auto it =
        std::find_if(list.begin(), list.end(), [&component](const auto& c) { return c.get() == &component; });
    if (it != list.end())
    {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void Runtime::RemoveScene(Scene& scene)
{
    // This scene is owned by its own member, not by the list, and ends only with the runtime.
    if (&scene == persistent.get())
    {
        return;
    }
    auto it =
        std::find_if(scenes.begin(), scenes.end(), [&scene](const auto& s) { return s.get() == &scene; });
    if (it != scenes.end())
    {
        std::unique_ptr<Scene> doomed = std::move(*it);
        scenes.erase(it);
    }
}

} // namespace Engine
