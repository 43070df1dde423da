/*
 * Feeds hand-made SDL events to SdlInput and checks what reaches the UI. Mouse positions arrive in
 * window points, are scaled to pixels and passed to the UiSystem, which turns them into clicks
 * when a frame runs; the escape key is kept as a back flag until BeginFrame clears it. Handle
 * returns whether the event was taken.
 */
#include "engine/scene/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/sdl/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace Engine::UI;

namespace
{

// Starts from a zeroed event, so fields the tests do not set have known values. The button is the
// left one unless the caller changes it.
SDL_Event MouseButton(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlInput, MouseIsAFingerAndEscapeIsTheBackKey)
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    ui.GetScreen().SetSize({1080, 1920});
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas().scaleWithScreen = false;
    auto& button = canvas.Add<Engine::UI::Button>("B");
    button.raycastTarget = true;
    button.anchorMin = button.anchorMax = button.pivot = {0, 1};
    button.sizeDelta = {200, 200}; // the top-left 200 pixels
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    ui.Frame(0.016f);

    SdlInput input(ui);
    // With a scale of 2, the press at 50 lands on pixel 100, inside the 200 pixel button. The
    // release at 60, pixel 120, is still inside and completes the click.
    input.SetPixelScale(2, 2); // a window of 540 x 960 points
    input.BeginFrame();
    EXPECT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50)));
    ui.Frame(0.016f);
    EXPECT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 60, 60)));
    ui.Frame(0.016f);
    EXPECT_EQ(clicks, 1);
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 150, 150)); // 300 pixels: outside
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 150, 150));
    ui.Frame(0.016f);
    EXPECT_EQ(clicks, 1);

    SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50);
    right.button.button = SDL_BUTTON_RIGHT;
    // Other mouse buttons are not taken, even over the widget.
    EXPECT_FALSE(input.Handle(right));

    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_FALSE(input.BackPressed());
    EXPECT_TRUE(input.Handle(esc));
    EXPECT_TRUE(input.BackPressed());
    // The flag lasts until the next BeginFrame, so a press is seen for one frame.
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    esc.key.repeat = 1;
    // Auto-repeat from a held key is refused, so holding escape does not go back again and again.
    EXPECT_FALSE(input.Handle(esc));
}

} // namespace
