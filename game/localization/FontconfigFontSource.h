#pragma once

// Installed fonts through fontconfig.
//
// Implemented features:
// - the installed fonts by full name (one face per name, the first fontconfig lists), sorted;
// - fonts created from an installed name at a point size, with the family the renderer asks for;
// - font assets by fontconfig pattern ("Roboto:style=Regular"), refused when fontconfig would
//   substitute another family;
// - the fallback chain Noto Sans, Noto Sans Thai, Noto Sans CJK JP, DejaVu Sans behind every font.
// Missing features:
// - font files of our own (none is shipped); a choice of fallbacks per script.

#include "game/localization/IFontSource.h"

#include <map>
#include <optional>

namespace QOV::Localization
{

// Every created font carries the fallback chain behind its own face, so every language renders.
class FontconfigFontSource final : public IFontSource
{
public:
    std::vector<std::string> InstalledFontNames() override;
    FontRef CreateFont(const std::string& installedName, int size) override;
    FontRef LoadFontAsset(const std::string& path) override;

    // Frees fontconfig's process-wide state; only once nothing in the process uses fontconfig any
    // more (the end of a test, the app's exit). A later lookup starts fontconfig again.
    static void ReleaseLibrary();

    // Loads fontconfig on a thread of its own and there lists the installed fonts and finds the
    // fallback chain, which the first source of the process then takes instead of asking again.
    // Does nothing once fontconfig has started loading.
    static void PrepareInBackground();

    // The installed fonts by full name.
    struct Listing
    {
        std::vector<std::string> names; // sorted
        std::map<std::string, Font::Face> faces;
        std::map<std::string, std::string> families;
    };

private:
    void TakePrepared();
    void Scan();
    std::vector<Font::Face> Fallbacks(const Font::Face& primary);
    std::optional<Font::Face> Match(const std::string& pattern, std::string* family = nullptr);

    bool scanned = false;
    Listing listing;
    std::optional<std::vector<Font::Face>> fallbacks;
};

} // namespace QOV::Localization
