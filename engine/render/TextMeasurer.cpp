/*
 * Estimates a run's size from its code points alone, with no font.
 */
#include "engine/render/TextMeasurer.h"

#include "engine/render/Script.h"
#include "engine/render/Utf8.h"

namespace Engine::Render
{

RunMetrics ApproxTextMeasurer::Measure(const TextStyle& style, std::string_view utf8)
{
    float width = 0;
    size_t pos = 0;
    while (pos < utf8.size())
    {
        const Script s = ScriptOf(DecodeUtf8(utf8, pos));
        // At size 20 a Latin letter or a space adds 11 and a Han character 20; the line is 24 high
        // with an ascent of 19.
        width += (s == Script::Han || s == Script::Hangul || s == Script::Hiragana || s == Script::Katakana)
                     ? style.pixelSize
                     : style.pixelSize * 0.55f;
    }
    return {width, style.pixelSize * 1.2f, style.pixelSize * 0.95f};
}

} // namespace Engine::Render
