/*
 * Translates SDL events into calls on the GUI host and tells the caller whether the GUI took each
 * one. Handle scales mouse positions by the pixel scale and passes them on before it asks
 * WantsPointer; wheel, text and key events reach the host only when it wants them. KeyOf and
 * ButtonOf map SDL's codes to the host's.
 */
#include "engine/gui/sdl/SdlGuiInput.h"

#include <optional>

namespace Engine::Gui
{

namespace
{
// Keys without a mapping give nullopt, which makes Handle leave the event to the game.
std::optional<GuiKey> KeyOf(SDL_Keycode code)
{
    switch (code)
    {
    case SDLK_TAB:
        return GuiKey::Tab;
    case SDLK_LEFT:
        return GuiKey::Left;
    case SDLK_RIGHT:
        return GuiKey::Right;
    case SDLK_UP:
        return GuiKey::Up;
    case SDLK_DOWN:
        return GuiKey::Down;
    case SDLK_HOME:
        return GuiKey::Home;
    case SDLK_END:
        return GuiKey::End;
    case SDLK_DELETE:
        return GuiKey::Delete;
    case SDLK_BACKSPACE:
        return GuiKey::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return GuiKey::Enter;
    case SDLK_ESCAPE:
        return GuiKey::Escape;
    default:
        return std::nullopt;
    }
}

// The numbering differs from SDL's, where middle is 2 and right is 3. Other buttons give -1, which
// Handle passes on unchanged.
int ButtonOf(uint8_t button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

bool SdlGuiInput::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        // With a scale of 2, window point 100 becomes drawing pixel 200.
        host.PointerMoved(static_cast<float>(event.motion.x) * scaleX,
                          static_cast<float>(event.motion.y) * scaleY);
        return host.WantsPointer();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        host.PointerMoved(static_cast<float>(event.button.x) * scaleX,
                          static_cast<float>(event.button.y) * scaleY);
        // A press starts in the GUI only over it; a release always reaches it, so that no button
        // stays held when the pointer left the GUI while pressed.
        const bool wanted = host.WantsPointer();
        if (wanted || !down)
        {
            host.PointerButton(ButtonOf(event.button.button), down);
        }
        // A release outside the GUI reaches the host and still returns false, so the game sees it
        // as well.
        return wanted;
    }
    case SDL_MOUSEWHEEL:
        if (!host.WantsPointer())
        {
            return false;
        }
        host.Wheel(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
        return true;
    case SDL_TEXTINPUT:
        if (!host.WantsKeyboard())
        {
            return false;
        }
        host.Text(event.text.text);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        auto key = KeyOf(event.key.keysym.sym);
        if (!key || !host.WantsKeyboard())
        {
            return false;
        }
        const SDL_Keymod mods = static_cast<SDL_Keymod>(event.key.keysym.mod);
        // KMOD_SHIFT and KMOD_CTRL each cover the left and right key, so either one counts.
        host.Key(*key, event.type == SDL_KEYDOWN, (mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0);
        return true;
    }
    default:
        return false;
    }
}

} // namespace Engine::Gui
