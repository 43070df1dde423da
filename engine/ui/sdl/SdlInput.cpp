/*
 * Turns SDL mouse, wheel, finger and key events into complete pointer states queued on the UI
 * system. The last mouse position and button state are kept between events, because a wheel event
 * supplies only its scroll amounts here.
 */
#include "engine/ui/sdl/SdlInput.h"

#include <SDL2/SDL.h>

namespace Engine::UI
{

bool SdlInput::Handle(const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false; // touches arrive as fingers too
        mouse = {e.motion.x * scaleX, e.motion.y * scaleY};
        ui.QueuePointer({0, mouse, mouseDown, true, {}});
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return false;
        // Kept so that later motion and wheel events report the button as held.
        mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
        mouse = {e.button.x * scaleX, e.button.y * scaleY};
        ui.QueuePointer({0, mouse, mouseDown, true, {}});
        return true;
    case SDL_MOUSEWHEEL:
        ui.QueuePointer({0, mouse, mouseDown, true, {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const Vec2 size = ui.GetScreen().Size();
        // Id 0 is the mouse, so fingers start at 1, and the mask keeps them within 1 to 65536.
        const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
        ui.QueuePointer({id, {e.tfinger.x * size.x, e.tfinger.y * size.y}, e.type != SDL_FINGERUP,
                         e.type != SDL_FINGERUP, {}});
        if (e.type == SDL_FINGERUP) // the finger leaves after its release
            ui.QueuePointer({id, {e.tfinger.x * size.x, e.tfinger.y * size.y}, false, false, {}});
        return true;
    }
    case SDL_KEYDOWN:
        // Repeats are ignored, so holding the key counts as one press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        {
            backPressed = true;
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace Engine::UI
