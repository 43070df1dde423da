#pragma once

// The renderer on SDL_Renderer.
//
// Implemented features:
// - a window with a hardware renderer (software when none is available), or headless a
//   software renderer on a memory surface (no video driver needed);
// - sprites from the SVG catalogue rasterised with SDL_image at the pixel size they are drawn
//   at and cached by (sprite, size, grey); grey copies are luminance copies of the raster;
// - text runs shaped by the font library and cached by (text, style) until unused for a while;
// - triangle geometry with vertex colours and texture coordinates (quads, slices, fills);
// - plain colour rectangles as fills (opaque ones without blending), and parts of a sprite that
//   are one colour throughout (the centre of a sliced frame) as fills of that colour;
// - a frame whose draw list, clear colour and size equal the last drawn frame's is neither
//   drawn nor presented again; a minimised or hidden window draws nothing;
// - clip rectangles; screenshots of the last frame to PNG; the SDL calls of a frame recorded
//   for a replay on bare SDL.
// Missing features:
// - render targets other than the screen; blend modes other than alpha; sub-pixel text.

#include "engine/render/Renderer.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlFontLibrary.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace Engine::Render
{

class SdlCallRecording;

// How the renderer is created.
struct SdlRendererOptions
{
    int width = 540;
    int height = 960;
    bool headless = true;
    std::string title = "Runechain";
    bool resizable = true;
};

class SdlRenderer final : public Renderer
{
public:
    // Creates the window or the headless surface; check Ok() afterwards.
    SdlRenderer(const SdlRendererOptions& options, const SpriteCatalogue& sprites);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Whether creation succeeded.
    bool Ok() const { return renderer != nullptr; }
    // The reason creation failed.
    const std::string& Error() const { return error; }

    Vec2 OutputSize() const override;
    void Render(const DrawList& list, const Color& clear) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    TextMeasurer& Measurer() override { return fonts; }

    // Changes the headless surface size (a window follows its own size).
    void Resize(int width, int height);
    // Draws the next frame even when its list equals the last one (the window was exposed).
    void Invalidate() { stale = true; }
    // How many frames were drawn and presented; frames equal to the last one are not counted.
    uint64_t DrawnFrames() const { return frame; }
    // Records the SDL calls of the next drawn frame into `into` (none: stop recording).
    void RecordNextFrame(SdlCallRecording* into)
    {
        recording = into;
        stale = stale || into != nullptr;
    }
    // The window, when there is one.
    SDL_Window* Window() const { return window; }
    // The SDL renderer (the debug console draws with it).
    SDL_Renderer* Handle() const { return renderer; }
    // Draws over each frame just before it is presented (the developer console), while `shown`
    // says it has something to draw (such a frame is always drawn); none by default.
    void SetOverlay(std::function<void()> draw, std::function<bool()> shown)
    {
        overlay = std::move(draw);
        overlayShown = std::move(shown);
    }
    // Number of textures held by the caches (sprites and texts).
    size_t CachedTextureCount() const { return spriteCache.size() + textCache.size(); }
    // How many sprite rasterisations and text renders have run (cache misses).
    size_t RasterCount() const { return rasterCount; }
    // Frames a cached texture may go unused before it is freed.
    static constexpr int EvictAfterFrames = 120;

private:
    struct Entry
    {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
        // A rectangle of texels that are all one colour (ARGB), when the raster has one.
        bool uniform = false;
        int ux0 = 0, uy0 = 0, ux1 = 0, uy1 = 0;
        uint32_t uniformColor = 0;
    };
    struct SpriteKeyHash
    {
        size_t operator()(const TextureKey& k) const
        {
            return (static_cast<size_t>(k.index) * 73856093u) ^ (static_cast<size_t>(k.width) << 20) ^
                   (static_cast<size_t>(k.height) << 4) ^ static_cast<size_t>(k.grey);
        }
    };
    // A sprite's pixels before they become a texture, and its one-colour inside.
    struct Raster
    {
        SDL_Surface* surface = nullptr;
        bool uniform = false;
        int ux0 = 0, uy0 = 0, ux1 = 0, uy1 = 0;
        uint32_t uniformColor = 0;
    };
    // Rasterises the sprite at the key's size; touches nothing of the renderer, so that several
    // run side by side.
    static Raster RasteriseSprite(const SpriteCatalogue& sprites, const TextureKey& key);
    // Makes the raster a texture and caches it under the key.
    const Entry* Keep(const TextureKey& key, const Raster& raster);
    // The frame's sprites without a texture, being rasterised on other threads.
    struct PendingRasters
    {
        std::vector<TextureKey> keys;
        std::vector<Raster> rasters;
        std::vector<std::future<void>> workers;
    };
    // The cached texture of a sprite (rasterised when missing).
    const Entry* SpriteTexture(const TextureKey& key);
    // Starts rasterising the list's sprites that have no texture yet on several threads at once,
    // while this thread goes on drawing; nothing when they are too few to share.
    void StartRasterising(const DrawList& list);
    // Waits for the rasterising started and keeps its textures.
    void FinishRasterising();
    void Draw(const DrawList& list, const Color& clear);
    void Fill(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Notes a fill for the frame's call recording, when one is asked for.
    void RecordFill(float x, float y, float w, float h, bool blended, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    SDL_Texture* TextTexture(const DrawText& text);
    SDL_Texture* Upload(SDL_Surface* surface);
    void Evict();

    const SpriteCatalogue& sprites;
    std::optional<PendingRasters> pendingRasters;
    SdlFontLibrary fonts;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr; // headless drawing surface
    std::string error;
    uint64_t frame = 0;
    size_t rasterCount = 0;
    std::unordered_map<TextureKey, Entry, SpriteKeyHash> spriteCache;
    std::unordered_map<std::string, Entry> textCache;
    std::vector<SDL_Vertex> vertexBuffer;
    std::function<void()> overlay;
    std::function<bool()> overlayShown;
    DrawList lastList;
    Color lastClear;
    Vec2 lastSize;
    bool stale = true;
    SdlCallRecording* recording = nullptr;
};

} // namespace Engine::Render
