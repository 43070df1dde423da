/*
 * Loads the rich-text font through the service's font source and tracks its release in a flag,
 * which a new load clears even if it yields no font.
 */
#include "game/localization/RichTextFontKeeper.h"

#include "game/localization/LocalizationManager.h"

namespace QOV::Localization::Support::RichText
{

void RichTextFontKeeper::LoadFont(const std::string& path)
{
    IFontSource* source = LocalizationManager::Fonts();
    font = source ? source->LoadFontAsset(path) : nullptr;
    released = false;
}

void RichTextFontKeeper::UnloadAllFonts()
{
    if (font)
    {
        released = true;
    }
}

} // namespace QOV::Localization::Support::RichText
