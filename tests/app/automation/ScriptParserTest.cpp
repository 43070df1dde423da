/*
 * Checks ScriptParser::ParseLine, which has three outcomes: nothing for a line to skip, a text for
 * a malformed one, and a ScriptCommand otherwise. Command unwraps the third for the tests that
 * expect success.
 */
#include "app/automation/ScriptCommand.h"

#include <gtest/gtest.h>

using namespace App;

namespace
{
// Returns an empty command after a failure, since gtest's ASSERT macros can't be used in a
// function that returns a value.
ScriptCommand Command(std::string_view line)
{
    auto parsed = ScriptParser::ParseLine(line);
    EXPECT_TRUE(parsed.has_value()) << line;
    // The empty case is tested first, because it must not be dereferenced.
    if (!parsed || !std::holds_alternative<ScriptCommand>(*parsed))
    {
        ADD_FAILURE() << line << ": " << (parsed ? std::get<std::string>(*parsed) : "nothing");
        return {};
    }
    return std::get<ScriptCommand>(*parsed);
}
} // namespace

TEST(ScriptParserTest, ReadsEachCommand)
{
    auto frames = Command("  frames 12 ");
    EXPECT_EQ(frames.kind, ScriptCommand::Kind::Frames);
    EXPECT_EQ(frames.frames, 12);

    auto seconds = Command("seconds 1.5");
    EXPECT_EQ(seconds.kind, ScriptCommand::Kind::Seconds);
    EXPECT_DOUBLE_EQ(seconds.seconds, 1.5);

    auto until = Command("until-phase Completed");
    EXPECT_EQ(until.kind, ScriptCommand::Kind::UntilPhase);
    EXPECT_EQ(until.argument, "Completed");

    auto dump = Command("dump -");
    EXPECT_EQ(dump.kind, ScriptCommand::Kind::Dump);
    EXPECT_EQ(dump.argument, "-");

    auto expect = Command("expect /phase \"Completed\"");
    EXPECT_EQ(expect.kind, ScriptCommand::Kind::Expect);
    EXPECT_EQ(expect.argument, "/phase");
    // The quotes belong to the JSON value, so the parsed text has none.
    EXPECT_EQ(expect.value, "Completed");

    EXPECT_EQ(Command("expect /save/m_level 3").value, 3);
    // The value runs to the end of the line, so JSON with spaces in it needs no quoting.
    EXPECT_EQ(Command("expect /a {\"b\": [1, true]}").value, nlohmann::json::parse("{\"b\":[1,true]}"));
    // A bare word that is not JSON stands for the text itself.
    EXPECT_EQ(Command("expect /phase Save").value, "Save");

    // Every other command goes to the game with its words.
    auto drag = Command("drag  Windows/A  Windows/B ");
    EXPECT_EQ(drag.kind, ScriptCommand::Kind::Host);
    EXPECT_EQ(drag.name, "drag");
    // Doubled and trailing spaces produce no empty words.
    EXPECT_EQ(drag.words, (std::vector<std::string>{"Windows/A", "Windows/B"}));
    EXPECT_TRUE(Command("back").words.empty());
    // A name that holds a space is written in double quotes.
    EXPECT_EQ(Command("tap \"Settings/Language/Dropdown List/Item 2\" 0.5 0.5").words,
              (std::vector<std::string>{"Settings/Language/Dropdown List/Item 2", "0.5", "0.5"}));
    auto quoted = Command("expect \"/ui/Settings/children/Dropdown List/active\" true");
    EXPECT_EQ(quoted.argument, "/ui/Settings/children/Dropdown List/active");
    // An unquoted true is valid JSON and so becomes a boolean, not a text.
    EXPECT_EQ(quoted.value, true);
}

TEST(ScriptParserTest, SkipsBlankLinesAndComments)
{
    EXPECT_FALSE(ScriptParser::ParseLine(""));
    EXPECT_FALSE(ScriptParser::ParseLine("   \t"));
    // A comment is skipped even when a valid command follows the mark.
    EXPECT_FALSE(ScriptParser::ParseLine("# frames 3"));
}

TEST(ScriptParserTest, RejectsMalformedCommands)
{
    // "1e999" overflows a double, and "expect phase 1" lacks the leading slash of its path. The
    // last two show that passing unknown commands to the game still requires a well-formed name.
    for (const char* line :
         {"frames", "frames -1", "frames 2 3", "frames x", "seconds", "seconds -1", "seconds 1e999",
          "until-phase", "until-phase A B", "dump", "expect /phase", "expect phase 1", "ju/mp 3", "{} 3"})
    {
        auto parsed = ScriptParser::ParseLine(line);
        // Stops here on an empty result, which the next lines would dereference.
        ASSERT_TRUE(parsed) << line;
        ASSERT_TRUE(std::holds_alternative<std::string>(*parsed)) << line;
        EXPECT_FALSE(std::get<std::string>(*parsed).empty());
    }
}
