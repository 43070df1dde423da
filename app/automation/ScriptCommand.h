#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace App
{

// One command of an automation script.
struct ScriptCommand
{
    enum class Kind
    {
        Frames,     // frames N: runs N frames
        Seconds,    // seconds S: runs frames until S seconds of frame time have passed
        UntilPhase, // until-phase PHASE: runs frames until start-up has reached PHASE
        Dump,       // dump FILE|-: writes the state snapshot
        Expect,     // expect JSON-POINTER VALUE: compares one value of the snapshot
        Host,       // any other command: run by the game through its command registry
    };

    Kind kind = Kind::Frames;
    int64_t frames = 0;
    double seconds = 0.0;
    // The phase name of until-phase, the target of dump, or the pointer of expect.
    std::string argument;
    // The value that expect compares with.
    nlohmann::json value;
    // The name and the words after it of a command the game runs.
    std::string name;
    std::vector<std::string> words;
    // The command as written, for messages.
    std::string text;
};

// Reads script lines into commands.
class ScriptParser
{
public:
    // The command of one line; nothing for a blank line or a comment ('#'); an error text otherwise.
    static std::optional<std::variant<ScriptCommand, std::string>> ParseLine(std::string_view line);
};

} // namespace App
