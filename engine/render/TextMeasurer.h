#pragma once

#include "engine/render/TextStyle.h"
#include "engine/render/Vec2.h"

#include <string_view>

namespace Engine::Render
{

// The drawn size of one run of text and the distance from its top to its baseline, in pixels.
struct RunMetrics
{
    float width = 0;
    float height = 0;
    float ascent = 0;
};

// Measures shaped text so that layout can be done without drawing. The SDL font library is
// the real one; ApproxTextMeasurer stands in where no fonts are loaded.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    // The size of a run in pixels as it will be drawn, and its ascent (top to baseline).
    virtual RunMetrics Measure(const TextStyle& style, std::string_view utf8) = 0;
};

// Fixed metrics: every character 0.55 of the size wide (1.0 for wide scripts), lines 1.2 high.
class ApproxTextMeasurer final : public TextMeasurer
{
public:
    RunMetrics Measure(const TextStyle& style, std::string_view utf8) override;
};

} // namespace Engine::Render
