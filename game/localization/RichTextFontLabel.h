#pragma once

#include "game/localization/FontLabel.h"

namespace QOV::Localization
{

// Gives a rich-text element the rich-text font of the current language (from the keeper
// "richtext"); screens also write computed texts through it.
class RichTextFontLabel : public FontLabel
{
public:
    explicit RichTextFontLabel(IRichTextElement* display = nullptr) : FontLabel(display), richDisplay(display) {}

    // The driven element.
    IRichTextElement* RichDisplay() const { return richDisplay; }
    // Replaces the driven element.
    void SetRichDisplay(IRichTextElement* element)
    {
        richDisplay = element;
        SetDisplay(element);
    }
    // Writes a text into the element unchanged: no lookup, no font or size change.
    void SetLabelText(const std::string& text);

protected:
    // Sets the element's font to the keeper's font when the keeper holds one and it differs.
    void ApplyFont() override;

private:
    IRichTextElement* richDisplay = nullptr;
};

} // namespace QOV::Localization
