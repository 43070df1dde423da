#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Bootstrap
{

// The commands of the automation driver that subsystems add (the driver's own ones too), and the
// "busy" tests that the driver's `idle` waits on.
class AutomationCommands
{
public:
    // The outcome of one command.
    struct Result
    {
        bool ok = true;
        std::string reason;
    };
    // A running command: asked before every frame until it gives its result (nothing means it
    // needs one more frame).
    using Step = std::function<std::optional<Result>()>;
    // Starts a command from its words after the name: its step, or an error text for bad words.
    using Handler = std::function<std::variant<Step, std::string>(const std::vector<std::string>& words)>;

    // Adds (or replaces) the command `name`.
    static void Register(std::string name, Handler handler);
    // The handler of a command, or null.
    static const Handler* Find(std::string_view name);
    // Adds (or replaces) a test that says whether the subsystem `name` is still busy.
    static void RegisterBusy(std::string name, std::function<bool()> busy);
    // The names of the subsystems busy now.
    static std::vector<std::string> Busy();
    // Forgets every command and test (tests only).
    static void ResetForTests();
};

} // namespace Bootstrap
