#pragma once

#include "game/content/sheets/TSVData.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Content
{

// Where in the sheets an import problem lies: file, 1-based line (0 for the whole file) and column key.
struct ImportIssue
{
    std::string file;
    int line = 0;
    std::string key;
    std::string message;

    // "file:line: key: message" (line and key left out when unknown).
    std::string ToString() const;
};

// A failure of the import of one table; nothing is stored for that table.
class ImportError : public std::runtime_error
{
public:
    explicit ImportError(ImportIssue issue) : std::runtime_error(issue.ToString()), issue(std::move(issue)) {}
    // Where the failure lies.
    ImportIssue issue;
};

// A reading rule that fails on a cell; the row loop adds the file and line.
class CellError : public std::runtime_error
{
public:
    CellError(std::string key, const std::string& message) : std::runtime_error(message), key(std::move(key))
    {
    }
    // The column key of the cell.
    std::string key;
};

// The sheets that the tables parse, from a folder (the content folder of the authoring side) or
// given as text (tests). Collects the warnings of an import.
class SheetSource
{
public:
    // The descriptor row of every content sheet: keys on line 3, data from line 4.
    static constexpr int DescriptorRow = 3;

    // Sheets read from `folder`.
    explicit SheetSource(std::filesystem::path folder);
    // Sheets given only as texts (SetText).
    SheetSource() = default;

    // Makes `filename` read as `text` instead of the file.
    void SetText(const std::string& filename, std::string text);
    // The whole text of a sheet; throws ImportError when it is missing or unreadable.
    std::string Get(const std::string& filename) const;
    // The sheet parsed with the descriptor row 3; throws ImportError (file and line) on a malformed sheet.
    QOV::GoogleDriveAccess::TSVData Read(const std::string& filename) const;
    // Notes an import warning.
    void Warn(ImportIssue issue) const;
    // The warnings noted so far.
    const std::vector<ImportIssue>& Warnings() const { return warnings; }

private:
    std::filesystem::path folder;
    std::map<std::string, std::string> texts;
    mutable std::vector<ImportIssue> warnings;
};

// Runs `read` on each row of a sheet; a missing column or a failing cell becomes an ImportError
// naming the file, the row's line and the column key.
template <typename Read>
void ForEachRow(const std::string& file, const QOV::GoogleDriveAccess::TSVData& data, Read&& read)
{
    for (const auto& row : data)
    {
        try
        {
            read(row);
        }
        catch (const QOV::GoogleDriveAccess::TSVKeyError& error)
        {
            throw ImportError({file, row.Line(), error.key, error.what()});
        }
        catch (const CellError& error)
        {
            throw ImportError({file, row.Line(), error.key, error.what()});
        }
    }
}

// The first data row of a sheet; throws ImportError when the sheet has none.
const QOV::GoogleDriveAccess::TSVData::Row& FirstRow(const std::string& file,
                                                     const QOV::GoogleDriveAccess::TSVData& data);

} // namespace Content
