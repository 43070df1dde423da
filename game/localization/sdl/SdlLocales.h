#pragma once

#include <string>
#include <vector>

namespace QOV::Localization
{

// The system's preferred locales as SDL reports them ("ja_JP", "pt_BR", "zh"), for
// LocalizationUtils::SetLocaleSource; the app installs it, so the localization library itself
// never links SDL.
class SdlLocales
{
public:
    // The preferred locales, most preferred first; empty when SDL cannot tell.
    static std::vector<std::string> Preferred();
    // Makes the localization service read the system language through SDL.
    static void Install();
};

} // namespace QOV::Localization
