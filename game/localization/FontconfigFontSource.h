#pragma once

#include "game/localization/IFontSource.h"

#include <map>
#include <optional>

namespace QOV::Localization
{

// Installed fonts through fontconfig. Every created font carries the fallback chain Noto Sans,
// Noto Sans Thai, Noto Sans CJK and DejaVu Sans behind its own face, so every language renders.
class FontconfigFontSource final : public IFontSource
{
public:
    std::vector<std::string> InstalledFontNames() override;
    FontRef CreateFont(const std::string& installedName, int size) override;
    FontRef LoadFontAsset(const std::string& path) override;

private:
    void Scan();
    std::vector<Font::Face> Fallbacks(const Font::Face& primary);
    std::optional<Font::Face> Match(const std::string& pattern, std::string* family = nullptr);

    bool scanned = false;
    std::vector<std::string> names;
    std::map<std::string, Font::Face> faces;
    std::map<std::string, std::string> families;
    std::optional<std::vector<Font::Face>> fallbacks;
};

} // namespace QOV::Localization
