/*
 * Renders the host's latest draw data through Dear ImGui's SDL renderer backend, first rebuilding
 * the font texture when the host's font generation differs from the uploaded one.
 */
#include "engine/gui/sdl/SdlGuiDrawer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

namespace Engine::Gui
{

SdlGuiDrawer::SdlGuiDrawer(GuiHost& host, SDL_Renderer* renderer) : host(host), renderer(renderer)
{
    // A null renderer leaves `started` false, so Draw returns early and the destructor skips the
    // backend's shutdown.
    if (renderer != nullptr)
    {
        started = ImGui_ImplSDLRenderer_Init(renderer);
    }
}

SdlGuiDrawer::~SdlGuiDrawer()
{
    if (started)
    {
        ImGui_ImplSDLRenderer_Shutdown();
    }
}

void SdlGuiDrawer::Draw()
{
    ImDrawData* data = host.DrawData();
    if (!started || data == nullptr)
    {
        return;
    }
    if (uploadedGeneration != host.FontGeneration())
    {
        ImGui_ImplSDLRenderer_DestroyFontsTexture();
        ImGui_ImplSDLRenderer_CreateFontsTexture();
        uploadedGeneration = host.FontGeneration();
    }
    // The game's own clip rectangle must not cut the GUI.
    SDL_RenderSetClipRect(renderer, nullptr);
    ImGui_ImplSDLRenderer_RenderDrawData(data);
    SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace Engine::Gui
