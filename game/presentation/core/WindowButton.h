#pragma once

#include "engine/scene/Component.h"
#include "game/presentation/core/WindowType.h"

namespace Presentation
{

// Opens a window (no record, channel 0) when the button on its object is pressed, unless the window
// manager is busy.
class WindowButton : public Engine::Component
{
public:
    // The window to open.
    WindowType parameter = WindowType::None;

    // The press handler.
    void ActionOpen();

protected:
    void Start() override;
};

} // namespace Presentation
