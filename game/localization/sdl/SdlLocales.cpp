/*
 * Reads the system's preferred languages from SDL as "language" or "language_COUNTRY" codes and
 * registers that lookup, with the environment as fallback, as LocalizationUtils' locale source.
 */
#include "game/localization/sdl/SdlLocales.h"

#include "game/localization/LocalizationUtils.h"

#include <SDL.h>

namespace QOV::Localization
{

std::vector<std::string> SdlLocales::Preferred()
{
    std::vector<std::string> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list)
    {
        return locales;
    }
    // SDL ends the list with an entry whose language is null; country may be null too.
    for (const SDL_Locale* entry = list; entry->language; ++entry)
    {
        std::string locale = entry->language;
        if (entry->country)
        {
            locale += "_";
            locale += entry->country;
        }
        locales.push_back(std::move(locale));
    }
    // The caller owns SDL's list; the codes were copied out above.
    SDL_free(list);
    return locales;
}

void SdlLocales::Install()
{
    LocalizationUtils::SetLocaleSource(
        []
        {
            auto locales = Preferred();
            // SDL answers nothing on some desktops; the environment still knows the language then.
            return locales.empty() ? LocalizationUtils::EnvironmentLocales() : locales;
        });
}

} // namespace QOV::Localization
