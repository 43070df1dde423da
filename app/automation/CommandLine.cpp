/*
 * Turns the argument list into checked options, or into an error message or a help request. Parse
 * walks the arguments once from left to right and stops at the first problem; the number helpers
 * return nothing for text they can't use in full, and Parse words the message. The environment is
 * reached through a passed-in function, and just for the default data folder.
 */
#include "app/automation/CommandLine.h"

#include <charconv>
#include <cmath>

namespace App
{

namespace
{
// The whole text must be one number that fits T. "12x" stops early and fails, as do " 5" and "+5",
// since from_chars skips neither spaces nor a plus sign; a value too large for T sets the error.
// For an unsigned T, "-1" fails as well instead of wrapping round.
template <typename T> std::optional<T> ParseInteger(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty())
    {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParsePositiveSeconds(const std::string& text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    try
    {
        size_t used = 0;
        double value = std::stod(text, &used);
        // With "0.5s" stod reads 3 of 4 characters, so the text is refused. It also accepts "inf"
        // and "nan", which the finite check turns away.
        if (used != text.size() || !std::isfinite(value) || value <= 0.0)
        {
            return std::nullopt;
        }
        return value;
    }
    catch (const std::exception&)
    {
        // stod throws on text without a number and on values out of double's range; both become an
        // empty result.
        return std::nullopt;
    }
}
} // namespace

std::string CommandLine::Usage()
{
    return "usage: runechain [--headless] [--debug-console] [--data-dir DIR] [--resources DIR] [--seed N]\n"
           "                 [--fixed-dt S] [--frames N] [--script FILE|-] [--screenshot FILE] [--size WxH]\n"
           "  --headless         no window and no sound device (SDL's dummy drivers)\n"
           "  --debug-console    shows the developer console's button (development builds always do)\n"
           "  --data-dir DIR     where the saved game and settings live\n"
           "                     (default $XDG_DATA_HOME/runechain or ~/.local/share/runechain)\n"
           "  --resources DIR    the packaged tables and assets (default: the build's resource folder)\n"
           "  --seed N           seeds the one random generator\n"
           "  --fixed-dt S       runs every frame with a fixed step of S seconds, without sleeping\n"
           "  --frames N         stops after N frames\n"
           "  --script FILE|-    runs an automation script ('-': commands from standard input)\n"
           "  --screenshot FILE  writes a PNG of the last frame\n"
           "  --size WxH         the window's (or the headless frame's) size in pixels (default 540x960)\n";
}

// A variable set to an empty string counts as unset, since it would otherwise give a path relative
// to the working directory. That relative path is used just as the last resort, when neither
// variable helps.
std::filesystem::path
CommandLine::DefaultDataDir(const std::function<std::optional<std::string>(const char*)>& getEnv)
{
    if (auto xdg = getEnv("XDG_DATA_HOME"); xdg && !xdg->empty())
    {
        return std::filesystem::path(*xdg) / "runechain";
    }
    if (auto home = getEnv("HOME"); home && !home->empty())
    {
        return std::filesystem::path(*home) / ".local" / "share" / "runechain";
    }
    return std::filesystem::path(".runechain");
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args,
                                     const std::function<std::optional<std::string>(const char*)>& getEnv)
{
    CommandLineResult result;
    // Filled separately and moved into the result at the very end, so a failed parse doesn't hand
    // over half-read options.
    AppOptions options;
    bool dataDirGiven = false;
    auto fail = [&result](std::string message)
    {
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h")
        {
            // Help ends the parse at once, so mistakes after it go unreported, while one before it
            // has already returned an error.
            result.helpRequested = true;
            return result;
        }
        if (arg == "--headless")
        {
            options.headless = true;
            continue;
        }
        if (arg == "--debug-console")
        {
            options.debugConsole = true;
            continue;
        }
        // Names must be listed here as well as in the chain below: one missing here is refused as
        // unknown, and one missing there would swallow its value without effect.
        static const char* const withValue[] = {"--data-dir", "--resources", "--seed",      "--fixed-dt",
                                                "--frames",   "--script",    "--screenshot", "--size"};
        bool known = false;
        for (const char* name : withValue)
        {
            known = known || arg == name;
        }
        // Checked before the value is looked for, so a mistyped last argument is reported as
        // unknown rather than as lacking a value.
        if (!known)
        {
            return fail("unknown option '" + arg + "'");
        }
        if (i + 1 >= args.size())
        {
            return fail("option '" + arg + "' needs a value");
        }
        // The next argument is taken as the value whatever it looks like: "--script --headless"
        // names a script called "--headless". When an option is repeated, the last value wins.
        const std::string& value = args[++i];
        if (arg == "--data-dir")
        {
            if (value.empty())
            {
                return fail("--data-dir needs a folder");
            }
            options.dataDir = value;
            dataDirGiven = true;
        }
        else if (arg == "--resources")
        {
            if (value.empty())
            {
                return fail("--resources needs a folder");
            }
            options.resources = value;
        }
        else if (arg == "--seed")
        {
            options.seed = ParseInteger<uint64_t>(value);
            if (!options.seed)
            {
                return fail("--seed needs a whole number, got '" + value + "'");
            }
        }
        else if (arg == "--fixed-dt")
        {
            options.fixedDt = ParsePositiveSeconds(value);
            // The emptiness test comes first, as the value may be read only when there is one.
            if (!options.fixedDt || *options.fixedDt > maximumFixedDt)
            {
                return fail("--fixed-dt needs a positive number of seconds, at most 1, got '" + value + "'");
            }
        }
        else if (arg == "--frames")
        {
            options.frames = ParseInteger<int64_t>(value);
            // 0 is accepted and differs from leaving the option out, which keeps the options'
            // default.
            if (!options.frames || *options.frames < 0)
            {
                return fail("--frames needs a whole number of at least 0, got '" + value + "'");
            }
        }
        else if (arg == "--script")
        {
            if (value.empty())
            {
                return fail("--script needs a file or '-'");
            }
            options.script = value;
        }
        else if (arg == "--screenshot")
        {
            if (value.empty())
            {
                return fail("--screenshot needs a file");
            }
            options.screenshot = value;
        }
        else if (arg == "--size")
        {
            // The text is split at the first 'x': "540x960" has it at index 3, giving "540" and
            // "960". "540x960x2" leaves "960x2" as the height and "x960" an empty width, so both
            // are refused, as is text without an 'x'.
            size_t cross = value.find('x');
            auto width = cross == std::string::npos ? std::nullopt : ParseInteger<int>(value.substr(0, cross));
            auto height = cross == std::string::npos ? std::nullopt : ParseInteger<int>(value.substr(cross + 1));
            if (!width || !height || *width < minimumSide || *height < minimumSide || *width > maximumSide ||
                *height > maximumSide)
            {
                return fail("--size needs WIDTHxHEIGHT in pixels, each " + std::to_string(minimumSide) + " to " +
                            std::to_string(maximumSide) + ", got '" + value + "'");
            }
            options.width = *width;
            options.height = *height;
        }
    }
    // Worked out after the loop, so the environment isn't consulted when --data-dir was given.
    if (!dataDirGiven)
    {
        options.dataDir = DefaultDataDir(getEnv);
    }
    result.options = std::move(options);
    return result;
}

} // namespace App
