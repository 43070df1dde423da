#pragma once

// A node of the scene tree: a name, a parent that owns it, children, components, an active flag.
//
//   Engine::Node& grid = battle.AddChild("Grid");
//   auto& view = grid.AddComponent<GridView>(rows, cols);    // Awake and OnEnable run now
//   grid.Find("Slot-3x2");                                   // by path of child names
//   Engine::Ref<GridView> handle = &view;                    // reads as null once destroyed
//   grid.SetActive(false);                                   // OnDisable, parent before children
//   grid.Destroy();                                          // removed at the end of the frame
//
// Nodes are created only by their parent (AddChild) or their scene (Scene::AddRoot) and refer to
// each other through Ref. Main thread only.

#include "engine/core/Cancellation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class Runtime;
class Scene;

// A node of the scene tree; see the top of this file.
class Node final : public Object
{
public:
    ~Node() override;

    // The node's name (a path segment, so best without '/').
    const std::string& Name() const { return name; }
    // Renames the node.
    void SetName(std::string value) { name = std::move(value); }
    // The parent, or null for a top-level node of its scene.
    Node* Parent() const;
    // The scene the node belongs to.
    Scene& GetScene() const;
    // The runtime the node lives in.
    Runtime& GetRuntime() const { return *runtime; }

    // Creates a child, last among its siblings, active, without components.
    Node& AddChild(std::string childName);
    // Number of children.
    std::size_t ChildCount() const { return children.size(); }
    // The child at `index` (0 to ChildCount() - 1).
    Node& Child(std::size_t index) const { return *children.at(index); }
    // Moves the node (with its subtree) under `newParent`, last; null makes it top-level in its scene.
    // Throws std::invalid_argument when `newParent` is the node itself or one of its descendants.
    void SetParent(Node* newParent);
    // The position among its siblings.
    std::size_t SiblingIndex() const;
    // Moves the node to `index` among its siblings (clamped to the last place).
    void SetSiblingIndex(std::size_t index);

    // The node's own active flag.
    bool ActiveSelf() const { return activeSelf; }
    // True when the node and all its ancestors are active.
    bool ActiveInHierarchy() const;
    // Sets the own flag; components below get Awake, OnEnable or OnDisable, parents before children.
    void SetActive(bool value);

    // Adds a component built from `args`; it wakes and enables at once when the node is active.
    template <typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>,
                      "AddComponent<T> needs T derived from Engine::Component");
        return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    // The first component of type T (or derived from it), or null.
    template <typename T> T* GetComponent() const
    {
        for (const auto& component : components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()))
            {
                return found;
            }
        }
        return nullptr;
    }
    // Every component of type T, in the order added.
    template <typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : components)
        {
            if (auto* typed = dynamic_cast<T*>(component.get()))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    // The first component of type T on this node or below, depth first; inactive nodes only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
        {
            return nullptr;
        }
        if (T* own = GetComponent<T>())
        {
            return own;
        }
        for (const auto& child : children)
        {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }
    // Number of components.
    std::size_t ComponentCount() const { return components.size(); }
    // The component at `index`, in the order added.
    Component& ComponentAt(std::size_t index) const { return *components.at(index); }

    // The descendant at `path` ("Grid/Slot-3x2", child names joined by '/'), inactive ones included; null
    // when missing.
    Node* Find(std::string_view path) const;
    // The names from the top of the scene down to this node, joined by '/'.
    std::string Path() const;

    // Destroys the node and its subtree at the end of this frame (safe inside its own hooks).
    void Destroy();
    // True once Destroy() was called on it or an ancestor.
    bool IsDestroying() const;
    // A token cancelled when the node is destroyed (one source per node, made on first request).
    CancellationToken DestroyToken();

private:
    friend class Runtime;
    friend class Scene;

    Node(Runtime& owner, std::string nodeName);
    Component& Attach(std::unique_ptr<Component> component);
    Node* Holder();

    Runtime* runtime;
    std::string name;
    Node* parent = nullptr;
    Scene* scene = nullptr; // set on a scene's hidden holder node only
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::unique_ptr<CancellationSource> destroySource;
    bool activeSelf = true;
    bool destroying = false;
};

} // namespace Engine
