// contact-sheet OUT.png COLUMNS CELL_WxH TITLE FILE...
//
// Lays PNG screenshots out in a grid of cells on one PNG, each scaled down (box filter) to fit
// its cell and captioned with its file name, under a title line.

#include "engine/render/sdl/SdlFontLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Height in pixels kept free under each cell for the file name.
constexpr int caption = 28;
constexpr int gap = 12;
// Opaque ARGB. SDL_FillRect takes a raw pixel value in the surface's own format, so this matches
// only while the sheet is ARGB8888.
constexpr Uint32 background = 0xFF1B1626;

// The pixel of a 32-bit surface, as ARGB.
Uint32 At(const SDL_Surface* s, int x, int y)
{
    // The pitch is in bytes and may include padding, so the row step is pitch / 4 pixels and not
    // the width.
    return static_cast<const Uint32*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
}

// Averages the source pixels under each target pixel (a screenshot is shrunk by large factors).
void BoxScale(const SDL_Surface* src, SDL_Surface* dst, int dx, int dy, int w, int h)
{
    for (int y = 0; y < h; ++y)
    {
        // Source rows y0 up to but not including y1 feed this target row. Shrinking 1080 rows to
        // 270, y = 1 reads rows 4 to 7. The max keeps at least one row in the range, so n below
        // cannot be 0 when dividing.
        const int y0 = y * src->h / h, y1 = std::max(y0 + 1, (y + 1) * src->h / h);
        for (int x = 0; x < w; ++x)
        {
            const int x0 = x * src->w / w, x1 = std::max(x0 + 1, (x + 1) * src->w / w);
            unsigned long r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                {
                    const Uint32 p = At(src, sx, sy);
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            // Writes straight into the pixels without clipping, so the caller must place the whole
            // w by h area inside the sheet. The source's alpha is ignored and the result is
            // opaque.
            static_cast<Uint32*>(dst->pixels)[static_cast<size_t>(dy + y) * (dst->pitch / 4) + dx + x] =
                0xFF000000u | static_cast<Uint32>(r / n) << 16 | static_cast<Uint32>(g / n) << 8 |
                static_cast<Uint32>(b / n);
        }
    }
}

// Draws one line of text with its top left corner at x, y. When no surface comes back for the run,
// nothing is drawn and the caller is not told. The blit clips text that runs past the sheet's
// edge, but a long caption can reach into the next cell.
void Text(Engine::Render::SdlFontLibrary& fonts, SDL_Surface* sheet, const std::string& text, int x, int y,
          float size)
{
    Engine::Render::TextStyle style;
    style.family = "DejaVu Sans";
    style.pixelSize = size;
    if (SDL_Surface* run = fonts.RenderRun(style, text))
    {
        SDL_Rect to{x, y, run->w, run->h};
        SDL_BlitSurface(run, nullptr, sheet, &to);
        SDL_FreeSurface(run);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int cellW = 0, cellH = 0;
    // Six arguments mean at least one file. The size must give both numbers, as in 320x180, and
    // neither may be under 16.
    if (argc < 6 || std::sscanf(argv[3], "%dx%d", &cellW, &cellH) != 2 || cellW < 16 || cellH < 16)
    {
        std::fprintf(stderr, "usage: contact-sheet OUT.png COLUMNS CELL_WxH TITLE FILE...\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, which becomes one column here and keeps the
    // divisions below valid.
    const int columns = std::max(1, std::atoi(argv[2]));
    const std::vector<std::string> files(argv + 5, argv + argc);
    // Rounds up so a part-filled last row counts: 7 files in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    const int title = 48;
    // One gap at the left edge and one after each column: 4 columns of 320 give 12 + 4 * 332 =
    // 1340.
    const int width = gap + columns * (cellW + gap);
    const int height = title + gap + rows * (cellH + caption + gap);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sheet == nullptr)
    {
        std::fprintf(stderr, "contact-sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, background);
    Engine::Render::SdlFontLibrary fonts;
    Text(fonts, sheet, argv[4], gap, 8, 30);
    int failed = 0;
    for (size_t i = 0; i < files.size(); ++i)
    {
        const int cx = gap + static_cast<int>(i % columns) * (cellW + gap);
        const int cy = title + gap + static_cast<int>(i / columns) * (cellH + caption + gap);
        SDL_Surface* loaded = IMG_Load(files[i].c_str());
        // At and BoxScale read 4-byte ARGB pixels, so each image is converted whatever its format.
        // The loaded surface is freed in both cases, as SDL_FreeSurface accepts null.
        SDL_Surface* shot = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        if (shot == nullptr)
        {
            std::fprintf(stderr, "contact-sheet: cannot read %s: %s\n", files[i].c_str(), IMG_GetError());
            // An unreadable file leaves its cell empty and the others keep their places. The sheet
            // is still saved, but the exit code becomes 1.
            ++failed;
            continue;
        }
        // The smaller ratio keeps the proportions, and the 1.0 cap means a small image is never
        // enlarged. A 1280x720 shot in a 320x240 cell has ratios 0.25 and 0.33, so it is drawn at
        // 320x180.
        const float fit = std::min(
            1.0f, std::min(static_cast<float>(cellW) / shot->w, static_cast<float>(cellH) / shot->h));
        // A very long, thin image could round down to 0 on one side; it keeps one pixel instead.
        const int w = std::max(1, static_cast<int>(shot->w * fit)),
                  h = std::max(1, static_cast<int>(shot->h * fit));
        // Centred across the cell but aligned to its top. The caption follows the scaled height,
        // so it sits right under the image and not at the cell's bottom.
        BoxScale(shot, sheet, cx + (cellW - w) / 2, cy, w, h);
        SDL_FreeSurface(shot);
        Text(fonts, sheet, std::filesystem::path(files[i]).stem().string(), cx, cy + h + 2, 20);
    }
    if (IMG_SavePNG(sheet, argv[1]) != 0)
    {
        std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", argv[1], IMG_GetError());
        failed = 1;
    }
    SDL_FreeSurface(sheet);
    return failed == 0 ? 0 : 1;
}
