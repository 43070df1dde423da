#pragma once

#include "engine/render/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI
{

// One piece of parsed rich text: a span of text in one style, an inline sprite, or a line break.
struct RichSpan
{
    enum class Kind
    {
        Text,
        Sprite,
        LineBreak
    };
    Kind kind = Kind::Text;
    std::string text;   // the text, or the sprite's name
    float sizeScale = 1; // relative to the label's size (<size=N%>, or <size=N> over the label's size)
    std::optional<float> absoluteSize;
    float verticalOffset = 0; // <voffset=N>, in the label's units, up
    std::optional<Render::Color> color; // <#RRGGBB> or <color=#RRGGBB>
    bool strikethrough = false;         // <s>
    bool bold = false;                  // <b>
};

// Parses the tags labels understand: <sprite name=x>, <size=N%> and <size=N>, <voffset=N>,
// <#RRGGBB> and <color=#RRGGBB> (closed by </color>), <s>, <b>, <br> and their closing tags;
// "\n" breaks lines too. A tag it does not know stays in the text as it is written.
std::vector<RichSpan> ParseRichText(std::string_view text);
// The text without any known tag (inline sprites dropped).
std::string StripRichText(std::string_view text);

} // namespace Engine::UI
