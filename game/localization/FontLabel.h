#pragma once

#include "engine/scene/Component.h"
#include "game/localization/IFontLabel.h"
#include "game/localization/ITextElement.h"

#include <string>

namespace QOV::Localization
{

// Gives a UI text element the current language's plain-text font. A component of the node that
// holds the element; it refreshes itself when the node starts.
class FontLabel : public Engine::Component, public IFontLabel
{
public:
    explicit FontLabel(ITextElement* display = nullptr) : display(display) {}

    // The driven element.
    ITextElement* Display() const { return display; }
    // Replaces the driven element.
    void SetDisplay(ITextElement* element) { display = element; }
    // Applies the font.
    void Refresh() override { ApplyFont(); }
    // The scene path of the label's node.
    std::string GetPath() const override;

    // The built-in font an element gets while the service has no font ("Arial.ttf").
    static FontRef BuiltinFont();

protected:
    // Shows the label's text before the first frame.
    void Start() override { Refresh(); }
    // Sets the element's font to the service's current font, or the built-in one, when it differs.
    virtual void ApplyFont();
    // The element the localized text goes to.
    virtual ITextElement* TextElement() const { return display; }

private:
    ITextElement* display = nullptr;
};

} // namespace QOV::Localization
