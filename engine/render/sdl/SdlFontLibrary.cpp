/*
 * Turns a text style and a UTF-8 run into an open SDL_ttf font, then measures or draws the run
 * with it. Measuring, rendering and naming the family all go through FontFor, which walks a chain
 * of family names, has FaceOf resolve each to a file through fontconfig and has Open load it at a
 * pixel size. Both steps remember their failures as well as their successes, so a missing family
 * or unreadable file is tried once. Open fonts are shared between runs, so Prepare must set one up
 * before it is sized or drawn with.
 */
#include "engine/render/sdl/SdlFontLibrary.h"

#include "engine/render/Script.h"
#include "engine/render/Utf8.h"
#include "engine/render/fontconfig/FontconfigSetup.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fontconfig/fontconfig.h>

namespace Engine::Render
{

namespace
{

std::string Lower(std::string s)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which the bytes of a non-ASCII family name can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The families tried for a script after the one asked for.
std::vector<std::string> ChainFor(Script script)
{
    switch (script)
    {
    case Script::Arabic:
        return {"Noto Sans Arabic", "Noto Naskh Arabic", "DejaVu Sans"};
    case Script::Hebrew:
        return {"Noto Sans Hebrew", "DejaVu Sans"};
    case Script::Thai:
        return {"Noto Sans Thai", "Noto Sans Thai Looped", "Noto Serif Thai"};
    case Script::Hangul:
        return {"Noto Sans CJK KR", "Noto Sans CJK JP"};
    case Script::Han:
    // Han alone does not tell Japanese from Chinese, so the Japanese face is tried first for both.
    case Script::Hiragana:
    case Script::Katakana:
        return {"Noto Sans CJK JP", "Noto Sans CJK SC"};
    default:
        break;
    }
    return {"Roboto", "Noto Sans", "Noto Sans CJK JP", "DejaVu Sans"};
}

// The first code point of a run that is not common (it decides whether a face fits).
char32_t FirstLetter(std::string_view utf8, Script& script)
{
    size_t pos = 0;
    while (pos < utf8.size())
    {
        const char32_t cp = DecodeUtf8(utf8, pos);
        const Script s = ScriptOf(cp);
        if (s != Script::Common)
        {
            script = s;
            return cp;
        }
    }
    // A run without a letter of its own script, an empty one included, is judged by whether a face
    // has an A.
    script = Script::Latin;
    return U'A';
}

int PixelSize(const TextStyle& style)
{
    // Sizes round to whole pixels and never below one: 15.5 opens at 16, 0.3 at 1.
    return std::max(1, static_cast<int>(std::lround(style.pixelSize)));
}

} // namespace

SdlFontLibrary::SdlFontLibrary()
{
    // When this fails, Open yields null for every face, Measure falls back to estimates and
    // RenderRun returns null.
    ready = TTF_WasInit() > 0 || TTF_Init() == 0;
}

SdlFontLibrary::~SdlFontLibrary()
{
    for (auto& [key, font] : fonts)
        if (font)
            TTF_CloseFont(font);
}

std::optional<std::pair<std::string, int>> SdlFontLibrary::FindFamily(const std::string& family)
{
    // The process-wide configuration: fontconfig loads it (and its font caches) once per process,
    // and every lookup after the first reuses it.
    FcConfig* config = FontconfigSetup::Config();
    if (!config)
        return std::nullopt;
    std::optional<std::pair<std::string, int>> result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // Always the regular upright face: bold is applied later by SDL_ttf as a style.
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &res))
    {
        FcChar8* file = nullptr;
        FcChar8* found = nullptr;
        int index = 0;
        // fontconfig always answers with something; only a face of the family asked for counts.
        bool sameFamily = false;
        // A face can carry several family names, so each is compared, ignoring case.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i)
            sameFamily = sameFamily || Lower(reinterpret_cast<const char*>(found)) == Lower(family);
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The path is copied here because file points into match, destroyed just below.
            result = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

const SdlFontLibrary::Face* SdlFontLibrary::FaceOf(const std::string& family)
{
    auto it = faces.find(family);
    if (it == faces.end())
    {
        std::optional<Face> face;
        if (const auto found = FindFamily(family))
            face = Face{found->first, found->second};
        it = faces.emplace(family, face).first;
    }
    // The pointer stays good while other families are added, since map nodes do not move.
    return it->second ? &*it->second : nullptr;
}

_TTF_Font* SdlFontLibrary::Open(const Face& face, int pixelSize, const TextStyle& style)
{
    // Bold is part of the key, so bold and regular get separate font objects; strikethrough is
    // not, and Prepare sets it per run.
    const auto key = std::make_tuple(face.file, face.index, pixelSize, style.bold);
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    TTF_Font* font = ready ? TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index) : nullptr;
    // Unhinted, as text is on a phone: the font's hinting program runs again for every size and
    // glyph, and made a screen's first layout three times as long for outlines that anti-aliasing
    // draws as well at these sizes.
    if (font)
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    if (font && style.bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts.emplace(key, font);
    return font;
}

// Returns the first font in the chain that has the run's first letter, or else the first that
// opened at all; null only when none opens. Later letters are not checked. A Hebrew run tries the
// style's family, the Hebrew faces, then the Latin chain.
_TTF_Font* SdlFontLibrary::FontFor(const TextStyle& style, std::string_view utf8)
{
    Script script = Script::Latin;
    const char32_t letter = FirstLetter(utf8, script);
    std::vector<std::string> chain{style.family};
    for (auto& f : ChainFor(script))
        chain.push_back(std::move(f));
    for (auto& f : ChainFor(Script::Latin))
        chain.push_back(std::move(f));
    TTF_Font* fallback = nullptr;
    for (const auto& family : chain)
    {
        const Face* face = FaceOf(family);
        if (!face)
            continue;
        TTF_Font* font = Open(*face, PixelSize(style), style);
        if (!font)
            continue;
        if (!fallback)
            fallback = font;
        if (TTF_GlyphIsProvided32(font, letter))
            return font;
    }
    return fallback;
}

std::string SdlFontLibrary::FamilyFor(const TextStyle& style, std::string_view utf8)
{
    TTF_Font* font = FontFor(style, utf8);
    const char* name = font ? TTF_FontFaceFamilyName(font) : nullptr;
    return name ? name : "";
}

static void Prepare(TTF_Font* font, const TextStyle& style)
{
    // The font objects are shared between runs, so every use sets its own script and direction.
    TTF_SetFontScriptName(font, style.script.size() == 4 ? style.script.c_str() : "Zyyy");
    TTF_SetFontDirection(font, style.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // Setting a style replaces all flags, so bold is given again along with strikethrough.
    TTF_SetFontStyle(font,
                     (style.bold ? TTF_STYLE_BOLD : 0) | (style.strikethrough ? TTF_STYLE_STRIKETHROUGH : 0));
}

RunMetrics SdlFontLibrary::Measure(const TextStyle& style, std::string_view utf8)
{
    // Everything that affects the result goes into the key, with separators between the
    // variable-length parts and the text last, as in Roboto, 16.000000, LatnL--, OK.
    std::string key = style.family;
    key += '\x1f';
    key += std::to_string(style.pixelSize);
    key += '\x1f';
    key += style.script;
    key += style.rightToLeft ? 'R' : 'L';
    key += style.bold ? 'B' : '-';
    key += style.strikethrough ? 'S' : '-';
    key += '\x1f';
    key += utf8;
    if (const auto it = measured.find(key); it != measured.end())
        return it->second;
    // Without a font the run has no width and an estimated height: size 20 gives height 24 and
    // ascent 20.
    RunMetrics m{0, style.pixelSize * 1.2f, style.pixelSize};
    if (TTF_Font* font = FontFor(style, utf8))
    {
        // An empty run, or one that fails to size, keeps width 0 but has the font's real line
        // height.
        m = {0, static_cast<float>(TTF_FontHeight(font)), static_cast<float>(TTF_FontAscent(font))};
        int w = 0, h = 0;
        if (!utf8.empty())
        {
            Prepare(font, style);
            // SDL_ttf reads up to a terminating zero, which a string_view need not have.
            const std::string text(utf8);
            if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0)
            {
                m.width = static_cast<float>(w);
                m.height = static_cast<float>(h);
            }
        }
    }
    // Texts that change all the time (a countdown) would grow it without end.
    if (measured.size() >= 4096)
        measured.clear();
    measured.emplace(std::move(key), m);
    return m;
}

SDL_Surface* SdlFontLibrary::RenderRun(const TextStyle& style, std::string_view utf8)
{
    TTF_Font* font = FontFor(style, utf8);
    if (!font || utf8.empty())
        return nullptr;
    Prepare(font, style);
    const std::string text(utf8);
    // White lets a colour modulation give any tint, as 255 times c over 255 is c. The caller owns
    // the surface.
    return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
}

} // namespace Engine::Render
