/*
 * Writes text and font into the driven rich-text element, doing nothing while there is none.
 */
#include "game/localization/RichTextFontLabel.h"

#include "game/localization/LocalizationManager.h"
#include "game/localization/RichTextFontKeeper.h"

namespace QOV::Localization
{

void RichTextFontLabel::SetLabelText(const std::string& text)
{
    if (richDisplay)
    {
        richDisplay->SetText(text);
    }
}

void RichTextFontLabel::ApplyFont()
{
    using Support::RichText::RichTextFontKeeper;
    auto* keeper = LocalizationManager::GetFontKeeper<RichTextFontKeeper>(RichTextFontKeeper::NameKey);
    if (!keeper || !richDisplay)
    {
        return;
    }
    // An empty keeper leaves the element's present font in place, and the comparison avoids
    // setting the same font again.
    if (keeper->Font() && keeper->Font() != richDisplay->GetFont())
    {
        richDisplay->SetFont(keeper->Font());
    }
}

} // namespace QOV::Localization
