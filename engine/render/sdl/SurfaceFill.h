#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace Engine::Render
{

// Blends one colour over a rectangle of an ARGB8888 surface, pixel for pixel as SDL's software
// renderer blends a filled rectangle (the colour premultiplied by its alpha, each channel kept at
// its share of 255 - alpha, integer division), in a loop the compiler vectorises. The rectangle is
// cut to the surface. False, drawing nothing, for any other format.
bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace Engine::Render
