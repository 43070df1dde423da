#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Presentation::Generic
{

// Destroys the animator's object when its animator leaves the state `stateName` (one-shot effects).
class DestroyOnExit : public Engine::Component
{
public:
    // The state that carries the behaviour.
    std::string stateName;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    uint64_t listener = 0;
};

} // namespace Presentation::Generic
