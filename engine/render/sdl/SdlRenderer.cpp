#include "engine/render/sdl/SdlRenderer.h"

#include "engine/core/WorkerThreads.h"
#include "engine/render/sdl/SdlCallRecording.h"
#include "engine/render/sdl/SurfaceFill.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cmath>
#include <stb_image_write.h>

namespace Engine::Render
{

namespace
{

// Moves every pixel toward its luminance by a percentage, keeping alpha (the grey materials).
void MakeGrey(SDL_Surface* s, int percent)
{
    // A percentage outside 0 to 100 is clamped, so 0 leaves the colours as they are and 100 gives
    // pure luminance. At 50, the colour (200, 100, 50) has luminance 124.2 and becomes (162, 112,
    // 87).
    const float k = std::clamp(percent, 0, 100) / 100.0f;
    if (SDL_MUSTLOCK(s))
        SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
    {
        // Rows are found through the pitch, in bytes, because a row may be padded beyond its
        // pixels. Reading them as uint32_t needs a 32-bit surface, which SpriteTexture provides by
        // converting to ARGB8888 first.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
        {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            const float l = 0.299f * r + 0.587f * g + 0.114f * b;
            const auto mix = [&](uint8_t c) { return static_cast<uint8_t>(std::lround(c + (l - c) * k)); };
            row[x] = SDL_MapRGBA(s->format, mix(r), mix(g), mix(b), a);
        }
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
}

// Whether the texels of [x0, x1) x [y0, y1) are all one colour, and which (ARGB8888 surfaces).
bool UniformRegion(SDL_Surface* s, int x0, int y0, int x1, int y1, uint32_t& color)
{
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || x0 < 0 || y0 < 0 || x1 > s->w || y1 > s->h ||
        x1 <= x0 || y1 <= y0)
        return false;
    color =
        *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y0 * s->pitch + x0 * 4);
    for (int y = y0; y < y1; ++y)
    {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = x0; x < x1; ++x)
            if (row[x] != color)
                return false;
    }
    return true;
}

std::string TextKeyOf(const DrawText& t)
{
    std::string key = t.style.family;
    key += '\x1f';
    key += std::to_string(std::lround(t.style.pixelSize));
    key += '\x1f';
    key += t.style.script;
    key += t.style.rightToLeft ? 'R' : 'L';
    key += t.style.bold ? 'B' : '-';
    key += t.style.strikethrough ? 'S' : '-';
    key += '\x1f';
    key += t.text;
    return key;
}

} // namespace

SdlRenderer::SdlRenderer(const SdlRendererOptions& options, const SpriteCatalogue& spriteCatalogue)
    : sprites(spriteCatalogue)
{
    // Asks for linear filtering. SDL reads this hint when a texture is created, so it has to be
    // set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (options.headless)
    {
        // Headless drawing goes straight to this surface and never starts the video subsystem. An
        // early return here leaves the renderer null, which is what Ok() tests.
        target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target)
        {
            error = SDL_GetError();
            return;
        }
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    else
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0));
        if (!window)
        {
            error = SDL_GetError();
            return;
        }
        // An accelerated renderer synchronised to the display is tried first, and the software one
        // is the fallback. The error is recorded only if both fail.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        error = SDL_GetError();
    else
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer()
{
    // Teardown runs against the order of creation: textures need their renderer, and the renderer
    // needs its window or surface.
    for (auto& [k, e] : spriteCache)
        SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : textCache)
        SDL_DestroyTexture(e.texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    if (target)
        SDL_FreeSurface(target);
}

