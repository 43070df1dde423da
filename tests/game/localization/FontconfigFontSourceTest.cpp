/*
 * Compares a font source that asks fontconfig directly with one that takes over a preparation
 * started in the background: both must report the same names, family and font files. The first
 * source gives the expected values, then the library is released and the preparation started
 * before the second source is made.
 */
#include "game/localization/FontconfigFontSource.h"

#include <gtest/gtest.h>
#include <utility>

using namespace QOV::Localization;

namespace
{

std::vector<std::pair<std::string, int>> FacesOf(const FontRef& font)
{
    // File and index pairs compare by value, so two separately created fonts can be checked for
    // the same faces in the same order.
    std::vector<std::pair<std::string, int>> faces;
    for (const auto& face : font->faces)
    {
        faces.emplace_back(face.file, face.index);
    }
    return faces;
}

TEST(FontconfigFontSourceTest, ASourceTakesTheBackgroundPreparationAndFindsWhatItWouldHaveAsked)
{
    FontconfigFontSource asking;
    const std::vector<std::string> names = asking.InstalledFontNames();
    ASSERT_FALSE(names.empty());
    const FontRef asked = asking.CreateFont(names.front(), 20);
    ASSERT_TRUE(asked);
    // The names and the font in asked are still needed after this release, as the expected values
    // below.
    FontconfigFontSource::ReleaseLibrary();

    FontconfigFontSource::PrepareInBackground();
    FontconfigFontSource prepared;
    EXPECT_EQ(prepared.InstalledFontNames(), names);
    const FontRef font = prepared.CreateFont(names.front(), 20);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family, asked->family);
    EXPECT_EQ(FacesOf(font), FacesOf(asked));

    // The preparation went to the first source: the next one asks fontconfig itself.
    FontconfigFontSource later;
    EXPECT_EQ(later.InstalledFontNames(), names);
    FontconfigFontSource::ReleaseLibrary();
}

} // namespace
