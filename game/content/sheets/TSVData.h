#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QOV::GoogleDriveAccess
{

// A line of a sheet with fewer cells than its first line, or a descriptor row number of 0 or below -1.
class TSVFormatError : public std::out_of_range
{
public:
    TSVFormatError(const std::string& message, int line) : std::out_of_range(message), line(line) {}
    // The 1-based line of the text at fault (0 when no line is at fault).
    int line;
};

// A row was asked for a column key that its table does not have.
class TSVKeyError : public std::out_of_range
{
public:
    explicit TSVKeyError(const std::string& key) : std::out_of_range("No key: " + key), key(key) {}
    // The key that was asked for.
    std::string key;
};

// A sheet of tab-separated text read into rows addressed by column key. Lines end in "\r\n" or
// "\n"; the descriptor row holds the keys; "#IGNORE" skips a line and "#EOF" ends the table.
class TSVData
{
public:
    // Severity of the reader's own log messages.
    enum class LogLevel
    {
        Warning,
        Error
    };
    // Receives the reader's log messages (the platform log by default: standard error).
    using LogHandler = std::function<void(LogLevel, const std::string&)>;

    // One data line of a table.
    class Row
    {
    public:
        // Sets the table's key array and this row's cells, one per key.
        void Init(std::shared_ptr<const std::vector<std::string>> keys, std::vector<std::string> values);
        // The cell of the column `key`; logs "No key: " + key and throws TSVKeyError when absent.
        const std::string& operator[](std::string_view key) const;
        // Whether the table has the column `key`.
        bool ContainsKey(std::string_view key) const;
        // The cell of `key` into `value`; false (and `value` unchanged) when the column is absent.
        bool TryGetValue(std::string_view key, std::string& value) const;
        // The number of cells.
        size_t Count() const { return values.size(); }
        // The keys, one per cell, in column order.
        const std::vector<std::string>& Keys() const;
        // The cells, in column order.
        const std::vector<std::string>& Values() const { return values; }
        // The (key, cell) pairs in key order.
        std::vector<std::pair<std::string_view, std::string_view>> Pairs() const;
        // The keys joined by ", ".
        std::string DebugKeysString() const;
        // The cells joined by ", ".
        std::string DebugValsString() const;
        // "{", then "\n\t" + key + ": " + cell per key, then "\n}".
        std::string ToDebugString() const;
        // The 1-based line of the text that this row was read from (0 when built by hand).
        int Line() const { return line; }
        // Sets the line number reported for this row.
        void SetLine(int value) { line = value; }

    private:
        std::shared_ptr<const std::vector<std::string>> keys;
        std::vector<std::string> values;
        int line = 0;
    };

    // The descriptor row used when a caller passes -1.
    static constexpr int DefaultDescriptorRowNumber = 2;

    // The retained column keys, in column order.
    const std::vector<std::string>& Keys() const;
    // The number of rows.
    size_t Count() const { return rows.size(); }
    // The row at `index`; logs and throws std::out_of_range past the end.
    const Row& operator[](size_t index) const;
    // Appends a row.
    void Add(Row row);
    // The first row for which the predicate holds, or null.
    const Row* FindRow(const std::function<bool(const Row&)>& predicate) const;
    // Rows in order.
    std::vector<Row>::const_iterator begin() const { return rows.begin(); }
    std::vector<Row>::const_iterator end() const { return rows.end(); }
    // The keys joined by a tab, then each row's cells joined by ", ", each line ending in "\n".
    std::string GetDebugString() const;

    // The text as lines of cells, each cut to the width of the first line; throws TSVFormatError
    // for a line with fewer cells than that.
    static std::vector<std::vector<std::string>> GetMatrixFromTSVText(std::string_view text);
    // The same for the whole content of a text file (UTF-8, or UTF-16 with a byte-order mark).
    static std::vector<std::vector<std::string>> GetMatrixFromTSVFile(const std::filesystem::path& filePath);
    // The table of a text with its keys on line `descriptorRowNumber` (1-based; -1 for the default).
    static TSVData GetDataFromTSVText(std::string_view text, int descriptorRowNumber);
    // The same for the whole content of a text file.
    static TSVData GetDataFromTSVFile(const std::filesystem::path& filePath, int descriptorRowNumber);
    // The whole content of a text file as UTF-8 (a byte-order mark is honoured and dropped);
    // throws std::runtime_error when the file cannot be read.
    static std::string ReadTextFile(const std::filesystem::path& filePath);
    // "[TSVData] ", the tag of the reader's own messages.
    static std::string GetTag();
    // Replaces the receiver of log messages; returns the previous one.
    static LogHandler SetLogHandler(LogHandler handler);

private:
    std::shared_ptr<std::vector<std::string>> keys = std::make_shared<std::vector<std::string>>();
    std::vector<Row> rows;
};

} // namespace QOV::GoogleDriveAccess
