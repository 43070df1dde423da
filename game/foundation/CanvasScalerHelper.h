#pragma once

#include "engine/scene/Component.h"

#include <utility>
#include <vector>

namespace Engine::UI
{
class Screen;
}

namespace Utility::General
{

// A curve from a value to a value through key points: linear between them, constant beyond the ends.
struct RatioCurve
{
    // The key points (x, y), in increasing x.
    std::vector<std::pair<float, float>> keys;
    // The curve's value at `x` (0 without keys).
    float Evaluate(float x) const;
};

// Sits on a UI canvas and chooses how the canvas scales with the screen's aspect ratio: when the
// canvas scales with the screen, its width-or-height match weight is read from `ratioMatchCurve`
// at the screen's height-to-width ratio.
class CanvasScalerHelper : public Engine::Component
{
public:
    // From the screen ratio to the match weight; the constant 0.5 over the ratios 1 to 2.5 by default.
    RatioCurve ratioMatchCurve{{{1.0f, 0.5f}, {2.5f, 0.5f}}};
    // The last ratio measured (height divided by width).
    float screenRatio = 0;

    // Adjusts once, when the object is created.
    void Awake() override;
    // Applies the curve to the current screen.
    void AdjustRatioMatch();
    // Applies the curve to the given screen (tests, tools).
    void AdjustRatioMatch(const Engine::UI::Screen& screen);
};

} // namespace Utility::General
