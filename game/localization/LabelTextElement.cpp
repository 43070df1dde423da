/*
 * Passes text, font family and font size through to the engine's label, and keeps the font object
 * itself so that it can be handed back for identity comparison.
 */
#include "game/localization/LabelTextElement.h"

#include "engine/ui/Label.h"

namespace QOV::Localization
{

std::string LabelTextElement::GetText() const
{
    return label.Text();
}

void LabelTextElement::SetText(const std::string& text)
{
    label.SetText(text);
}

void LabelTextElement::SetFont(FontRef value)
{
    font = std::move(value);
    // Without a family the label keeps its previous one, though the stored font has changed.
    if (font && !font->family.empty())
    {
        label.fontFamily = font->family;
    }
}

float LabelTextElement::GetFontSize() const
{
    return label.fontSize;
}

void LabelTextElement::SetFontSize(float size)
{
    label.fontSize = size;
}

} // namespace QOV::Localization
