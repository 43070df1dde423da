/*
 * Checks the scene graph mostly through a component that writes each of its hooks to a shared log,
 * which the tests compare whole, so that a missing, extra or misplaced call fails. Step drives the
 * runtime in frames of a sixtieth of a second. Activation acts at once, while destruction waits
 * for the end of a frame. Handles, lookups by type or path, and task cancellation are checked
 * against the same frame boundaries.
 */
#include "engine/scene/Node.h"

#include "engine/core/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Records every hook call as "<node>.<hook>" into a shared log.
class Recorder : public Component
{
public:
    // Keeps a reference, so the vector has to outlive the component. In log(log) the outer name is
    // the member and the inner one the parameter.
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    // Called after the hook has been written, so what a test adds to the log here follows the
    // "Update" entry.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override
    {
        Write("Start");
        if (onStart)
        {
            onStart(*this);
        }
    }
    void Update() override
    {
        Write("Update");
        if (onUpdate)
        {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { log.push_back(GetNode().Name() + "." + hook); }
    std::vector<std::string>& log;
};

// Has no hooks and writes nothing, so it serves as a second type for lookups without touching the
// log.
class Marker : public Component
{
};

class NodeTest : public ::testing::Test
{
protected:
    std::vector<std::string> log; // outlives the runtime, whose teardown still logs
    Runtime runtime;
    // Initialised from runtime, so it must stay declared below it.
    Scene& scene = runtime.CreateScene("Main");

    void Step(int frames = 1) { runtime.StepFrames(frames, 1.0 / 60.0); }
};
} // namespace

TEST_F(NodeTest, ActivationWakesAndEnablesParentsBeforeChildrenAndWaitsForAnActiveHierarchy)
{
    Node& root = scene.AddRoot("Root");
    root.SetActive(false);
    Node& child = root.AddChild("Child");
    Node& grandchild = child.AddChild("Grand");
    // Added in the order root, grandchild, child, so that the parent first order expected below
    // cannot come from the order of adding.
    root.AddComponent<Recorder>(log);
    grandchild.AddComponent<Recorder>(log);
    child.AddComponent<Recorder>(log);
    EXPECT_TRUE(log.empty()); // nothing wakes below an inactive node
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());

    root.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable",
                                             "Grand.Awake", "Grand.OnEnable"}));
    log.clear();
    root.SetActive(false);
    root.SetActive(true);
    // Awake ran the first time and is not repeated. Disabling goes from parent to child as well,
    // not the other way round.
    EXPECT_EQ(log, (std::vector<std::string>{"Root.OnDisable", "Child.OnDisable", "Grand.OnDisable",
                                             "Root.OnEnable", "Child.OnEnable", "Grand.OnEnable"}));

    // A component switched off itself, or a child switched off, stays off when the parent returns.
    log.clear();
    child.SetActive(false);
    root.GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Child.OnDisable", "Grand.OnDisable", "Root.OnDisable"}));
    log.clear();
    root.SetActive(false);
    root.SetActive(true);
    // Nothing is left to switch: the root's recorder is off by itself, and the child's own flag
    // keeps its whole subtree inactive.
    EXPECT_TRUE(log.empty());
}

TEST_F(NodeTest, StartRunsOnceBeforeTheFirstUpdateThenUpdateAndLateUpdateEveryFrame)
{
    Node& node = scene.AddRoot("N");
    node.AddComponent<Recorder>(log);
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"N.Awake", "N.OnEnable", "N.Start", "N.Update", "N.LateUpdate",
                                             "N.Update", "N.LateUpdate"}));

    // Added during an Update: starts in the next frame's Update stage, never LateUpdate before Start.
    log.clear();
    Node& other = scene.AddRoot("M");
    bool added = false;
    node.GetComponent<Recorder>()->onUpdate = [&](Recorder&)
    {
        // Step(2) calls this twice, and the flag keeps the second frame from adding another
        // recorder.
        if (!added)
        {
            added = true;
            other.AddComponent<Recorder>(log);
        }
    };
    Step(2);
    // Awake and OnEnable of M run on the spot, inside N's Update, which is why they stand before
    // N.LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"N.Update", "M.Awake", "M.OnEnable", "N.LateUpdate", "M.Start",
                                             "N.Update", "M.Update", "N.LateUpdate", "M.LateUpdate"}));

    // Inactive components get no Update.
    log.clear();
    other.SetActive(false);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"M.OnDisable", "N.Update", "N.LateUpdate"}));
}

