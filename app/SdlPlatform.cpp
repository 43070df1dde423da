/*
 * Brings up SDL with the sprites and a renderer, turns SDL's events into handler calls and writes
 * frames as image files. Open comes first: Renderer() dereferences the pointer that Open fills,
 * and so does PumpEvents for an exposed or resized window, whereas the size, rate and scale
 * queries have fallback answers without it. When Open fails, what it had already started is left
 * to the destructor.
 */
#include "app/SdlPlatform.h"

#include <algorithm>

namespace App
{

SdlPlatform::~SdlPlatform()
{
    // The renderer goes before SDL_Quit, because its SDL objects must not outlive the library.
    // Left to the member's own destruction, it would go after this body has run, and so too late.
    renderer.reset();
    if (started)
    {
        SDL_Quit();
    }
}

bool SdlPlatform::Open(bool headless, std::string& error, int width, int height,
                       const std::filesystem::path& spriteFolder)
{
    if (headless)
    {
        // Explicitly, so that neither a display nor a sound device is ever touched.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = headless ? std::string("cannot start SDL: ") + SDL_GetError()
                         : std::string("no display available (") + SDL_GetError() +
                               "). To run without a window, use --headless.";
        return false;
    }
    // Set as soon as SDL runs, so the destructor shuts it down even when a later step of Open
    // fails.
    started = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver != nullptr ? driver : "";
    // SDL can start successfully on a driver that shows nothing, for example with
    // SDL_VIDEODRIVER=dummy in the environment. Without --headless that counts as a failure, so a
    // run meant for a window doesn't go on unseen.
    if (!headless && (driverName == "dummy" || driverName == "offscreen" || driverName.empty()))
    {
        error = "no display available (SDL chose the '" + driverName +
                "' video driver). To run without a window, use --headless.";
        return false;
    }
    // A missing folder is no error; the catalogue then stays as it was. Loading comes before the
    // renderer is built, which is handed this same catalogue.
    if (!spriteFolder.empty() && std::filesystem::is_directory(spriteFolder))
    {
        sprites.LoadFolder(spriteFolder);
    }

    Engine::Render::SdlRendererOptions options;
    options.width = width;
    options.height = height;
    options.headless = headless;
    options.resizable = true;
    renderer = std::make_unique<Engine::Render::SdlRenderer>(options, sprites);
    if (!renderer->Ok())
    {
        error = headless ? "cannot create the software renderer: " + renderer->Error()
                         : "cannot open a window (" + renderer->Error() +
                               "). To run without a window, use --headless.";
        return false;
    }
    return true;
}

void SdlPlatform::PumpEvents(const PlatformEventHandlers& handlers)
{
    // Handlers are optional: calling an empty std::function would throw, so an unset one is
    // skipped.
    auto call = [](const auto& handler, auto... args)
    {
        if (handler)
        {
            handler(args...);
        }
    };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        switch (event.type)
        {
        case SDL_QUIT:
            call(handlers.quit);
            break;
        case SDL_KEYDOWN:
            // A held Esc goes back once. Its first press calls the back handler, and the key
            // repeats that follow go to the other handler like ordinary keys.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            {
                call(handlers.back);
            }
            else
            {
                call(handlers.other, event);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_MINIMIZED:
                // The flag pairs each pause with one resume. If RESTORED and SHOWN both follow a
                // minimise, the first reports the resume and the second finds the flag cleared; a
                // SHOWN without an earlier minimise reports nothing.
                if (!minimised)
                {
                    minimised = true;
                    call(handlers.paused, true);
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                if (minimised)
                {
                    minimised = false;
                    call(handlers.paused, false);
                }
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The window's content may be gone: the next frame is drawn even when it is
                // the same as the last.
                renderer->Invalidate();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                call(handlers.focused, true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                call(handlers.focused, false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                // SDL also sends SDL_QUIT when the last window is closed, so one click can call
                // the quit handler twice.
                call(handlers.quit);
                break;
            default:
                break;
            }
            break;
        default:
            call(handlers.other, event);
            break;
        }
    }
}

SDL_Point SdlPlatform::OutputSize() const
{
    if (!renderer)
    {
        return SDL_Point{0, 0};
    }
    Engine::Render::Vec2 size = renderer->OutputSize();
    return SDL_Point{static_cast<int>(size.x), static_cast<int>(size.y)};
}

int SdlPlatform::RefreshRate() const
{
    // The window's own display mode is asked first, then the current mode of the display it is on,
    // or of display 0 without a window. A rate of 0 means SDL doesn't know it, so it falls through
    // to the next source.
    SDL_Window* window = renderer ? renderer->Window() : nullptr;
    SDL_DisplayMode mode{};
    if (window != nullptr && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    {
        return mode.refresh_rate;
    }
    // The index is negative on failure; max turns that into display 0.
    const int display = window != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    {
        return mode.refresh_rate;
    }
    return 60;
}

SDL_FPoint SdlPlatform::PixelScale() const
{
    SDL_FPoint scale{1.0f, 1.0f};
    SDL_Window* window = renderer ? renderer->Window() : nullptr;
    if (window == nullptr)
    {
        return scale;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_Point pixels = OutputSize();
    if (width > 0 && height > 0)
    {
        // A 540x960 window with 1080x1920 pixels gives 2 on both axes. A window size of 0 keeps
        // the scale at 1 and avoids a division by zero.
        scale = {static_cast<float>(pixels.x) / static_cast<float>(width),
                 static_cast<float>(pixels.y) / static_cast<float>(height)};
    }
    return scale;
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file, const Engine::Render::DrawList& frame,
                                 const Engine::Render::Color& clear, std::string& error) const
{
    // The copy is a second, headless renderer at the window's pixel size, using the same sprites.
    // It lives for this call, and the window's own renderer isn't touched.
    if (renderer && renderer->Window() != nullptr)
    {
        SDL_Point size = OutputSize();
        Engine::Render::SdlRendererOptions options;
        options.width = size.x;
        options.height = size.y;
        options.headless = true;
        Engine::Render::SdlRenderer copy(options, sprites);
        if (!copy.Ok())
        {
            error = copy.Error();
            return false;
        }
        copy.Render(frame, clear);
        if (!copy.SaveScreenshot(file))
        {
            const char* reason = SDL_GetError();
            // SDL_GetError returns an empty string when SDL recorded no error, hence the fixed
            // text as a fallback.
            error = reason != nullptr && *reason != '\0' ? reason : "the frame could not be written";
            return false;
        }
        return true;
    }
    // The frame on the surface may be an earlier one when this frame's drawing was skipped; drawing
    // the same list again draws nothing.
    if (renderer)
    {
        renderer->Render(frame, clear);
    }
    if (!renderer || !renderer->SaveScreenshot(file))
    {
        const char* reason = SDL_GetError();
        error = reason != nullptr && *reason != '\0' ? reason : "the frame could not be read";
        return false;
    }
    return true;
}

} // namespace App
