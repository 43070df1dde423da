#pragma once

// Draws the GUI host's frames with an SDL renderer, over whatever the renderer drew before.
//
// Implemented features:
//  - the frame's triangles with their clip rectangles and the font atlas texture, re-uploaded
//    when the host rebuilds its font.
// Missing features:
//  - user textures.

#include "engine/gui/GuiHost.h"

struct SDL_Renderer;

namespace Engine::Gui
{

class SdlGuiDrawer
{
public:
    SdlGuiDrawer(GuiHost& host, SDL_Renderer* renderer);
    ~SdlGuiDrawer();
    SdlGuiDrawer(const SdlGuiDrawer&) = delete;
    SdlGuiDrawer& operator=(const SdlGuiDrawer&) = delete;

    // Draws the host's last frame, when it drew one.
    void Draw();

private:
    GuiHost& host;
    SDL_Renderer* renderer;
    bool started = false;
    int uploadedGeneration = -1;
};

} // namespace Engine::Gui