Vec2 SdlRenderer::OutputSize() const
{
    // The size is asked from the renderer, not the window, since a high-DPI window can have more
    // pixels than its nominal size. Without a renderer the result is 0 by 0.
    int w = 0, h = 0;
    if (renderer)
        SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Resize(int width, int height)
{
    if (!target || width <= 0 || height <= 0)
        return;
    // The software renderer draws into its surface, so both are made anew; cached textures
    // belong to the old renderer and go with it.
    for (auto& [k, e] : spriteCache)
        SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : textCache)
        SDL_DestroyTexture(e.texture);
    spriteCache.clear();
    textCache.clear();
    stale = true;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (renderer)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Takes ownership of the surface and frees it whether or not the texture could be made. A null
// surface gives a null texture and is not counted in rasterCount.
SDL_Texture* SdlRenderer::Upload(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++rasterCount;
    return texture;
}

SdlRenderer::Raster SdlRenderer::RasteriseSprite(const SpriteCatalogue& sprites, const TextureKey& key)
{
    Raster raster;
    if (key.index >= sprites.Count() || key.width <= 0 || key.height <= 0)
        return raster;
    const SpriteInfo& info = sprites.At(key.index);
    const std::string& svg = info.svg;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, key.width, key.height) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    SDL_Surface* surface = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw)
        SDL_FreeSurface(raw);
    if (surface && key.grey > 0)
        MakeGrey(surface, key.grey);
    if (surface && info.size.x > 0 && info.size.y > 0)
    {
        // The part inside the slice borders (the whole sprite without borders), one texel in
        // from each border so that the anti-aliased edge does not count.
        const float kx = static_cast<float>(surface->w) / info.size.x;
        const float ky = static_cast<float>(surface->h) / info.size.y;
        const bool bordered = info.border.Any();
        raster.ux0 = bordered ? static_cast<int>(std::ceil(info.border.left * kx)) + 1 : 0;
        raster.ux1 = bordered ? surface->w - static_cast<int>(std::ceil(info.border.right * kx)) - 1 : surface->w;
        raster.uy0 = bordered ? static_cast<int>(std::ceil(info.border.top * ky)) + 1 : 0;
        raster.uy1 = bordered ? surface->h - static_cast<int>(std::ceil(info.border.bottom * ky)) - 1 : surface->h;
        raster.uniform = UniformRegion(surface, raster.ux0, raster.uy0, raster.ux1, raster.uy1, raster.uniformColor);
    }
    raster.surface = surface;
    return raster;
}

const SdlRenderer::Entry* SdlRenderer::Keep(const TextureKey& key, const Raster& raster)
{
    Entry entry{nullptr, frame};
    entry.ux0 = raster.ux0;
    entry.uy0 = raster.uy0;
    entry.ux1 = raster.ux1;
    entry.uy1 = raster.uy1;
    entry.uniformColor = raster.uniformColor;
    entry.texture = Upload(raster.surface);
    entry.uniform = raster.uniform && entry.texture != nullptr;
    return &spriteCache.emplace(key, entry).first->second;
}

const SdlRenderer::Entry* SdlRenderer::SpriteTexture(const TextureKey& key)
{
    auto it = spriteCache.find(key);
    if (it == spriteCache.end() && pendingRasters)
    {
        FinishRasterising();
        it = spriteCache.find(key);
    }
    if (it != spriteCache.end())
    {
        it->second.lastFrame = frame;
        return &it->second;
    }
    return Keep(key, RasteriseSprite(sprites, key));
}

void SdlRenderer::StartRasterising(const DrawList& list)
{
    std::vector<TextureKey> missing;
    for (const DrawCommand& cmd : list.Commands())
    {
        const TextureKey& key = cmd.texture;
        if (cmd.kind != DrawCommand::Kind::Clip && key.source == TextureKey::Source::Sprite &&
            !spriteCache.contains(key) && std::find(missing.begin(), missing.end(), key) == missing.end())
            missing.push_back(key);
    }
    // A screen's first frame has a few dozen sprites to rasterise: side by side, and beside the
    // frame's texts drawn meanwhile, the frame waits for the slowest thread's share instead of for
    // all of them. Each thread takes two at least, or handing them over costs more than it saves; the
    // textures are made on the renderer's thread.
    WorkerThreads& workers = WorkerThreads::Shared();
    const size_t threads = std::min<size_t>(missing.size() / 2, workers.Count());
    if (threads < 2)
        return;
    // The catalogue reads a sprite's file on its first ask: here, so that the threads only read it
    // (one sprite may be wanted at two sizes).
    for (const TextureKey& key : missing)
        if (key.index < sprites.Count())
            sprites.At(key.index);
    PendingRasters& pending = pendingRasters.emplace();
    pending.keys = std::move(missing);
    pending.rasters.resize(pending.keys.size());
    for (size_t t = 0; t < threads; ++t)
        pending.workers.push_back(workers.Run(
            [this, &pending, t, threads]
            {
                for (size_t i = t; i < pending.keys.size(); i += threads)
                    pending.rasters[i] = RasteriseSprite(sprites, pending.keys[i]);
            }));
}

