#pragma once

// Placeholder of the hideable bar until the screen framework is built.

#include "engine/scene/Component.h"

namespace Presentation
{

// A bar that hides while windows ask it to.
class Hideable : public Engine::Component
{
};

} // namespace Presentation
