#pragma once

// The engine's rich-text label behind the localization labels.
//
// Implemented features:
// - text, font family and font size of an Engine::UI::Label;
// - the automatic font and container sizing flags as authored settings of the element.
// Missing features:
// - automatic sizing itself (the engine's label keeps its font size).

#include "game/localization/ITextElement.h"

namespace Engine::UI
{
class Label;
}

namespace QOV::Localization
{

// The engine's rich-text label as the element a localization label drives: the text, the font
// (its family goes to the label) and the font size.
class LabelTextElement final : public IRichTextElement
{
public:
    explicit LabelTextElement(Engine::UI::Label& label) : label(label) {}

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    FontRef GetFont() const override { return font; }
    void SetFont(FontRef value) override;
    float GetFontSize() const override;
    void SetFontSize(float size) override;
    bool AutoFontSizing() const override { return autoFontSizing; }
    bool AutoContainerSizing() const override { return autoContainerSizing; }

    // Whether the label fits its font size to its box by itself (authored with the screen).
    bool autoFontSizing = false;
    // Whether the label sizes its box to its text by itself (authored with the screen).
    bool autoContainerSizing = false;

private:
    Engine::UI::Label& label;
    FontRef font;
};

} // namespace QOV::Localization