void SdlRenderer::FinishRasterising()
{
    if (!pendingRasters)
        return;
    for (std::future<void>& worker : pendingRasters->workers)
        worker.wait();
    for (size_t i = 0; i < pendingRasters->keys.size(); ++i)
        Keep(pendingRasters->keys[i], pendingRasters->rasters[i]);
    pendingRasters.reset();
}

SDL_Texture* SdlRenderer::TextTexture(const DrawText& text)
{
    std::string key = TextKeyOf(text);
    auto it = textCache.find(key);
    if (it != textCache.end())
    {
        it->second.lastFrame = frame;
        return it->second.texture;
    }
    SDL_Texture* texture = Upload(fonts.RenderRun(text.style, text.text));
    textCache.emplace(std::move(key), Entry{texture, frame});
    return texture;
}

void SdlRenderer::Evict()
{
    // Textures unused for a while are freed: labels that changed their text, sprites that were
    // drawn at a passing size during an animation.
    const auto stale = [&](const Entry& e) { return frame - e.lastFrame > static_cast<uint64_t>(EvictAfterFrames); };
    for (auto it = spriteCache.begin(); it != spriteCache.end();)
        if (stale(it->second))
        {
            SDL_DestroyTexture(it->second.texture);
            it = spriteCache.erase(it);
        }
        else
            ++it;
    for (auto it = textCache.begin(); it != textCache.end();)
        if (stale(it->second))
        {
            SDL_DestroyTexture(it->second.texture);
            it = textCache.erase(it);
        }
        else
            ++it;
}

void SdlRenderer::Render(const DrawList& list, const Color& clear)
{
    if (!renderer)
        return;
    // A minimised or hidden window shows nothing: nothing is drawn until it is back.
    if (window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0)
    {
        stale = true;
        return;
    }
    // The same list on the same surface draws the same pixels: the frame on show stays. Comparing
    // the lists costs a small part of drawing them.
    const Vec2 size = OutputSize();
    // An overlay on show draws a frame of its own each time, and the frame after it must be drawn
    // again without it.
    const bool overlaid = overlayShown && overlayShown();
    if (!overlaid && !stale && clear == lastClear && size == lastSize && list.SameAs(lastList))
        return;
    Draw(list, clear);
    lastList = list;
    lastClear = clear;
    lastSize = size;
    stale = overlaid;
    recording = nullptr;
}

void SdlRenderer::Fill(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Opaque fills replace the pixels: the software renderer fills them without blending.
    const SDL_BlendMode blend = a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_FRect dst{x, y, w, h};
    if (blend == SDL_BLENDMODE_BLEND && target != nullptr && SDL_GetRenderTarget(renderer) == nullptr)
    {
        // Blending on the drawing surface itself gives the software renderer's pixels in a tenth
        // of its time (a screen's dim is a whole-screen blend every frame), once what is queued
        // before it is drawn. The edges are whole pixels already.
        SDL_RenderFlush(renderer);
        SDL_Rect rect{static_cast<int>(x), static_cast<int>(y), std::max(1, static_cast<int>(w)),
                      std::max(1, static_cast<int>(h))};
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        const bool inside = SDL_RenderIsClipEnabled(renderer) == SDL_FALSE ||
                            SDL_IntersectRect(&rect, &clip, &rect) == SDL_TRUE;
        if (!inside || BlendFillRect(target, rect, r, g, b, a))
        {
            RecordFill(x, y, w, h, blend == SDL_BLENDMODE_BLEND, r, g, b, a);
            return;
        }
    }
    if (blend != SDL_BLENDMODE_BLEND)
        SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_RenderFillRectF(renderer, &dst);
    if (blend != SDL_BLENDMODE_BLEND)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    RecordFill(x, y, w, h, blend == SDL_BLENDMODE_BLEND, r, g, b, a);
}

