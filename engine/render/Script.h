#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render
{

// Scripts the text shaper tells apart; `Common` covers digits, punctuation and spaces, which
// join the run around them.
enum class Script
{
    Common,
    Latin,
    Cyrillic,
    Greek,
    Arabic,
    Hebrew,
    Thai,
    Han,
    Hiragana,
    Katakana,
    Hangul,
    Other
};

// One stretch of text in one script.
struct ScriptRun
{
    std::string text;
    Script script = Script::Common;
};

// The script of one code point.
Script ScriptOf(char32_t cp);
// The ISO 15924 tag the shaper is given for a script ("Latn", "Arab", ...).
const char* ScriptTag(Script script);
// Whether a script is written right to left.
bool IsRightToLeft(Script script);
// Whether lines may break between any two characters of the script (no spaces between words).
bool BreaksAnywhere(Script script);
// Splits text into runs of one script each; common characters join the run before them
// (or the first run after them at the start).
std::vector<ScriptRun> SplitScripts(std::string_view utf8);

} // namespace Engine::Render
