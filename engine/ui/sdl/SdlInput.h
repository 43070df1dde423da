#pragma once

// Pointer and key input from SDL events for the UI.
//
// Implemented features:
// - the mouse as a finger: left button presses, motion moves (also while pressed), the wheel
//   scrolls; window coordinates are scaled to the renderer's pixels (high-DPI windows);
// - touch fingers as further pointers (ids 1 and up), from normalised coordinates;
// - the back key: Escape (and the Android back key) pressed during the frame.
// Missing features:
// - text input and keyboard navigation between widgets; gestures.

#include "engine/ui/UiSystem.h"

union SDL_Event;

namespace Engine::UI
{

class SdlInput
{
public:
    explicit SdlInput(UiSystem& ui) : ui(ui) {}

    // Handles one event; true when it was input the UI took.
    bool Handle(const SDL_Event& event);
    // Clears the flags of the last frame (call before pumping the frame's events).
    void BeginFrame() { backPressed = false; }
    // Whether the back key went down during this frame.
    bool BackPressed() const { return backPressed; }
    // Pixels of the drawing surface per window point, on each axis.
    void SetPixelScale(float sx, float sy)
    {
        scaleX = sx;
        scaleY = sy;
    }

private:
    UiSystem& ui;
    bool backPressed = false;
    bool mouseDown = false;
    float scaleX = 1;
    float scaleY = 1;
    Vec2 mouse;
};

} // namespace Engine::UI
