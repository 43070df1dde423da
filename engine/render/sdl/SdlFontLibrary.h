#pragma once

// Fonts from the system by family name, through fontconfig, opened with SDL_ttf at pixel sizes.
//
// Implemented features:
// - lookup by family name, with the fallback chain Roboto, Noto Sans (and the Noto face of the
//   run's script: Arabic, Hebrew, Thai, CJK JP/KR), Noto Sans CJK, DejaVu Sans;
// - a face is used only when it has a glyph for the run's first letter;
// - shaping with HarfBuzz: every run is given its script and direction;
// - measuring (the TextMeasurer of the UI, remembering recent runs) and rendering runs to surfaces.
// Missing features:
// - vertical text; font collections other than the system's; hinting settings.

#include "engine/render/TextMeasurer.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

namespace Engine::Render
{

class SdlFontLibrary final : public TextMeasurer
{
public:
    SdlFontLibrary();
    ~SdlFontLibrary() override;
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    RunMetrics Measure(const TextStyle& style, std::string_view utf8) override;

    // Renders a run in white on transparent (the caller tints it); null on failure.
    SDL_Surface* RenderRun(const TextStyle& style, std::string_view utf8);
    // The font file and face index fontconfig gives for a family; nothing when the system has
    // no face of that family.
    static std::optional<std::pair<std::string, int>> FindFamily(const std::string& family);
    // The family used for a style and a run (the first of the chain that has the glyphs).
    std::string FamilyFor(const TextStyle& style, std::string_view utf8);

private:
    struct Face
    {
        std::string file;
        int index = 0;
    };
    _TTF_Font* FontFor(const TextStyle& style, std::string_view utf8);
    _TTF_Font* Open(const Face& face, int pixelSize, const TextStyle& style);
    const Face* FaceOf(const std::string& family);

    std::map<std::string, std::optional<Face>> faces;
    std::map<std::tuple<std::string, int, int, bool>, _TTF_Font*> fonts;
    // Runs measured lately by style and text: layout asks for the same words again and again.
    std::unordered_map<std::string, RunMetrics> measured;
    bool ready = false;
};

} // namespace Engine::Render
