/*
 * Turns tab-separated text into a table in three stages: ReadTextFile brings a file's bytes to
 * UTF-8, GetMatrixFromTSVText splits the text into lines of equal width, and GetDataFromTSVText
 * picks the key columns from the descriptor row and builds a Row from each data line. The rows
 * share one key array with their table and find a cell by its key's position in it. Format faults
 * and missing keys are thrown as exceptions; a table without data only logs a warning and comes
 * back empty. Messages go through one replaceable handler for the whole process.
 */
#include "game/content/sheets/TSVData.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace QOV::GoogleDriveAccess
{

namespace
{

// Gives Row::Keys something to refer to when a row was never given its keys.
const std::vector<std::string>& EmptyKeys()
{
    static const std::vector<std::string> empty;
    return empty;
}

// A function-local static, so the default handler exists at the first message, even one logged
// during static initialisation.
TSVData::LogHandler& HandlerSlot()
{
    static TSVData::LogHandler handler = [](TSVData::LogLevel level, const std::string& message)
    { std::cerr << (level == TSVData::LogLevel::Warning ? "warning: " : "error: ") << message << '\n'; };
    return handler;
}

void Log(TSVData::LogLevel level, const std::string& message)
{
    // An empty handler is allowed and silences the reader.
    if (HandlerSlot())
    {
        HandlerSlot()(level, message);
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
        {
            text += separator;
        }
        text += parts[i];
    }
    return text;
}

// Lines at "\r\n" or "\n" (both one separator), empty lines kept: n breaks give n + 1 lines.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            size_t end = i;
            // For "a\r\nb" the break is at 2, `end` drops to 1 and the line is "a". The test
            // against `start` keeps an empty line from looking back into the previous one. A '\r'
            // without a '\n' after it stays in the text.
            if (end > start && text[end - 1] == '\r')
            {
                --end;
            }
            lines.push_back(text.substr(start, end - start));
            start = i + 1;
        }
    }
    // The rest after the last break is added even when empty, so the result has at least one line
    // and callers may use front().
    lines.push_back(text.substr(start));
    return lines;
}

