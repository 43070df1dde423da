/*
 * Checks that reading a sheet validates its bytes as UTF-8 and reports the file and line of the
 * first bad row, while well-formed text passes.
 */
#include "game/content/tables/SheetSource.h"

#include <gtest/gtest.h>

using Content::ImportError;
using Content::SheetSource;

// The packaged tables are JSON, whose writer refuses malformed UTF-8: every such sheet must fail
// the import with its line instead of reaching the writer.
TEST(SheetSourceTest, MalformedUtf8FailsTheImportWithItsLine)
{
    const std::string header = "note\nnote\nid\tname\n";
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"overlong two-byte lead", "\xC1\xA1"},
        {"overlong three-byte form", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"lead byte F5", "\xF5\x80\x80\x80"},
        {"lone continuation", "\x80"},
        {"truncated sequence", "\xE2\x82"},
    };
    for (const auto& c : cases)
    {
        SheetSource sheets;
        sheets.SetText("Blocks.txt", header + "a\tok\nb\t" + c.bytes);
        try
        {
            sheets.Read("Blocks.txt");
            // Reached only if Read returns, so a sequence that slips through is reported by name.
            ADD_FAILURE() << c.what << ": read without error";
        }
        catch (const ImportError& error)
        {
            EXPECT_EQ(error.issue.file, "Blocks.txt") << c.what;
            EXPECT_EQ(error.issue.line, 5) << c.what;
        }
    }

    SheetSource valid;
    // Valid characters of two, three and four bytes guard against a check that is too strict.
    valid.SetText("Blocks.txt", header + "a\t\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_NO_THROW(valid.Read("Blocks.txt"));
}
