/*
 * Answers font requests from what fontconfig finds on the system and puts a fixed fallback chain
 * behind each font it hands out. The listing and the fallbacks are looked up at most once per
 * source and then kept. PrepareInBackground can do both lookups early on another thread. Its
 * result waits in a process-wide slot until a source's TakePrepared moves it into its own members.
 * CreateFont goes through the listing by exact name, while LoadFontAsset asks fontconfig to match
 * a pattern.
 */
#include "game/localization/FontconfigFontSource.h"

#include "engine/render/fontconfig/FontconfigSetup.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>

namespace QOV::Localization
{

namespace
{
// Behind every font, in this order; the first face found for each pattern joins the chain.
const char* const FallbackPatterns[] = {"Noto Sans:style=Regular", "Noto Sans Thai:style=Regular",
                                        "Noto Sans CJK JP:style=Regular", "DejaVu Sans:style=Book"};

// Reads the first value of a string property, or gives an empty string when the pattern has none.
std::string Text(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value)
    {
        // The characters belong to the pattern, so they are copied here. Callers destroy the
        // pattern or its set soon after and keep the copy.
        return reinterpret_cast<const char*>(value);
    }
    return {};
}

// One face per full name (the first fontconfig lists), sorted by name, so that "the first installed
// font" means the same on every run.
FontconfigFontSource::Listing ListInstalled(FcConfig* config)
{
    FontconfigFontSource::Listing listing;
    // An empty pattern restricts nothing, so the list covers every font of the configuration. The
    // object set names the properties the listed patterns carry; one left out could not be read
    // below.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FULLNAME, FC_FAMILY, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    if (set)
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcPattern* font = set->fonts[i];
            std::string name = Text(font, FC_FULLNAME);
            if (name.empty())
            {
                // A face without a full name is listed under its family instead.
                name = Text(font, FC_FAMILY);
            }
            std::string file = Text(font, FC_FILE);
            // Stays 0, the first face of the file, when the pattern gives no index.
            int index = 0;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            if (name.empty() || file.empty() || listing.faces.count(name))
            {
                continue;
            }
            // The three containers are filled together, so a name in one is in all of them.
            // CreateFont relies on this when it looks up the family of a face it found.
            listing.faces[name] = Font::Face{file, index};
            listing.families[name] = Text(font, FC_FAMILY);
            listing.names.push_back(name);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

// The face fontconfig picks for the pattern, when it is of the family asked for.
std::optional<Font::Face> MatchIn(FcConfig* config, const std::string& patternText, std::string* familyOut)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (!pattern)
    {
        return std::nullopt;
    }
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults for what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<Font::Face> face;
    if (match && result == FcResultMatch)
    {
        // Fontconfig always answers with some font; keep it only when its family is the one asked for.
        FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
        // The text is parsed afresh because the substitutions above may have added families to the
        // first pattern. With "Roboto:style=Regular" the wanted family is "Roboto", so an answer
        // of "DejaVu Sans" is refused. A pattern that names no family accepts whatever is found.
        std::string wanted = asked ? Text(asked, FC_FAMILY) : std::string();
        if (asked)
        {
            FcPatternDestroy(asked);
        }
        std::string family = Text(match, FC_FAMILY);
        std::string file = Text(match, FC_FILE);
        if (!file.empty() && (wanted.empty() || family == wanted))
        {
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = Font::Face{file, index};
            if (familyOut)
            {
                *familyOut = family;
            }
        }
    }
    if (match)
    {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

// The first face found for each fallback pattern, in their order.
std::vector<Font::Face> MatchFallbacks(FcConfig* config)
{
    std::vector<Font::Face> faces;
    for (const char* patternText : FallbackPatterns)
    {
        if (auto face = MatchIn(config, patternText, nullptr))
        {
            faces.push_back(*face);
        }
    }
    return faces;
}

// What a preparation in the background found, until the first source takes it.
struct Prepared
{
    FontconfigFontSource::Listing listing;
    std::vector<Font::Face> fallbacks;
};

// Written by the background preparation and read by TakePrepared. There is no lock: the reader
// first waits for the preparation to end.
std::optional<Prepared>& PreparedSlot()
{
    static std::optional<Prepared> slot;
    return slot;
}
} // namespace

void FontconfigFontSource::PrepareInBackground()
{
    Engine::Render::FontconfigSetup::LoadInBackground(
        [](FcConfig* config)
        {
            if (config != nullptr)
            {
                PreparedSlot() = Prepared{ListInstalled(config), MatchFallbacks(config)};
            }
        });
}

// Moves the prepared results into this source, keeping anything it has already looked up itself.
// When nothing was prepared, the members stay as they are and the caller does the lookup.
void FontconfigFontSource::TakePrepared()
{
    // Waits for a preparation under way; what it found is read on this thread from then on.
    Engine::Render::FontconfigSetup::WaitForPreparation();
    if (Engine::Render::FontconfigSetup::Config() == nullptr)
    {
        return;
    }
    std::optional<Prepared>& prepared = PreparedSlot();
    if (!prepared)
    {
        return;
    }
    if (!scanned)
    {
        scanned = true;
        listing = std::move(prepared->listing);
    }
    if (!fallbacks)
    {
        fallbacks = std::move(prepared->fallbacks);
    }
    // Emptied after the first taker, so a later source does not receive the moved-from lists and
    // asks fontconfig itself.
    prepared.reset();
}

void FontconfigFontSource::Scan()
{
    TakePrepared();
    if (scanned)
    {
        return;
    }
    // Set even when there is no configuration, so the listing then stays empty and is not tried
    // again by this source.
    scanned = true;
    if (FcConfig* config = Engine::Render::FontconfigSetup::Config())
    {
        listing = ListInstalled(config);
    }
}

void FontconfigFontSource::ReleaseLibrary()
{
    Engine::Render::FontconfigSetup::Release();
}

std::vector<std::string> FontconfigFontSource::InstalledFontNames()
{
    Scan();
    return listing.names;
}

std::optional<Font::Face> FontconfigFontSource::Match(const std::string& patternText, std::string* familyOut)
{
    FcConfig* config = Engine::Render::FontconfigSetup::Config();
    return config != nullptr ? MatchIn(config, patternText, familyOut) : std::nullopt;
}

std::vector<Font::Face> FontconfigFontSource::Fallbacks(const Font::Face& primary)
{
    TakePrepared();
    // No value means not looked up yet; an empty vector means looked up with nothing found, and is
    // not asked for again.
    if (!fallbacks)
    {
        FcConfig* config = Engine::Render::FontconfigSetup::Config();
        fallbacks = config != nullptr ? MatchFallbacks(config) : std::vector<Font::Face>();
    }
    std::vector<Font::Face> chain{primary};
    for (const auto& face : *fallbacks)
    {
        // Leaves out the primary face when it is itself a fallback. Both file and index count,
        // since a collection file holds several faces. With all four fallbacks found, Roboto gets
        // a chain of five faces, while the regular Noto Sans gets four.
        if (face.file != primary.file || face.index != primary.index)
        {
            chain.push_back(face);
        }
    }
    return chain;
}

// Builds a new object on each call, even for the same name and size. Fonts are compared by
// identity, so a caller that wants a stable font must keep the one it got.
FontRef FontconfigFontSource::CreateFont(const std::string& installedName, int size)
{
    Scan();
    auto it = listing.faces.find(installedName);
    if (it == listing.faces.end())
    {
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->name = installedName;
    font->family = listing.families[installedName];
    font->size = size;
    // Passes a reference into the listing. Scan has already set scanned, so the TakePrepared
    // inside Fallbacks cannot replace the listing under it.
    font->faces = Fallbacks(it->second);
    return font;
}

// Needs no listing, only a match of the pattern. The pattern text becomes the font's name and the
// size stays 0, as none is given here.
FontRef FontconfigFontSource::LoadFontAsset(const std::string& path)
{
    std::string family;
    auto face = Match(path, &family);
    if (!face)
    {
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->name = path;
    font->family = family;
    font->faces = Fallbacks(*face);
    return font;
}

} // namespace QOV::Localization
