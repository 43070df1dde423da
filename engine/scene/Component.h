#pragma once

#include "engine/core/Cancellation.h"
#include "engine/scene/Object.h"

#include <cstddef>

namespace Engine
{

class Node;
class Runtime;

// Behaviour attached to a node. Override the hooks you need; the runtime calls them:
//   Awake      once, when the node is first active in the hierarchy (at once when added to an active node)
//   OnEnable   each time the component becomes enabled and its node active in the hierarchy
//   Start      once, in the Update stage before its first Update (all Starts of a frame before its Updates)
//   Update     every frame while enabled and active (FrameStage::Update)
//   LateUpdate every frame while enabled and active (FrameStage::LateUpdate)
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, at the end of the frame in which it or its node was destroyed (only when awoken)
// An error thrown by a hook goes to UnobservedErrors; the frame goes on.
class Component : public Object
{
public:
    ~Component() override;

    // The node this component is attached to.
    Node& GetNode() const { return *node; }
    // The runtime of its node.
    Runtime& GetRuntime() const;
    // The component's own switch (true unless changed).
    bool Enabled() const { return enabled; }
    // Turns the component on or off, calling OnEnable or OnDisable as needed.
    void SetEnabled(bool value);
    // True when enabled and its node is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Removes the component at the end of this frame (safe inside its own hooks).
    void Destroy();
    // True once Destroy() was called on it or its node (or an ancestor).
    bool IsDestroying() const;
    // Cancelled when its node is destroyed.
    CancellationToken DestroyToken() const;

protected:
    Component() = default;

    // Called once, when first active (see the class comment).
    virtual void Awake() {}
    // Called when it becomes enabled and active.
    virtual void OnEnable() {}
    // Called once before its first Update.
    virtual void Start() {}
    // Called every frame in FrameStage::Update.
    virtual void Update() {}
    // Called every frame in FrameStage::LateUpdate.
    virtual void LateUpdate() {}
    // Called when it stops being enabled and active.
    virtual void OnDisable() {}
    // Called once when it is destroyed.
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Runtime;

    Node* node = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enabledNow = false;
    bool started = false;
    bool destroying = false;
    bool finished = false; // OnDestroy has run (or is running)
    std::size_t updateIndex = static_cast<std::size_t>(-1);
};

} // namespace Engine