// Gives at least one cell, and keeps empty ones: "a\t\tb" has three and an empty line has one.
// Quotes have no special meaning. The cells are views, valid only as long as the text behind
// `line`.
std::vector<std::string_view> SplitCells(std::string_view line)
{
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true)
    {
        size_t at = line.find('\t', start);
        if (at == std::string_view::npos)
        {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view TrimWhite(std::string_view text)
{
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return; other Unicode spaces are not trimmed.
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t start = 0;
    while (start < text.size() && white(text[start]))
    {
        ++start;
    }
    size_t end = text.size();
    while (end > start && white(text[end - 1]))
    {
        --end;
    }
    return text.substr(start, end - start);
}

// Writes the lead byte with the top bits, then six bits per following byte. 0x20AC takes the
// three-byte branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80)
    {
        out.push_back(static_cast<char>(code));
    }
    else if (code < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    else if (code < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    auto unit = [&](size_t i)
    {
        auto b0 = static_cast<unsigned char>(bytes[i]);
        auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    };
    // Stops before a lone last byte, which is dropped, since a unit needs two.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        char32_t code = unit(i);
        // The bound on i + 3 makes sure that a whole second unit follows before it is read.
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size())
        {
            char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                // Joins a surrogate pair, ten bits from each half: D83D DE00 gives 0x10000 + (0x3D
                // << 10) + 0x200 = 0x1F600. The extra step of 2 passes over the low half.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, code);
    }
    return out;
}

} // namespace

void TSVData::Row::Init(std::shared_ptr<const std::vector<std::string>> keyArray,
                        std::vector<std::string> cells)
{
    keys = std::move(keyArray);
    values = std::move(cells);
}

const std::vector<std::string>& TSVData::Row::Keys() const
{
    return keys ? *keys : EmptyKeys();
}

const std::string& TSVData::Row::operator[](std::string_view key) const
{
    const auto& k = Keys();
    // Bounded by both lengths, because Init does not check that there is a cell for each key. A
    // key beyond the last cell counts as absent.
    for (size_t i = 0; i < k.size() && i < values.size(); ++i)
    {
        if (k[i] == key)
        {
            return values[i];
        }
    }
    Log(LogLevel::Error, "No key: " + std::string(key));
    throw TSVKeyError(std::string(key));
}

bool TSVData::Row::ContainsKey(std::string_view key) const
{
    // Looks at the keys alone and not at the cells, unlike the lookups that return a value.
    for (const auto& k : Keys())
    {
        if (k == key)
        {
            return true;
        }
    }
    return false;
}

bool TSVData::Row::TryGetValue(std::string_view key, std::string& value) const
{
    const auto& k = Keys();
    for (size_t i = 0; i < k.size() && i < values.size(); ++i)
    {
        if (k[i] == key)
        {
            value = values[i];
            return true;
        }
    }
    return false;
}

// The pairs are views into the key array and this row's cells, so they must not outlive the row or
// a change to it.
std::vector<std::pair<std::string_view, std::string_view>> TSVData::Row::Pairs() const
{
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    const auto& k = Keys();
    for (size_t i = 0; i < k.size() && i < values.size(); ++i)
    {
        pairs.emplace_back(k[i], values[i]);
    }
    return pairs;
}

std::string TSVData::Row::DebugKeysString() const
{
    return Join(Keys(), ", ");
}

std::string TSVData::Row::DebugValsString() const
{
    return Join(values, ", ");
}

std::string TSVData::Row::ToDebugString() const
{
    std::string text = "{";
    for (auto [key, value] : Pairs())
    {
        text += "\n\t";
        text += key;
        text += ": ";
        text += value;
    }
    text += "\n}";
    return text;
}

const std::vector<std::string>& TSVData::Keys() const
{
    return *keys;
}

const TSVData::Row& TSVData::operator[](size_t index) const
{
    // `index` is unsigned, so a negative number passed by a caller arrives as a huge one and is
    // caught here too.
    if (index >= rows.size())
    {
        Log(LogLevel::Error, "Trying to access over capacity: " + std::to_string(index) + " vs " +
                                 std::to_string(rows.size()));
        throw std::out_of_range("Trying to access over capacity: " + std::to_string(index) + " vs " +
                                std::to_string(rows.size()));
    }
    return rows[index];
}

// The row keeps the key array it was given, which is not compared with the table's. Growing the
// list may move the rows, so pointers from FindRow and references from operator[] must not be kept
// across this call.
void TSVData::Add(Row row)
{
    rows.push_back(std::move(row));
}

const TSVData::Row* TSVData::FindRow(const std::function<bool(const Row&)>& predicate) const
{
    for (const auto& row : rows)
    {
        if (predicate(row))
        {
            return &row;
        }
    }
    return nullptr;
}

std::string TSVData::GetDebugString() const
{
    std::string text = Join(*keys, "\t") + "\n";
    for (const auto& row : rows)
    {
        text += row.DebugValsString() + "\n";
    }
    return text;
}

std::vector<std::vector<std::string>> TSVData::GetMatrixFromTSVText(std::string_view text)
{
    auto lines = SplitLines(text);
    // The first line of the text sets the width, not the descriptor row.
    const size_t width = SplitCells(lines.front()).size();
    std::vector<std::vector<std::string>> matrix;
    matrix.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        auto cells = SplitCells(lines[i]);
        // With a width of 3, a line of 5 cells loses its last two and a line of 2 throws. An empty
        // line has one cell, so it passes only at width 1; this includes the empty last line of a
        // text that ends in a line break.
        if (cells.size() < width)
        {
            throw TSVFormatError("Line " + std::to_string(i + 1) + " has " + std::to_string(cells.size()) +
                                     " cells, fewer than the " + std::to_string(width) + " of the first line",
                                 static_cast<int>(i + 1));
        }
        matrix.emplace_back(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(width));
    }
    return matrix;
}

std::vector<std::vector<std::string>> TSVData::GetMatrixFromTSVFile(const std::filesystem::path& filePath)
{
    return GetMatrixFromTSVText(ReadTextFile(filePath));
}

