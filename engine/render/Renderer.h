#pragma once

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMeasurer.h"
#include "engine/render/Vec2.h"

#include <filesystem>

namespace Engine::Render
{

class SpriteCatalogue;

// What draws a frame's draw list. The SDL implementation draws into a window, or into a
// software target when headless; the UI only ever sees this interface.
class Renderer
{
public:
    virtual ~Renderer() = default;
    // The size of the drawing surface in pixels.
    virtual Vec2 OutputSize() const = 0;
    // Clears to a colour, draws the list and presents the frame.
    virtual void Render(const DrawList& list, const Color& clear) = 0;
    // Writes the last presented frame as PNG; false on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // The measurer that matches the renderer's fonts (layout uses it).
    virtual TextMeasurer& Measurer() = 0;
};

} // namespace Engine::Render
