#pragma once

#include "engine/scene/Node.h"

namespace Utility
{

// The one root object under which the game's singletons hang; it lives in the runtime's persistent
// scene, so it survives every scene load and unload.
class PersistentAnchor
{
public:
    // The root "PersistentAnchor", created first when it is missing or was destroyed.
    static Engine::Node& Get();
    // Reorders the root's children by name (ordinal, stable); does nothing when there is no root.
    static void Sort();
};

} // namespace Utility
