/*
 * Checks how tab-separated text becomes a table. The descriptor row, counted from 1, supplies the
 * keys, and the lines after it become rows whose cells are looked up by key. The tests pin down
 * markers, duplicate keys, line widths and byte order marks, and which problems throw and which
 * are just logged. LogCapture stands in for the reader's log handler so that the messages can be
 * compared.
 */
#include "game/content/sheets/TSVData.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using QOV::GoogleDriveAccess::TSVData;
using QOV::GoogleDriveAccess::TSVFormatError;
using QOV::GoogleDriveAccess::TSVKeyError;

namespace
{

// Captures the reader's log while alive.
struct LogCapture
{
    std::vector<std::string> messages;
    TSVData::LogHandler previous;
    LogCapture()
    {
        previous = TSVData::SetLogHandler([this](TSVData::LogLevel, const std::string& message)
                                          { messages.push_back(message); });
    }
    // The installed handler refers to this object, so it must not stay in place after it.
    ~LogCapture() { TSVData::SetLogHandler(previous); }
};

} // namespace

TEST(TSVDataTest, DescriptorRowGivesKeysAndLaterLinesGiveRows)
{
    LogCapture log;
    auto data = TSVData::GetDataFromTSVText("title\t\nnotes\t\n id \tvalue\na\t1\r\nb\t 2", 3);
    // Keys are trimmed, so " id " becomes "id"; the two lines above the descriptor row give
    // neither keys nor rows.
    EXPECT_EQ(data.Keys(), (std::vector<std::string>{"id", "value"}));
    ASSERT_EQ(data.Count(), 2u);
    EXPECT_EQ(data[0]["id"], "a");
    EXPECT_EQ(data[1]["value"], " 2"); // cells are not trimmed
    EXPECT_EQ(data[1].Line(), 5);
    EXPECT_TRUE(log.messages.empty());
}

TEST(TSVDataTest, MarkersSkipAndEndTheTable)
{
    // The exact "#IGNORE" line is dropped, the one with a trailing space becomes an ordinary row,
    // and "#EOF" ends the table before "b". Two rows remain.
    auto data = TSVData::GetDataFromTSVText("id\tv\n#IGNORE\tx\n#IGNORE \ty\na\t1\n#EOF\t\nb\t2", 1);
    ASSERT_EQ(data.Count(), 2u);
    EXPECT_EQ(data[0]["id"], "#IGNORE "); // markers are compared untrimmed
    EXPECT_EQ(data[1]["id"], "a");
    // Lines after "#EOF" must still have the full width.
    EXPECT_THROW(TSVData::GetDataFromTSVText("id\tv\n#EOF\t\nb", 1), TSVFormatError);
}

TEST(TSVDataTest, DuplicateAndEmptyKeysAreDropped)
{
    LogCapture log;
    // After trimming, the five key cells are "id", "id", "", "v" and "v". Columns 0 and 3 survive,
    // so the row gives "a" and "d". The empty key goes without a message.
    auto data = TSVData::GetDataFromTSVText(" id \tid\t\tv\tv\na\tb\tc\td\te", 1);
    EXPECT_EQ(data.Keys(), (std::vector<std::string>{"id", "v"}));
    ASSERT_EQ(data.Count(), 1u);
    EXPECT_EQ(data[0].Values(), (std::vector<std::string>{"a", "d"})); // the leftmost of equal keys wins
    EXPECT_EQ(log.messages, (std::vector<std::string>{"[TSVData] Duplicate descriptor: id at 0 and 1",
                                                      "[TSVData] Duplicate descriptor: v at 3 and 4"}));
    // -1 stands for the default descriptor row 2, here the last line.
    EXPECT_EQ(TSVData::GetDataFromTSVText(" id \tid\t\tv\tv\na\tb\tc\td\te", -1).Count(), 0u);
    EXPECT_EQ(log.messages.back(), "[TSVData] No data");
}

