#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

class Runtime;

// How a scene load treats the scenes already loaded.
enum class SceneLoadMode : std::uint8_t
{
    Single,   // unload every loaded scene (not the persistent one), then load
    Additive, // load next to the loaded scenes
};

// A named set of top-level nodes, built by a registered builder and unloaded as a whole. The
// runtime's persistent scene is never unloaded. Main thread only.
class Scene final : public Object
{
public:
    ~Scene() override;

    // The name the scene was loaded under.
    const std::string& Name() const { return name; }
    // Creates a top-level node, last among the top-level nodes.
    Node& AddRoot(std::string nodeName);
    // Number of top-level nodes.
    std::size_t RootCount() const { return holder->ChildCount(); }
    // The top-level node at `index`.
    Node& Root(std::size_t index) const { return holder->Child(index); }
    // The node at `path`, whose first name is a top-level node ("Battle/Grid/Slot-3x2"); null when missing.
    Node* Find(std::string_view path) const;
    // True for the runtime's persistent scene.
    bool IsPersistent() const { return persistent; }
    // True once an unload has begun.
    bool IsUnloading() const { return unloading; }
    // The runtime holding the scene.
    Runtime& GetRuntime() const { return *runtime; }

private:
    friend class Runtime;
    friend class Node;

    Scene(Runtime& owner, std::string sceneName, bool isPersistent);

    Runtime* runtime;
    std::string name;
    std::unique_ptr<Node> holder; // hidden parent of the top-level nodes
    bool persistent = false;
    bool unloading = false;
};

} // namespace Engine
