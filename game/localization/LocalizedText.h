#pragma once

#include <string>

namespace QOV::Localization
{

// One text of a language: its id, its text (which may hold "{0}", "{1}", ... placeholders) and a
// factor on the label's reference font size.
struct LocalizedText
{
    std::string id;
    std::string text;
    float sizeMod = 1.0f;
};

} // namespace QOV::Localization
