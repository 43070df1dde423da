/*
 * Keeps a table from type names to factories, so that a font keeper can be created from a name
 * known only at run time.
 */
#include "game/localization/CustomFontKeeper.h"

#include "game/localization/RichTextFontKeeper.h"

#include <map>

namespace QOV::Localization::Support
{

namespace
{
std::map<std::string, CustomFontKeeper::Factory>& Factories()
{
    // The library's own keeper is always there, whatever the order of static initialisation.
    static std::map<std::string, CustomFontKeeper::Factory> factories = {
        {RichText::RichTextFontKeeper::TypeName,
         [] { return std::unique_ptr<CustomFontKeeper>(new RichText::RichTextFontKeeper()); }},
    };
    return factories;
}
} // namespace

void CustomFontKeeper::RegisterType(const std::string& typeName, Factory factory)
{
    // Registering a name again replaces its earlier factory, the preset one included.
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<CustomFontKeeper> CustomFontKeeper::Create(const std::string& typeName)
{
    auto it = Factories().find(typeName);
    // Looking up with find keeps an unknown name from adding an empty factory to the table; the
    // caller gets null and must check for it.
    if (it == Factories().end())
    {
        return nullptr;
    }
    return it->second();
}

} // namespace QOV::Localization::Support
