#pragma once

// Placeholder of the object pools, until it is built.

#include "game/foundation/MonoSingleton.h"

namespace Presentation
{

// Placeholder of the object pools.
class PoolManager : public Utility::MonoSingleton<PoolManager>
{
public:
    // Starts the service.
    void Init() {}
};

} // namespace Presentation