TEST(TSVDataTest, ShortLinesAndTrailingBreaksFailWithTheLine)
{
    try
    {
        TSVData::GetDataFromTSVText("a\tb\nc\td\ne\n", 1);
        FAIL() << "a short line must fail";
    }
    catch (const TSVFormatError& error)
    {
        EXPECT_EQ(error.line, 3);
    }
    // A trailing break in a two-column sheet is a short last line.
    EXPECT_THROW(TSVData::GetDataFromTSVText("a\tb\nc\td\n", 1), TSVFormatError);
    // In a one-column sheet it is a row with an empty value.
    auto single = TSVData::GetDataFromTSVText("k\nx\n", 1);
    // An empty line is one empty cell, which is the full width here, so "x" and "" are both rows.
    ASSERT_EQ(single.Count(), 2u);
    EXPECT_EQ(single[1]["k"], "");
    // Longer lines lose their extra cells; a lone carriage return stays in the cell.
    auto wide = TSVData::GetDataFromTSVText("k\tl\nx\ty\tz\nq\rr\ts", 1);
    EXPECT_EQ(wide[0].Count(), 2u);
    EXPECT_EQ(wide[1]["k"], "q\rr");
    // Rows count from 1, so 0 is refused, while -1 selects the default.
    EXPECT_THROW(TSVData::GetDataFromTSVText("k", 0), TSVFormatError);
}

TEST(TSVDataTest, TablesWithoutDataLogAndStayEmpty)
{
    LogCapture log;
    EXPECT_EQ(TSVData::GetDataFromTSVText("t\nn\nk", 3).Count(), 0u);
    EXPECT_EQ(TSVData::GetDataFromTSVText("t\nn\nk", 4).Keys().size(), 0u);
    EXPECT_EQ(TSVData::GetDataFromTSVText("", 1).Count(), 0u);
    EXPECT_EQ(TSVData::GetDataFromTSVText("", 3).Count(), 0u);
    // In call order: row 3 is the last of three lines, so no data follows; row 4 does not exist;
    // an empty text counts as one empty line, so it has a row 1 but no row 3.
    EXPECT_EQ(log.messages, (std::vector<std::string>{"[TSVData] No data", "[TSVData] No descriptor row",
                                                      "[TSVData] No data", "[TSVData] No descriptor row"}));
}

TEST(TSVDataTest, MissingKeysAndRowsAreErrors)
{
    LogCapture log;
    auto data = TSVData::GetDataFromTSVText("id\tv\na\t1", 1);
    std::string value;
    // A failed TryGetValue or ContainsKey logs nothing: the list checked below holds just the
    // messages of the two accesses that throw.
    EXPECT_FALSE(data[0].TryGetValue("w", value));
    EXPECT_TRUE(data[0].TryGetValue("v", value));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(data[0].ContainsKey("ID")); // keys are case-sensitive
    try
    {
        (void)data[0]["w"];
        FAIL();
    }
    catch (const TSVKeyError& error)
    {
        EXPECT_EQ(error.key, "w");
    }
    EXPECT_THROW((void)data[1], std::out_of_range);
    EXPECT_EQ(log.messages,
              (std::vector<std::string>{"No key: w", "Trying to access over capacity: 1 vs 1"}));
    EXPECT_EQ(data[0].ToDebugString(), "{\n\tid: a\n\tv: 1\n}");
    EXPECT_EQ(data.GetDebugString(), "id\tv\na, 1\n");
}

TEST(TSVDataTest, FilesAreReadWithTheirByteOrderMark)
{
    auto path = std::string(::testing::TempDir()) + "tsv_bom.txt";
    {
        std::ofstream out(path, std::ios::binary);
        // These three bytes are the UTF-8 byte order mark. Left in the text, they would become
        // part of the first key. The enclosing block closes the file before it is read.
        out << "\xEF\xBB\xBFid\tv\r\na\t1";
    }
    auto data = TSVData::GetDataFromTSVFile(path, 1);
    EXPECT_EQ(data.Keys().front(), "id");
    {
        std::ofstream out(path, std::ios::binary);
        // FF FE marks little-endian UTF-16, followed by "k", a line break and "x" at two bytes
        // each. The length 8 is passed because the text contains zero bytes, where a plain C
        // string would end.
        out.write("\xFF\xFE"
                  "k\0\n\0x\0",
                  8);
    }
    EXPECT_EQ(TSVData::GetDataFromTSVFile(path, 1)[0]["k"], "x");
    std::remove(path.c_str());
    EXPECT_THROW(TSVData::GetDataFromTSVFile(path, 1), std::runtime_error);
}
