#pragma once

#include "game/localization/CustomFontKeeper.h"
#include "game/localization/Font.h"

namespace QOV::Localization::Support::RichText
{

// Keeps the rich-text font of the current language, the font every rich-text label shows.
class RichTextFontKeeper final : public CustomFontKeeper
{
public:
    // The keeper's name.
    static constexpr const char* NameKey = "richtext";
    // The type name settings list to have the keeper created.
    static constexpr const char* TypeName = "QOV.Localization.Support.RichText.RichTextFontKeeper";

    std::string Name() const override { return NameKey; }
    // Loads the font asset at the path through the service's font source (none when nothing is there).
    void LoadFont(const std::string& path) override;
    // Releases the kept font; the reference stays until the next load replaces it.
    void UnloadAllFonts() override;

    // The kept font.
    const FontRef& Font() const { return font; }
    // Replaces the kept font.
    void SetFont(FontRef value) { font = std::move(value); }
    // Whether the kept font has been released.
    bool IsReleased() const { return released; }

private:
    FontRef font;
    bool released = false;
};

} // namespace QOV::Localization::Support::RichText
