/*
 * Plays a recorded frame back into an SDL renderer, in the order its calls were recorded, and
 * presents it. Replay changes nothing in the recording, so it can be repeated until Clear empties
 * it.
 */
#include "engine/render/sdl/SdlCallRecording.h"

namespace Engine::Render
{

void SdlCallRecording::Clear()
{
    // Both lists go together, since Geometry calls refer to vertices by position.
    calls.clear();
    vertices.clear();
}

void SdlCallRecording::Replay(SDL_Renderer* renderer) const
{
    // The renderer keeps its clip between frames, so the last one is lifted first.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    for (const Call& call : calls)
    {
        switch (call.kind)
        {
        case Call::Kind::Clip:
            SDL_RenderSetClipRect(renderer, call.clipped ? &call.clip : nullptr);
            break;
        case Call::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, call.blend);
            SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
            SDL_RenderFillRectF(renderer, &call.dst);
            break;
        case Call::Kind::Copy:
            SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
            SDL_SetTextureAlphaMod(call.texture, call.color.a);
            SDL_RenderCopyF(renderer, call.texture, &call.src, &call.dst);
            break;
        case Call::Kind::Geometry:
            if (call.texture != nullptr)
            {
                // An earlier Copy may have left its tint on this texture; vertices carry their own
                // colours.
                SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(call.texture, 255);
            }
            // Without an index list, each three vertices make one triangle.
            SDL_RenderGeometry(renderer, call.texture, vertices.data() + call.first,
                               static_cast<int>(call.count), nullptr, 0);
            break;
        }
    }
    SDL_RenderPresent(renderer);
}

} // namespace Engine::Render
