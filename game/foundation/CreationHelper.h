#pragma once

#include "engine/scene/Node.h"
#include "game/foundation/TypeName.h"

#include <string>

namespace Utility
{

// Creates objects that carry one component.
class CreationHelper
{
public:
    // A new object named after T's full type name (namespaces included) under `anchor`, with a T on it.
    template <typename T> static T& SpawnScriptInstance(Engine::Node& anchor)
    {
        return SpawnScriptInstance<T>(anchor, FullTypeName<T>());
    }

    // A new object named `name` under `anchor`, with a T on it.
    template <typename T> static T& SpawnScriptInstance(Engine::Node& anchor, std::string name)
    {
        return anchor.AddChild(std::move(name)).template AddComponent<T>();
    }
};

} // namespace Utility
