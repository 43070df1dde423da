#pragma once

#include <SDL2/SDL.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Render
{

// The SDL calls one frame of the renderer made, kept so that the same frame can be drawn again
// with nothing but SDL (benchmarks compare the two). The textures belong to the renderer that
// recorded them and stay valid until it draws again.
class SdlCallRecording
{
public:
    // Clears, makes every recorded call again on the renderer and presents.
    void Replay(SDL_Renderer* renderer) const;
    // Number of recorded drawing calls.
    size_t Count() const { return calls.size(); }
    // Forgets every call.
    void Clear();

private:
    friend class SdlRenderer;
    struct Call
    {
        enum class Kind : uint8_t
        {
            Clip,
            Fill,
            Copy,
            Geometry
        };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        bool clipped = false;
        SDL_Rect clip{};
        uint32_t first = 0; // geometry: first vertex and count
        uint32_t count = 0;
    };
    SDL_Color clear{};
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
};

} // namespace Engine::Render
