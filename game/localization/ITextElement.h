#pragma once

#include "game/localization/Font.h"

#include <string>

namespace QOV::Localization
{

// A text element a label drives: a UI text or a world-space text mesh.
class ITextElement
{
public:
    virtual ~ITextElement() = default;
    // The shown text.
    virtual std::string GetText() const = 0;
    // Replaces the shown text.
    virtual void SetText(const std::string& text) = 0;
    // The element's font.
    virtual FontRef GetFont() const = 0;
    // Replaces the element's font.
    virtual void SetFont(FontRef font) = 0;
    // The font size in points.
    virtual float GetFontSize() const = 0;
    // Replaces the font size.
    virtual void SetFontSize(float size) = 0;
};

// A rich-text element (inline sprite, size and vertical-offset tags), which can size its font or
// its container by itself.
class IRichTextElement : public ITextElement
{
public:
    // Whether the element fits its font size to its box by itself.
    virtual bool AutoFontSizing() const = 0;
    // Whether the element sizes its box to its text by itself.
    virtual bool AutoContainerSizing() const = 0;
};

} // namespace QOV::Localization
