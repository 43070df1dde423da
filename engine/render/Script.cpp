#include "engine/render/Script.h"

#include "engine/render/Utf8.h"

namespace Engine::Render
{

Script ScriptOf(char32_t cp)
{
    if (cp < 0x41 || (cp >= 0x5B && cp <= 0x60) || (cp >= 0x7B && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7)
        return Script::Common;
    if (cp < 0x250 || (cp >= 0x1E00 && cp < 0x1F00))
        return Script::Latin;
    if (cp >= 0x370 && cp < 0x400)
        return Script::Greek;
    if (cp >= 0x400 && cp < 0x530)
        return Script::Cyrillic;
    if (cp >= 0x590 && cp < 0x600)
        return Script::Hebrew;
    if ((cp >= 0x600 && cp < 0x700) || (cp >= 0x750 && cp < 0x780) || (cp >= 0xFB50 && cp < 0xFE00) ||
        (cp >= 0xFE70 && cp < 0xFF00))
        return Script::Arabic;
    if (cp >= 0xE00 && cp < 0xE80)
        return Script::Thai;
    if ((cp >= 0x2000 && cp < 0x2070) || (cp >= 0x3000 && cp < 0x3040) || (cp >= 0xFF00 && cp < 0xFF10) ||
        (cp >= 0xFF1A && cp < 0xFF21) || cp == 0x30FC)
        return Script::Common;
    if (cp >= 0x3040 && cp < 0x30A0)
        return Script::Hiragana;
    if (cp >= 0x30A0 && cp < 0x3100)
        return Script::Katakana;
    if ((cp >= 0x1100 && cp < 0x1200) || (cp >= 0x3130 && cp < 0x3190) || (cp >= 0xAC00 && cp < 0xD7B0))
        return Script::Hangul;
    if ((cp >= 0x4E00 && cp < 0xA000) || (cp >= 0x3400 && cp < 0x4DC0) || (cp >= 0xF900 && cp < 0xFB00) ||
        (cp >= 0x20000 && cp < 0x30000))
        return Script::Han;
    if (cp >= 0xFF21 && cp < 0xFF5B)
        return Script::Latin;
    return Script::Other;
}

const char* ScriptTag(Script script)
{
    switch (script)
    {
    case Script::Latin: return "Latn";
    case Script::Cyrillic: return "Cyrl";
    case Script::Greek: return "Grek";
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    case Script::Thai: return "Thai";
    case Script::Han: return "Hani";
    case Script::Hiragana: return "Hira";
    case Script::Katakana: return "Kana";
    case Script::Hangul: return "Hang";
    case Script::Common:
    case Script::Other: break;
    }
    return "Zyyy";
}

bool IsRightToLeft(Script script) { return script == Script::Arabic || script == Script::Hebrew; }

bool BreaksAnywhere(Script script)
{
    // Thai has no spaces between words either, but a break inside a word needs a dictionary;
    // its lines break at the spaces between phrases.
    return script == Script::Han || script == Script::Hiragana || script == Script::Katakana;
}

std::vector<ScriptRun> SplitScripts(std::string_view utf8)
{
    std::vector<ScriptRun> runs;
    size_t pos = 0;
    std::string pending; // leading common characters, before any script is known
    while (pos < utf8.size())
    {
        const size_t start = pos;
        const char32_t cp = DecodeUtf8(utf8, pos);
        const std::string_view bytes = utf8.substr(start, pos - start);
        Script s = ScriptOf(cp);
        // Japanese kana and kanji are shaped as one run so that the face stays the same.
        if (s == Script::Hiragana || s == Script::Katakana)
            s = Script::Han;
        if (s == Script::Common)
        {
            // Thai faces carry few Latin signs, so punctuation and spaces beside Thai are shaped
            // as a run of their own (in the Latin face).
            if (runs.empty())
                pending += bytes;
            else if (runs.back().script == Script::Thai)
                runs.push_back({std::string(bytes), Script::Common});
            else
                runs.back().text += bytes;
            continue;
        }
        if (!runs.empty() && runs.back().script == Script::Common && s != Script::Thai)
        {
            runs.back().script = s; // common signs after Thai join the next run of another script
        }
        if (!pending.empty() && s == Script::Thai)
        {
            // Leading signs before Thai (a number before its unit) keep the Latin face too.
            runs.push_back({std::move(pending), Script::Common});
            pending.clear();
        }
        if (runs.empty() || runs.back().script != s)
        {
            runs.push_back({std::string(), s});
            if (!pending.empty())
            {
                runs.back().text = std::move(pending);
                pending.clear();
            }
        }
        runs.back().text += bytes;
    }
    if (!pending.empty())
        runs.push_back({std::move(pending), Script::Common});
    return runs;
}

} // namespace Engine::Render
