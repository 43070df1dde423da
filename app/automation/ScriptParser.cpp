/*
 * Turns one line of script text into a command that ScriptRunner can run, or into an error text
 * that begins with the command's name. Words are taken one by one from the front of a single view,
 * `rest`, which shrinks as they go, so what is left in it shows whether a command got too many
 * arguments. Names the parser does not know become Host commands whose words are passed on
 * unchecked. Nothing is kept between lines.
 */
#include "app/automation/ScriptCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace App
{

namespace
{
// The result is a view into the caller's text and is valid only as long as that text. The casts
// are needed because std::isspace is undefined for negative values, which a plain char can hold
// for bytes above 127.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    {
        text.remove_suffix(1);
    }
    return text;
}

// Splits off the first word; `rest` keeps what follows it, trimmed. A word in double quotes may hold
// spaces ("Windows/Settings/Frame/Language/Dropdown List/Item 2"); the quotes are not part of it.
std::string_view TakeWord(std::string_view& rest)
{
    rest = Trim(rest);
    if (!rest.empty() && rest.front() == '"')
    {
        const size_t close = rest.find('"', 1);
        // A missing closing quote lets the word run to the end of the text. For `"a b" c` the
        // closing quote is at 4, so the word is the 3 characters from position 1 and `rest`
        // becomes `c`.
        const size_t end = close == std::string_view::npos ? rest.size() : close;
        std::string_view word = rest.substr(1, end - 1);
        // With no closing quote, end + 1 is one past the size and substr would throw; the min
        // turns that into an empty rest.
        rest = Trim(rest.substr(std::min(rest.size(), end + 1)));
        return word;
    }
    size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end])))
    {
        ++end;
    }
    std::string_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}
} // namespace

std::optional<std::variant<ScriptCommand, std::string>> ScriptParser::ParseLine(std::string_view line)
{
    std::string_view rest = Trim(line);
    if (rest.empty() || rest.front() == '#')
    {
        return std::nullopt;
    }
    ScriptCommand command;
    command.text = std::string(rest);
    std::string_view name = TakeWord(rest);
    auto error = [&](std::string message) -> std::variant<ScriptCommand, std::string>
    { return std::string(name) + ": " + message; };

    if (name == "frames")
    {
        std::string_view count = TakeWord(rest);
        int64_t value = 0;
        auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), value);
        // Comparing ptr with the end rejects a number with a tail, such as `12x`, and ec catches a
        // value too large for int64_t. Zero is allowed.
        if (count.empty() || ec != std::errc() || ptr != count.data() + count.size() || value < 0 ||
            !rest.empty())
        {
            return error("needs one whole number of frames, at least 0");
        }
        command.kind = ScriptCommand::Kind::Frames;
        command.frames = value;
        return command;
    }
    if (name == "seconds")
    {
        std::string text(TakeWord(rest));
        double value = -1.0;
        size_t used = 0;
        try
        {
            value = std::stod(text, &used);
        }
        catch (const std::exception&)
        {
            used = 0;
        }
        // std::stod stops at the first character it cannot use, so `1.5s` gives used = 3 against a
        // size of 4 and is refused. It also accepts `inf` and `nan`, which the isfinite test keeps
        // out.
        if (text.empty() || used != text.size() || !std::isfinite(value) || value < 0.0 || !rest.empty())
        {
            return error("needs one number of seconds, at least 0");
        }
        command.kind = ScriptCommand::Kind::Seconds;
        command.seconds = value;
        return command;
    }
    if (name == "until-phase" || name == "dump")
    {
        std::string_view argument = TakeWord(rest);
        if (argument.empty() || !rest.empty())
        {
            return error(name == "dump" ? "needs one file, or '-'" : "needs one phase name");
        }
        command.kind = name == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::UntilPhase;
        command.argument = std::string(argument);
        return command;
    }
    if (name == "expect")
    {
        std::string_view pointer = TakeWord(rest);
        if (pointer.empty() || rest.empty())
        {
            return error("needs a JSON pointer and a value");
        }
        // Built only to see whether it throws: ScriptRunner::Expect constructs the same pointer
        // later without a try block.
        try
        {
            (void)nlohmann::json::json_pointer(std::string(pointer));
        }
        catch (const nlohmann::json::exception&)
        {
            return error("'" + std::string(pointer) + "' is not a JSON pointer");
        }
        command.kind = ScriptCommand::Kind::Expect;
        command.argument = std::string(pointer);
        // The value is JSON; a bare word that is not JSON stands for that text.
        command.value = nlohmann::json::parse(rest, nullptr, false);
        // `rest` is the whole remainder of the line, not one word: `3` becomes a number, `"3"` a
        // string, and `red knight`, which does not parse, the string `red knight`.
        if (command.value.is_discarded())
        {
            command.value = std::string(rest);
        }
        return command;
    }
    // Any other command is the game's: its name and its words go to the host, which knows whether
    // it exists.
    for (char c : name)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
        {
            return error("unknown command");
        }
    }
    command.kind = ScriptCommand::Kind::Host;
    command.name = std::string(name);
    // `rest` is trimmed and not empty here, so each TakeWord removes at least one character and
    // the loop ends.
    while (!rest.empty())
    {
        command.words.emplace_back(TakeWord(rest));
    }
    return command;
}

} // namespace App