void SdlRenderer::RecordFill(float x, float y, float w, float h, bool blended, uint8_t r, uint8_t g, uint8_t b,
                             uint8_t a)
{
    if (recording)
    {
        SdlCallRecording::Call call;
        call.kind = SdlCallRecording::Call::Kind::Fill;
        call.blend = blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        call.color = {r, g, b, a};
        call.dst = SDL_FRect{x, y, w, h};
        recording->calls.push_back(call);
    }
}

void SdlRenderer::Draw(const DrawList& list, const Color& clear)
{
    using Call = SdlCallRecording::Call;
    ++frame;
    StartRasterising(list);
    if (recording)
    {
        recording->Clear();
        recording->clear = {Color::ToByte(clear.r), Color::ToByte(clear.g), Color::ToByte(clear.b),
                            Color::ToByte(clear.a)};
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, Color::ToByte(clear.r), Color::ToByte(clear.g), Color::ToByte(clear.b),
                           Color::ToByte(clear.a));
    SDL_RenderClear(renderer);
    const auto& vertices = list.Vertices();
    std::vector<SDL_Vertex>& buffer = vertexBuffer;
    for (const DrawCommand& cmd : list.Commands())
    {
        if (cmd.kind == DrawCommand::Kind::Clip)
        {
            Call call;
            call.kind = Call::Kind::Clip;
            call.clipped = cmd.clipped;
            if (!cmd.clipped)
                SDL_RenderSetClipRect(renderer, nullptr);
            else
            {
                const SDL_Rect r{static_cast<int>(std::floor(cmd.clip.x)), static_cast<int>(std::floor(cmd.clip.y)),
                                 static_cast<int>(std::ceil(cmd.clip.w)), static_cast<int>(std::ceil(cmd.clip.h))};
                call.clip = r.w <= 0 || r.h <= 0 ? SDL_Rect{-10, -10, 1, 1} : r;
                SDL_RenderSetClipRect(renderer, &call.clip);
            }
            if (recording)
                recording->calls.push_back(call);
            continue;
        }
        SDL_Texture* texture = nullptr;
        const Entry* sprite = nullptr;
        if (cmd.texture.source == TextureKey::Source::Sprite)
        {
            sprite = SpriteTexture(cmd.texture);
            texture = sprite->texture;
        }
        else if (cmd.texture.source == TextureKey::Source::Text && cmd.texture.index < list.Texts().size())
            texture = TextTexture(list.Texts()[cmd.texture.index]);
        if (cmd.texture.source != TextureKey::Source::None && !texture)
            continue; // an unknown sprite or an empty text draws nothing
        // Axis-aligned quads of one colour are copied as rectangles: the software renderer blits
        // them far faster than it fills triangles. Everything else is drawn as geometry.
        buffer.clear();
        int texW = 0, texH = 0;
        if (texture)
            SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        for (uint32_t q = 0; q < cmd.count; q += 6)
        {
            const DrawVertex* v = &vertices[cmd.first + q];
            const bool quad = q + 6 <= cmd.count && v[0].pos.y == v[1].pos.y && v[1].pos.x == v[2].pos.x &&
                              v[5].pos.x == v[0].pos.x && v[5].pos.y == v[2].pos.y && v[0].pos.x < v[1].pos.x &&
                              v[0].pos.y < v[2].pos.y && v[0].color == v[1].color && v[0].color == v[2].color &&
                              v[0].color == v[5].color && v[3].pos == v[0].pos && v[4].pos == v[2].pos;
            if (quad)
            {
                const Color& c = v[0].color;
                // Edges snap to whole pixels, so that quads that meet (the pieces of a sliced
                // sprite) share their edge instead of leaving a seam where each is rounded alone.
                const float x0 = std::round(v[0].pos.x), x1 = std::round(v[1].pos.x);
                const float y0 = std::round(v[0].pos.y), y1 = std::round(v[2].pos.y);
                if (x1 <= x0 || y1 <= y0)
                    continue;
                if (!texture)
                {
                    Fill(x0, y0, x1 - x0, y1 - y0, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                         Color::ToByte(c.a));
                    continue;
                }
                const float u0 = std::clamp(v[0].uv.x, 0.0f, 1.0f), v0 = std::clamp(v[0].uv.y, 0.0f, 1.0f);
                const float u1 = std::clamp(v[2].uv.x, 0.0f, 1.0f), v1 = std::clamp(v[2].uv.y, 0.0f, 1.0f);
                const SDL_Rect src{static_cast<int>(std::lround(u0 * texW)), static_cast<int>(std::lround(v0 * texH)),
                                   std::max(1, static_cast<int>(std::lround((u1 - u0) * texW))),
                                   std::max(1, static_cast<int>(std::lround((v1 - v0) * texH)))};
                if (sprite && sprite->uniform && src.x >= sprite->ux0 && src.y >= sprite->uy0 &&
                    src.x + src.w <= sprite->ux1 && src.y + src.h <= sprite->uy1)
                {
                    // Texels of one colour stretched are that colour: a fill draws the same.
                    const uint32_t t = sprite->uniformColor;
                    const auto mod = [](uint32_t channel, float by)
                    { return static_cast<uint8_t>(channel * Color::ToByte(by) / 255); }; // as SDL modulates
                    Fill(x0, y0, x1 - x0, y1 - y0, mod((t >> 16) & 0xff, c.r), mod((t >> 8) & 0xff, c.g),
                         mod(t & 0xff, c.b), mod(t >> 24, c.a));
                    continue;
                }
                const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
                SDL_SetTextureColorMod(texture, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b));
                SDL_SetTextureAlphaMod(texture, Color::ToByte(c.a));
                SDL_RenderCopyF(renderer, texture, &src, &dst);
                if (recording)
                {
                    Call call;
                    call.kind = Call::Kind::Copy;
                    call.texture = texture;
                    call.color = {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                                  Color::ToByte(c.a)};
                    call.src = src;
                    call.dst = dst;
                    recording->calls.push_back(call);
                }
                continue;
            }
            const uint32_t n = std::min<uint32_t>(6, cmd.count - q);
            for (uint32_t i = 0; i < n; ++i)
            {
                SDL_Vertex out;
                out.position = {v[i].pos.x, v[i].pos.y};
                // SDL refuses a whole batch when one coordinate is outside 0..1, even by a rounding -0.
                out.tex_coord = {std::clamp(v[i].uv.x, 0.0f, 1.0f), std::clamp(v[i].uv.y, 0.0f, 1.0f)};
                out.color = {Color::ToByte(v[i].color.r), Color::ToByte(v[i].color.g), Color::ToByte(v[i].color.b),
                             Color::ToByte(v[i].color.a)};
                buffer.push_back(out);
            }
        }
        if (buffer.empty())
            continue;
        if (texture)
        {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer, texture, buffer.data(), static_cast<int>(buffer.size()), nullptr, 0);
        if (recording)
        {
            Call call;
            call.kind = Call::Kind::Geometry;
            call.texture = texture;
            call.first = static_cast<uint32_t>(recording->vertices.size());
            call.count = static_cast<uint32_t>(buffer.size());
            recording->vertices.insert(recording->vertices.end(), buffer.begin(), buffer.end());
            recording->calls.push_back(call);
        }
    }
    // Sprites of the list that no command drew are kept all the same, for the frames that will.
    FinishRasterising();
    if (overlay)
        overlay();
    SDL_RenderPresent(renderer);
    Evict();
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file)
{
    if (!renderer)
        return false;
    const Vec2 size = OutputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return false;
    bool ok = false;
    if (target)
    {
        SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);
        ok = SDL_BlitSurface(target, nullptr, shot, nullptr) == 0;
    }
    else
        ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    // Bytes in R, G, B, A order for the PNG writer.
    SDL_Surface* rgba = ok ? SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(shot);
    ok = rgba != nullptr &&
         stbi_write_png(file.string().c_str(), rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch) != 0;
    SDL_FreeSurface(rgba);
    return ok;
}

} // namespace Engine::Render
