#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace App
{

// The options of one run of the game, as given on the command line.
struct AppOptions
{
    bool headless = false;
    // Whether the developer console's button is shown (always in development builds).
    bool debugConsole = false;
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> resources;
    std::optional<uint64_t> seed;
    std::optional<double> fixedDt;
    std::optional<int64_t> frames;
    // A script file, or "-" for commands read one at a time from standard input.
    std::optional<std::string> script;
    std::optional<std::filesystem::path> screenshot;
    // The window's (or the headless frame's) size in pixels.
    int width = 540;
    int height = 960;
};

// What parsing the command line gave: options to run with, a request for help, or an error.
struct CommandLineResult
{
    std::optional<AppOptions> options;
    bool helpRequested = false;
    std::string error;
};

// Reads the executable's options; environment variables come through `getEnv`.
class CommandLine
{
public:
    // The smallest and the largest side --size takes, in pixels.
    static constexpr int minimumSide = 64;
    static constexpr int maximumSide = 8192;
    // The longest fixed frame step in seconds: a longer one would skip whole timers and animations.
    static constexpr double maximumFixedDt = 1.0;

    // Parses the arguments after the program name.
    static CommandLineResult Parse(const std::vector<std::string>& args,
                                   const std::function<std::optional<std::string>(const char*)>& getEnv);
    // The data folder when none is given: $XDG_DATA_HOME/runechain, else ~/.local/share/runechain.
    static std::filesystem::path
    DefaultDataDir(const std::function<std::optional<std::string>(const char*)>& getEnv);
    // The usage text printed for --help and for a wrong option.
    static std::string Usage();
};

} // namespace App
