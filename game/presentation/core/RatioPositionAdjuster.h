#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Presentation
{

// Picks the element's vertical anchored position by the screen's height-to-width ratio, before its
// first frame: the last group whose threshold the ratio exceeds wins.
class RatioPositionAdjuster : public Engine::Component
{
public:
    // One choice: above `ratioThreshold`, the vertical position `position`.
    struct PosGroup
    {
        float ratioThreshold = 0;
        float position = 0;
    };
    // The choices in ascending threshold order.
    std::vector<PosGroup> positions;

    // Applies the choice for a screen ratio.
    void Apply(float ratio);

protected:
    void Start() override;
};

} // namespace Presentation
