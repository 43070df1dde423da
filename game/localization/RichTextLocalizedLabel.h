#pragma once

#include "game/localization/LocalizedLabelBase.h"
#include "game/localization/RichTextFontLabel.h"

namespace QOV::Localization
{

// Shows a text id's text in a rich-text element with the rich-text font: the label every screen uses.
class RichTextLocalizedLabel : public LocalizedLabelBase<RichTextFontLabel>
{
public:
    using LocalizedLabelBase<RichTextFontLabel>::LocalizedLabelBase;
    using LocalizedLabelBase<RichTextFontLabel>::Refresh;

    // An element that sizes its own font always matches.
    bool IsReferenceSizeMatched() const override
    {
        const IRichTextElement* element = RichDisplay();
        if (element && element->AutoFontSizing())
        {
            return true;
        }
        return LocalizedLabelBase<RichTextFontLabel>::IsReferenceSizeMatched();
    }
    // Only while the element does not size its own font.
    void MatchReferenceSizeToCurrent() override
    {
        const IRichTextElement* element = RichDisplay();
        if (element && !element->AutoFontSizing())
        {
            LocalizedLabelBase<RichTextFontLabel>::MatchReferenceSizeToCurrent();
        }
    }
    std::string GetTag() const override { return "[RichTextLocalizedLabel] "; }

protected:
    // An element that sizes its own container keeps its font size.
    bool SizesFont() const override
    {
        const IRichTextElement* element = RichDisplay();
        return !element || !element->AutoContainerSizing();
    }
};

} // namespace QOV::Localization
