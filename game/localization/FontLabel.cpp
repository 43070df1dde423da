/*
 * Puts the localization service's current font on a label's element, with a shared built-in font
 * standing in when the service has none.
 */
#include "game/localization/FontLabel.h"

#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationUtils.h"

namespace QOV::Localization
{

std::string FontLabel::GetPath() const
{
    return LocalizationUtils::GetPath(&GetNode());
}

FontRef FontLabel::BuiltinFont()
{
    // Built once, on the first call, from the font source present then; later calls return the
    // same object, which comparison by identity relies on.
    static const FontRef builtin = []
    {
        auto font = std::make_shared<Font>();
        IFontSource* source = LocalizationManager::Fonts();
        if (FontRef system = source ? source->LoadFontAsset("DejaVu Sans") : nullptr)
        {
            *font = *system;
        }
        // Set after the copy, which would overwrite the name.
        font->name = "Arial.ttf";
        return FontRef(font);
    }();
    return builtin;
}

void FontLabel::ApplyFont()
{
    ITextElement* element = TextElement();
    if (!element)
    {
        return;
    }
    FontRef current = LocalizationManager::CurrentFont();
    if (current != element->GetFont())
    {
        element->SetFont(current ? current : BuiltinFont());
    }
}

} // namespace QOV::Localization
