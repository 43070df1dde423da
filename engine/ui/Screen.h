#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Vec2.h"

namespace Engine::UI
{

using Render::Rect;
using Render::Vec2;

// The screen the UI is laid out on: its size in pixels and its safe area (the part not covered
// by a notch or rounded corners), both with y up from the bottom-left.
class Screen
{
public:
    // The size in pixels.
    Vec2 Size() const { return size; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    // Sets the size; the safe area follows (keeping a simulated notch).
    void SetSize(Vec2 pixels);
    // The usable area in pixels.
    Rect SafeArea() const;
    // Simulates a notch and a home bar: the pixels lost at the top and the bottom.
    void SimulateNotch(float topPixels, float bottomPixels);
    // The height-to-width ratio.
    float Ratio() const { return size.x > 0 ? size.y / size.x : 0; }
    // Keeps the root canvases no wider than `widthOverHeight` times their height: a wider window
    // shows them in a frame of that shape centred between side margins (0: the whole screen).
    void SetFrameAspect(float widthOverHeight);
    // Where the root canvases are laid out, in pixels: the whole screen, or the centred frame.
    Rect Frame() const;

private:
    Vec2 size{540, 960};
    float notchTop = 0;
    float notchBottom = 0;
    float frameAspect = 0;
};

} // namespace Engine::UI
