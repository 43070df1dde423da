#pragma once

#include "engine/scene/Component.h"

namespace Presentation
{

// The loading overlay shown while the scene service loads a scene; it registers itself with the
// scene service when created and is inactive otherwise.
class LoaderDisplay : public Engine::Component
{
protected:
    void Awake() override;
};

} // namespace Presentation
