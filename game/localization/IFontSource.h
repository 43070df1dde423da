#pragma once

#include "game/localization/Font.h"

#include <string>
#include <vector>

namespace QOV::Localization
{

// Where fonts come from: the system's installed fonts by name, fonts created from them at a size,
// and font assets by path.
class IFontSource
{
public:
    virtual ~IFontSource() = default;
    // The names of the installed fonts ("Roboto", "Noto Sans CJK JP", "DejaVu Sans Bold", ...).
    virtual std::vector<std::string> InstalledFontNames() = 0;
    // A font made from the installed font of that name at a point size, or none.
    virtual FontRef CreateFont(const std::string& installedName, int size) = 0;
    // The font asset at a path (a font pattern such as "Roboto:style=Regular"), or none.
    virtual FontRef LoadFontAsset(const std::string& path) = 0;
};

} // namespace QOV::Localization
