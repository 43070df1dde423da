#pragma once

// The SDL side of the executable: the window (or the headless surface) with the UI renderer, the
// sprites it draws, the platform events and screenshots.
//
// Implemented features:
//  - a resizable portrait window (540x960 unless another size is asked for) with a hardware
//    renderer (software as fallback); the drawing area follows the window's size;
//  - headless runs on SDL's dummy video and audio drivers with a software renderer on a surface
//    of the asked size;
//  - the sprites of the resource folder's `sprites/` for the renderer and the UI;
//  - Esc (and the Android back key) as the back key, minimise/restore as pause/resume, focus
//    changes, closing the window as quit; pointer events go to the UI's input; an exposed or
//    resized window is drawn again; the display's refresh rate for pacing the frames;
//  - PNG screenshots of the drawn frame (in a window, the frame's draw list is drawn again in
//    software at the window's pixel size, as a shown frame cannot be read back reliably).
// Missing features:
//  - none known.

#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace App
{

// What the platform reports while its events are pumped.
struct PlatformEventHandlers
{
    std::function<void()> quit;
    std::function<void()> back;
    std::function<void(bool paused)> paused;
    std::function<void(bool focused)> focused;
    // Every other event (pointer input for the UI).
    std::function<void(const SDL_Event& event)> other;
};

// Owns SDL for one run of the game.
class SdlPlatform
{
public:
    static constexpr int windowWidth = 540;
    static constexpr int windowHeight = 960;

    SdlPlatform() = default;
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts SDL and opens the window, or the headless surface, of `width` × `height` pixels, with
    // the sprites of `spriteFolder`; false with `error` set otherwise.
    bool Open(bool headless, std::string& error, int width = windowWidth, int height = windowHeight,
              const std::filesystem::path& spriteFolder = {});
    // Hands every pending platform event to the handlers.
    void PumpEvents(const PlatformEventHandlers& handlers);
    // The renderer that draws the frame.
    Engine::Render::SdlRenderer& Renderer() { return *renderer; }
    // The sprites the renderer and the UI draw from.
    const Engine::Render::SpriteCatalogue& Sprites() const { return sprites; }
    // The size of the drawing area in pixels.
    SDL_Point OutputSize() const;
    // The refresh rate of the window's display in frames a second (60 when it is not known).
    int RefreshRate() const;
    // Drawing pixels per window point on each axis (above 1 on high-density screens).
    SDL_FPoint PixelScale() const;
    // Writes the frame drawn from `frame` on `clear` as a PNG; false with `error` set otherwise.
    bool SaveScreenshot(const std::filesystem::path& file, const Engine::Render::DrawList& frame,
                        const Engine::Render::Color& clear, std::string& error) const;

private:
    Engine::Render::SpriteCatalogue sprites;
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    bool minimised = false;
    bool started = false;
};

} // namespace App
