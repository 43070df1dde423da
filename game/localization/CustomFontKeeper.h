#pragma once

#include <functional>
#include <memory>
#include <string>

namespace QOV::Localization::Support
{

// Holds fonts that the plain-text font cannot serve (the rich-text font); created by the
// localization service from the type names of its settings and addressed by its name.
class CustomFontKeeper
{
public:
    using Factory = std::function<std::unique_ptr<CustomFontKeeper>()>;

    virtual ~CustomFontKeeper() = default;
    // The name the service registers the keeper under.
    virtual std::string Name() const = 0;
    // Loads and keeps the font at a path.
    virtual void LoadFont(const std::string& path) = 0;
    // Releases the kept fonts.
    virtual void UnloadAllFonts() = 0;

    // Makes a keeper class creatable by its type name.
    static void RegisterType(const std::string& typeName, Factory factory);
    // A new keeper of the class registered under the type name, or none.
    static std::unique_ptr<CustomFontKeeper> Create(const std::string& typeName);
};

} // namespace QOV::Localization::Support
