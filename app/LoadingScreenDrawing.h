#pragma once

// Interim drawing of the start-up screen with SDL_Renderer: a background, a rune emblem and a
// framed bar that fills phase by phase. It reads the game's loading display and changes nothing;
// the UI toolkit's renderer replaces this file.

#include <SDL.h>

namespace App
{

// What the start-up screen shows.
struct LoadingScreenView
{
    // Whether a loading display exists (false once start-up has completed).
    bool visible = false;
    // The bar's fill, 0 to 1.
    float progress = 0.0f;
    // Whether start-up stopped on a failed task.
    bool failed = false;
    // Into how many steps the bar is divided.
    int steps = 11;
};

// Draws one frame: the loading screen when a display is visible, else the empty scene's background.
void DrawLoadingScreen(SDL_Renderer* renderer, SDL_Point size, const LoadingScreenView& view);

} // namespace App
