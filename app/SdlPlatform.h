#pragma once

// The SDL side of the executable: the window (or the headless surface), the renderer, the
// platform events and screenshots.
//
// Implemented features:
//  - a resizable portrait window of 540x960 with an accelerated renderer (software as fallback);
//  - headless runs on SDL's dummy video and audio drivers with a software renderer on a surface;
//  - Esc (and the Android back key) as the back key, minimise/restore as pause/resume, focus
//    changes, closing the window as quit;
//  - PNG screenshots of the rendered frame.
// Missing features:
//  - pointer input (the UI toolkit's event source takes it over later).

#include <SDL.h>
#include <filesystem>
#include <functional>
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

    // Starts SDL and opens the window, or the headless surface; false with `error` set otherwise.
    bool Open(bool headless, std::string& error);
    // Hands every pending platform event to the handlers.
    void PumpEvents(const PlatformEventHandlers& handlers);
    // The renderer that draws the frame.
    SDL_Renderer* Renderer() const { return renderer; }
    // The size of the drawing area in pixels.
    SDL_Point OutputSize() const;
    // Shows the drawn frame.
    void Present();
    // Writes the drawn (not yet presented) frame as a PNG; false with `error` set otherwise.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

private:
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool minimised = false;
    bool started = false;
};

} // namespace App
