#pragma once

#include <memory>
#include <string>
#include <vector>

namespace QOV::Localization
{

// A font created at a size: its name and the faces to draw with, the font's own face first and
// then the fallbacks that cover the scripts it lacks. The renderer opens the faces.
struct Font
{
    // One face of a font file (a collection file holds several).
    struct Face
    {
        std::string file;
        int index = 0;
    };

    std::string name;
    // The family the renderer asks for ("Roboto", "Noto Sans CJK JP").
    std::string family;
    int size = 0;
    std::vector<Face> faces;
};

// Fonts are shared and compared by identity: a label changes its element's font only when the
// font it should show is another object.
using FontRef = std::shared_ptr<const Font>;

} // namespace QOV::Localization
