/*
 * Checks how CommandLine::Parse turns arguments and an environment lookup into options or an error
 * message. Parse here passes a fake environment, so the results don't depend on the machine
 * running the tests.
 */
#include "app/automation/CommandLine.h"

#include <gtest/gtest.h>
#include <map>

using namespace App;

namespace
{
// Stands in for the environment lookup and keeps an unset variable (nullopt) apart from one set to
// an empty text.
struct FakeEnv
{
    std::map<std::string, std::string> values;
    std::optional<std::string> operator()(const char* name) const
    {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// HOME is set by default, so a rejected case fails because of its arguments and not for want of a
// data folder. The arguments come without a program name.
CommandLineResult Parse(std::vector<std::string> args, FakeEnv env = {{{"HOME", "/home/p"}}})
{
    return CommandLine::Parse(args, env);
}
} // namespace

TEST(CommandLineTest, ReadsEveryOption)
{
    auto result =
        Parse({"--headless", "--data-dir", "/tmp/d", "--resources", "/r", "--seed", "42", "--fixed-dt",
               "0.0166667", "--frames", "10", "--script", "-", "--screenshot", "shot.png", "--size",
               "1080x2400"});
    ASSERT_TRUE(result.options) << result.error;
    const AppOptions& o = *result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resources, std::filesystem::path("/r"));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.0166667);
    EXPECT_EQ(o.frames, 10);
    // A lone dash is taken as the option's value, not as another option.
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
}

TEST(CommandLineTest, DataFolderDefaultsToXdgThenHome)
{
    EXPECT_EQ(Parse({}, FakeEnv{{{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}}).options->dataDir,
              std::filesystem::path("/x/runechain"));
    // An empty XDG_DATA_HOME counts as unset, so the folder comes from HOME.
    EXPECT_EQ(Parse({}, FakeEnv{{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}}).options->dataDir,
              std::filesystem::path("/home/p/.local/share/runechain"));
    auto plain = Parse({});
    EXPECT_FALSE(plain.options->headless);
    // Stays empty when not given, unlike the size, which has a default.
    EXPECT_FALSE(plain.options->fixedDt);
    EXPECT_FALSE(plain.options->script);
    EXPECT_EQ(plain.options->width, 540);
    EXPECT_EQ(plain.options->height, 960);
}

TEST(CommandLineTest, RejectsBadInputWithAMessage)
{
    // Besides missing and malformed values this covers limits: 9000x9000 and a step of 1.5 are
    // well-formed but too large, while 1080x2400 and 0.0166667 pass above. Numbers with trailing
    // text, such as "3x", are refused whole.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},          {"--frames"},       {"--frames", "-1"},  {"--frames", "3x"},
        {"--seed", "abc"},    {"--seed", "-5"},   {"--fixed-dt", "0"}, {"--fixed-dt", "nan"},
        {"--fixed-dt", "1s"}, {"--data-dir", ""}, {"--script", ""},    {"headless"},
        {"--size", "540"},    {"--size", "x960"}, {"--size", "0x960"}, {"--size", "540x-960"},
        {"--size", "9000x9000"}, {"--size", "540x960x2"}, {"--fixed-dt", "1.5"}, {"--fixed-dt", "1e9"},
    };
    for (const auto& args : cases)
    {
        auto result = Parse(args);
        EXPECT_FALSE(result.options) << args[0];
        EXPECT_FALSE(result.error.empty()) << args[0];
    }
    EXPECT_TRUE(Parse({"--help"}).helpRequested);
}
