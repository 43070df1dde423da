#pragma once

// SDL events for the GUI host.
//
// Implemented features:
//  - mouse motion, buttons and wheel (positions in drawing pixels), text input, the editing keys
//    with shift and control;
//  - touch fingers as the left button, as the game's own input takes them.
// Missing features:
//  - gamepads, IME composition.

#include "engine/gui/GuiHost.h"

#include <SDL.h>

namespace Engine::Gui
{

class SdlGuiInput
{
public:
    explicit SdlGuiInput(GuiHost& host) : host(host) {}

    // Drawing pixels per window point (above 1 on high-density screens).
    void SetPixelScale(float x, float y)
    {
        scaleX = x;
        scaleY = y;
    }
    // Hands `event` to the GUI; true when the GUI takes it, so that the game must not see it.
    bool Handle(const SDL_Event& event);

private:
    GuiHost& host;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

} // namespace Engine::Gui
