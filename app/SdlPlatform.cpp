#include "app/SdlPlatform.h"

#include <SDL_image.h>

namespace App
{

SdlPlatform::~SdlPlatform()
{
    if (renderer != nullptr)
    {
        SDL_DestroyRenderer(renderer);
    }
    if (surface != nullptr)
    {
        SDL_FreeSurface(surface);
    }
    if (window != nullptr)
    {
        SDL_DestroyWindow(window);
    }
    if (started)
    {
        SDL_Quit();
    }
}

bool SdlPlatform::Open(bool headless, std::string& error)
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
    started = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver != nullptr ? driver : "";
    if (!headless && (driverName == "dummy" || driverName == "offscreen" || driverName.empty()))
    {
        error = "no display available (SDL chose the '" + driverName +
                "' video driver). To run without a window, use --headless.";
        return false;
    }

    if (headless)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer == nullptr)
        {
            error = std::string("cannot create the software renderer: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    window = SDL_CreateWindow("Runechain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                              windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
    {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "). To run without a window, use --headless.";
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr)
    {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr)
    {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    return true;
}

void SdlPlatform::PumpEvents(const PlatformEventHandlers& handlers)
{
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
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            {
                call(handlers.back);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_MINIMIZED:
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
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                call(handlers.focused, true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                call(handlers.focused, false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                call(handlers.quit);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

SDL_Point SdlPlatform::OutputSize() const
{
    SDL_Point size{windowWidth, windowHeight};
    if (renderer != nullptr)
    {
        SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    }
    return size;
}

void SdlPlatform::Present()
{
    if (renderer != nullptr)
    {
        SDL_RenderPresent(renderer);
    }
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file, std::string& error) const
{
    SDL_Point size = OutputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr)
    {
        error = SDL_GetError();
        return false;
    }
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok)
    {
        error = SDL_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace App
