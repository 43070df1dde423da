#pragma once

// Placeholder of the battle grid service (no manager base, no preparation), until it is built.

#include "game/foundation/MonoSingleton.h"

namespace State
{

// Placeholder of the battle grid service (no manager base, no preparation).
class GridManager : public Utility::MonoSingleton<GridManager>
{
};

} // namespace State