TSVData TSVData::GetDataFromTSVText(std::string_view text, int descriptorRowNumber)
{
    // Only -1 stands for the default; 0 and -2 are refused below.
    int d = descriptorRowNumber == -1 ? DefaultDescriptorRowNumber : descriptorRowNumber;
    if (d <= 0)
    {
        throw TSVFormatError("Descriptor row " + std::to_string(descriptorRowNumber) + " is out of range", 0);
    }
    // The whole text is split and checked before the markers are looked at, so a short line throws
    // even when it comes after "#EOF" or starts with "#IGNORE".
    auto matrix = GetMatrixFromTSVText(text);
    const size_t n = matrix.size();
    TSVData table;
    if (static_cast<size_t>(d) > n)
    {
        Log(LogLevel::Warning, GetTag() + "No descriptor row");
        return table;
    }
    // The descriptor is the last line here. The table is returned before the keys are read, so its
    // key list is empty too.
    if (static_cast<size_t>(d) == n)
    {
        Log(LogLevel::Warning, GetTag() + "No data");
        return table;
    }

    // Row numbers count from 1: with d = 2 the keys are in matrix[1] and the data starts at
    // matrix[2].
    const auto& descriptor = matrix[static_cast<size_t>(d - 1)];
    std::vector<std::string> trimmed;
    for (const auto& cell : descriptor)
    {
        trimmed.emplace_back(TrimWhite(cell));
    }
    // Picks the columns to keep. The cells "id", "", "name", " id" keep columns 0 and 2: the empty
    // one is dropped silently, and the last equals the first once trimmed, so it is dropped with
    // an error naming positions 0 and 3. The leftmost of equal keys wins.
    std::vector<bool> dropped(trimmed.size(), false);
    std::vector<size_t> kept;
    for (size_t j = 0; j < trimmed.size(); ++j)
    {
        if (dropped[j])
        {
            continue;
        }
        if (trimmed[j].empty())
        {
            dropped[j] = true;
            continue;
        }
        for (size_t k = j + 1; k < trimmed.size(); ++k)
        {
            if (!dropped[k] && trimmed[k] == trimmed[j])
            {
                dropped[k] = true;
                Log(LogLevel::Error, GetTag() + "Duplicate descriptor: " + trimmed[j] + " at " +
                                         std::to_string(j) + " and " + std::to_string(k));
            }
        }
        // Both lists grow together, so the n-th key belongs to the n-th kept column; the rows
        // built below rely on this.
        kept.push_back(j);
        table.keys->push_back(trimmed[j]);
    }

    // One array serves all rows, read-only for them. Each row holds a share, so a copied row still
    // has its keys after the table is gone.
    std::shared_ptr<const std::vector<std::string>> sharedKeys = table.keys;
    for (size_t i = static_cast<size_t>(d); i < n; ++i)
    {
        const auto& line = matrix[i];
        // The markers are compared exactly, without trimming, and in the first column of the
        // sheet, even if that column has no key. front() is valid because each line has at least
        // one cell.
        if (line.front() == "#IGNORE")
        {
            continue;
        }
        if (line.front() == "#EOF")
        {
            break;
        }
        std::vector<std::string> values;
        values.reserve(kept.size());
        for (size_t column : kept)
        {
            // In range, since every line of the matrix was cut to the width of the descriptor. The
            // cell is taken as it stands, untrimmed.
            values.push_back(line[column]);
        }
        Row row;
        row.Init(sharedKeys, std::move(values));
        row.SetLine(static_cast<int>(i + 1));
        table.rows.push_back(std::move(row));
    }
    return table;
}

TSVData TSVData::GetDataFromTSVFile(const std::filesystem::path& filePath, int descriptorRowNumber)
{
    return GetDataFromTSVText(ReadTextFile(filePath), descriptorRowNumber);
}

std::string TSVData::ReadTextFile(const std::filesystem::path& filePath)
{
    // Binary mode keeps the bytes unchanged, which UTF-16 text needs; SplitLines deals with "\r\n"
    // itself.
    std::ifstream file(filePath, std::ios::binary);
    if (!file)
    {
        throw std::runtime_error("Cannot open " + filePath.string());
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
    {
        throw std::runtime_error("Cannot read " + filePath.string());
    }
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        return bytes.substr(3);
    }
    // The casts matter where char is signed: there the byte 0xFF would be -1 and never equal 0xFF.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
    {
        return Utf16ToUtf8(std::string_view(bytes).substr(2), false);
    }
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
        static_cast<unsigned char>(bytes[1]) == 0xFF)
    {
        return Utf16ToUtf8(std::string_view(bytes).substr(2), true);
    }
    // Without a byte-order mark the bytes are taken as UTF-8 and are not checked.
    return bytes;
}

std::string TSVData::GetTag()
{
    return "[TSVData] ";
}

// The returned handler lets a caller put the former one back afterwards.
TSVData::LogHandler TSVData::SetLogHandler(LogHandler handler)
{
    auto previous = std::move(HandlerSlot());
    HandlerSlot() = std::move(handler);
    return previous;
}

} // namespace QOV::GoogleDriveAccess