TEST_F(NodeTest, DestructionWaitsForTheEndOfTheFrameAndIsSafeInsideOwnHandler)
{
    Node& parent = scene.AddRoot("P");
    Node& child = parent.AddChild("C");
    auto& recorder = parent.AddComponent<Recorder>(log);
    child.AddComponent<Recorder>(log);
    Ref<Node> parentRef = parent;
    Ref<Node> childRef = child;
    Ref<Recorder> recorderRef = recorder;
    // A handle to the base type made from one to the derived type has to expire with it.
    Ref<Component> asBase = recorderRef;
    recorder.onUpdate = [&](Recorder& self)
    {
        self.GetNode().Destroy(); // destroys itself inside its own Update
        self.GetNode().Destroy(); // twice is harmless
        log.push_back(self.GetNode().Name() + " still here");
    };
    log.clear();
    Step();
    // Every Start comes before the first Update; the child, destroyed with its parent, gets no Update.
    EXPECT_EQ(log, (std::vector<std::string>{"P.Start", "C.Start", "P.Update", "P still here", "P.OnDisable",
                                             "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_EQ(asBase.Get(), nullptr);
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(runtime.UpdatingComponentCount(), 0u);

    // A new object in the same slot does not revive old handles.
    Node& again = scene.AddRoot("Again");
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(Ref<Node>(again).Get(), &again);
}

TEST_F(NodeTest, ComponentsAreFoundByTypeAndDestroyedAlone)
{
    Node& node = scene.AddRoot("N");
    auto& marker = node.AddComponent<Marker>();
    node.AddComponent<Recorder>(log);
    node.AddComponent<Marker>();
    // With two markers on the node, the one added first is returned.
    EXPECT_EQ(node.GetComponent<Marker>(), &marker);
    EXPECT_EQ(node.GetComponents<Marker>().size(), 2u);
    // Asking for the base type matches all three components.
    EXPECT_EQ(node.GetComponents<Component>().size(), 3u);
    Node& deep = node.AddChild("A").AddChild("B");
    auto& deepMarker = deep.AddComponent<Recorder>(log);
    // The search goes down only: the recorders on Z's parent and below its sibling A are not
    // found.
    EXPECT_EQ(node.AddChild("Z").GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(node.Find("A")->GetComponentInChildren<Recorder>(), &deepMarker);

    Ref<Marker> ref = marker;
    marker.Destroy();
    // The mark is set at once, while the handle stays valid until the frame ends.
    EXPECT_TRUE(marker.IsDestroying());
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(node.ComponentCount(), 2u);
}

TEST_F(NodeTest, PathsFindNodesAndReparentingMovesWholeSubtrees)
{
    Node& battle = scene.AddRoot("Battle");
    Node& grid = battle.AddChild("Grid");
    Node& slot = grid.AddChild("Slot-3x2");
    Node& other = runtime.PersistentScene().AddRoot("PersistentAnchor");
    EXPECT_EQ(runtime.Find("Battle/Grid/Slot-3x2"), &slot);
    EXPECT_EQ(battle.Find("Grid/Slot-3x2"), &slot);
    EXPECT_EQ(runtime.Find("PersistentAnchor"), &other);
    // A runtime path must begin at a root, so "Grid" fails. Empty parts, as in "Battle//Grid" or
    // after a trailing slash, are not skipped.
    for (const char* missing : {"Battle/Grid/Slot-9x9", "Grid", "", "Battle//Grid", "Battle/Grid/"})
    {
        EXPECT_EQ(runtime.Find(missing), nullptr) << missing;
    }
    EXPECT_EQ(slot.Path(), "Battle/Grid/Slot-3x2");
    EXPECT_EQ(battle.Parent(), nullptr);
    EXPECT_EQ(&slot.GetScene(), &scene);

    grid.SetParent(&other);
    EXPECT_EQ(runtime.Find("PersistentAnchor/Grid/Slot-3x2"), &slot);
    // The slot was not moved itself; it changes scene because its parent did.
    EXPECT_EQ(&slot.GetScene(), &runtime.PersistentScene());
    // The slot now lies below other by way of Grid, so this would close a loop.
    EXPECT_THROW(other.SetParent(&slot), std::invalid_argument);
    EXPECT_THROW(grid.SetParent(&grid), std::invalid_argument);

    Node& a = battle.AddChild("A");
    battle.AddChild("B");
    // Grid has left, so Battle holds only A and B, and 5 is cut to the last index, 1.
    a.SetSiblingIndex(5);
    EXPECT_EQ(battle.Child(1).Name(), "A");
    a.SetSiblingIndex(0);
    EXPECT_EQ(a.SiblingIndex(), 0u);

    // Moving below an inactive parent disables.
    grid.AddComponent<Recorder>(log);
    battle.SetActive(false);
    // Grid is still below an active anchor, so its recorder has just woken; those entries are
    // dropped.
    log.clear();
    grid.SetParent(&battle);
    EXPECT_EQ(log, (std::vector<std::string>{"Grid.OnDisable"}));
}

TEST_F(NodeTest, DestroyingANodeCancelsItsTasks)
{
    Node& node = scene.AddRoot("Owner");
    CancellationToken token = node.DestroyToken();
    bool canceled = false;
    bool callback = false;
    auto registration = token.Register([&] { callback = true; });
    // The coroutine reaches canceled through the lambda object, so the lambda is a named local
    // that outlives the wait. The one for plain captures nothing and takes its token by value, so
    // a temporary will do.
    auto waiting = [&](CancellationToken t) -> Task<>
    {
        try
        {
            co_await Delay(100.0, t);
        }
        catch (const TaskCanceled&)
        {
            canceled = true;
        }
    };
    // The linked source is a temporary, yet its token must still hear the node's cancellation.
    waiting(CancellationSource::CreateLinked({token}).Token()).Forget();
    Task<> plain = [](CancellationToken t) -> Task<> { co_await NextFrame(Timing::LateUpdate, t); }(token);
    node.Destroy();
    EXPECT_FALSE(token.IsCancellationRequested()); // not before the end of the frame
    Step();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(callback);
    EXPECT_TRUE(plain.IsCompletedSuccessfully()); // its wait ended before the node went
    // The cancelled Delay gets one more frame to resume and reach its catch.
    Step();
    EXPECT_TRUE(canceled);
}
