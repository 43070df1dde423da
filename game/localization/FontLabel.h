#pragma once

#include "game/localization/IFontLabel.h"
#include "game/localization/ITextElement.h"

#include <string>

namespace QOV::Localization
{

// Gives a UI text element the current language's plain-text font.
class FontLabel : public IFontLabel
{
public:
    explicit FontLabel(ITextElement* display = nullptr);
    ~FontLabel() override;
    FontLabel(const FontLabel&) = delete;
    FontLabel& operator=(const FontLabel&) = delete;

    // The driven element.
    ITextElement* Display() const { return display; }
    // Replaces the driven element.
    void SetDisplay(ITextElement* element) { display = element; }
    // Called when the label's object starts, before its first frame: refreshes.
    void Start() { Refresh(); }
    // Applies the font.
    void Refresh() override { ApplyFont(); }
    std::string GetPath() const override { return path; }
    // Sets the path of the label's object in its scene.
    void SetPath(std::string value) { path = std::move(value); }

    // The built-in font an element gets while the service has no font ("Arial.ttf").
    static FontRef BuiltinFont();

protected:
    // Sets the element's font to the service's current font, or the built-in one, when it differs.
    virtual void ApplyFont();
    // The element the localized text goes to.
    virtual ITextElement* TextElement() const { return display; }

private:
    ITextElement* display = nullptr;
    std::string path;
};

} // namespace QOV::Localization
