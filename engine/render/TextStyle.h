#pragma once

#include <string>

namespace Engine::Render
{

// How one run of text is shaped: the family asked for, the pixel size, the script
// (an ISO 15924 tag such as "Latn", "Arab", "Thai") and the direction.
struct TextStyle
{
    std::string family = "Roboto";
    float pixelSize = 16;
    std::string script = "Latn";
    bool rightToLeft = false;
    bool bold = false;
    bool strikethrough = false;

    bool operator==(const TextStyle&) const = default;
};

} // namespace Engine::Render
