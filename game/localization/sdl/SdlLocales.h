#pragma once

// The system language through SDL.
//
// Implemented features:
// - the preferred locales of SDL_GetPreferredLocales as "language_COUNTRY" codes, in order;
// - the environment's locale (LC_ALL, LC_MESSAGES, LANG) when SDL reports none.
// Missing features:
// - notice of a change of the system language while the game runs.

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
