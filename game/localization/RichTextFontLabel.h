#pragma once

#include "game/localization/FontLabel.h"
#include "game/localization/LabelTextElement.h"

#include <memory>

namespace QOV::Localization
{

// Gives a rich-text element the rich-text font of the current language (from the keeper
// "richtext"); screens also write computed texts through it.
class RichTextFontLabel : public FontLabel
{
public:
    explicit RichTextFontLabel(IRichTextElement* display = nullptr) : FontLabel(display), richDisplay(display)
    {
    }
    // Drives the engine's rich-text label (on the same node, usually).
    explicit RichTextFontLabel(Engine::UI::Label& label)
        : RichTextFontLabel(std::make_unique<LabelTextElement>(label))
    {
    }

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
    explicit RichTextFontLabel(std::unique_ptr<LabelTextElement> element)
        : FontLabel(element.get()), richDisplay(element.get()), ownedElement(std::move(element))
    {
    }

    IRichTextElement* richDisplay = nullptr;
    std::unique_ptr<LabelTextElement> ownedElement;
};

} // namespace QOV::Localization
