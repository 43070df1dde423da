#pragma once

#include "game/localization/LocalizedText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QOV::Localization
{

// The data of one language: its plain-text font, the fonts of its custom font keepers and its texts.
class LanguageResource
{
public:
    // A font a custom font keeper loads for this language.
    struct CustomFontName
    {
        std::string keeperName;
        std::string fontName;
    };

    // The asset name ("langres-" + resource id).
    std::string name;
    std::string fontName;
    std::vector<CustomFontName> customFontNames;
    std::vector<LocalizedText> localizedStrings;

    // Reads a resource from its JSON: {"fontName", "customFontNames": [{"keeperName", "fontName"}],
    // "strings": {id: text or {"text", "sizeMod"}}}; nothing with `error` set when it does not read.
    static std::optional<LanguageResource> FromJson(std::string_view json, std::string& error);
};

} // namespace QOV::Localization
