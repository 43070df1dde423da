#pragma once

// Placeholder of the sound service, until it is built.

#include "game/foundation/MonoSingleton.h"

namespace Presentation
{

// Placeholder of the sound service.
class SoundManager : public Utility::MonoSingleton<SoundManager>
{
public:
    // Starts the service.
    void Init() {}
};

} // namespace Presentation
