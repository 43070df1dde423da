#pragma once

#include <string>

namespace QOV::Localization
{

// A label that gives its text element the current language's font.
class IFontLabel
{
public:
    virtual ~IFontLabel() = default;
    // Applies the font (and, for a localized label, the text).
    virtual void Refresh() = 0;
    // The path of the label's object in its scene, for log messages.
    virtual std::string GetPath() const = 0;
};

} // namespace QOV::Localization
