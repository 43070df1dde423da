#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Vec2.h"
#include "engine/scene/Component.h"

namespace Presentation
{

// Fits the rectangle it sits on to the device's safe area once, when created, softening each
// chosen edge toward the element's own anchors by `adjustStrength`.
class SafeArea : public Engine::Component
{
public:
    float adjustStrength = 0.7f;
    bool adjustTop = true;
    bool adjustBot = true;
    bool adjustLeft = true;
    bool adjustRight = true;

    // The anchors the element had when it was created.
    Engine::Render::Vec2 MinAnchorOrigin() const { return minAnchorOrigin; }
    Engine::Render::Vec2 MaxAnchorOrigin() const { return maxAnchorOrigin; }
    // Fits the element to an area in screen pixels (x, y from the bottom-left) of a screen size.
    void Fit(const Engine::Render::Rect& area, Engine::Render::Vec2 screen);

protected:
    void Awake() override;
    // The area to fit to, in screen pixels.
    virtual Engine::Render::Rect Area(Engine::Render::Vec2 screen) const;

private:
    Engine::Render::Vec2 minAnchorOrigin{0, 0};
    Engine::Render::Vec2 maxAnchorOrigin{1, 1};
    bool remembered = false;
};

// Fits the rectangle to a synthetic safe area that trims very tall screens at the top and bottom.
class RatioSafeArea : public SafeArea
{
public:
    // The synthetic area of a screen: the whole screen below a height-to-width ratio of 1.9, else a
    // band cut by t² × width × 0.25 shared between top and bottom, t = (ratio − 1.9) / 0.5 clamped.
    static Engine::Render::Rect GetArea(Engine::Render::Vec2 screen);

protected:
    Engine::Render::Rect Area(Engine::Render::Vec2 screen) const override { return GetArea(screen); }
};

} // namespace Presentation
