#pragma once

#include "game/content/sheets/TSVFile.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QOV::GoogleDriveAccess
{

// The configuration file "tsvcfg.json" does not read: not JSON, or a member of the wrong shape.
class TSVConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The sheet list: the default document and the sheets by name, in the order they were added or
// read.
class TSVFileList
{
public:
    // A sheet's name and definition.
    using Entry = std::pair<std::string, std::shared_ptr<TSVFile>>;

    // A folder that replaces the tools' sheet folder when set.
    std::string editorTSVStorageOverride;
    // Kept in the file; nothing reads it.
    std::string externalTSVStorageOverride;
    // The default document id.
    std::string spreadsheetId;

    // The document id of the "testfile" entry of a new list (a setting of the tools; none is built in).
    static inline std::string builtInDocumentId;

    // A new list: one entry "testfile" (gid "0") in the built-in document.
    static TSVFileList CreateNew();

    // The definition of `name`; logs "No file by name: " + name and answers null when absent.
    std::shared_ptr<TSVFile> operator[](std::string_view name) const;
    // Adds a definition under its internal name; throws std::invalid_argument when the name is taken
    // or is no valid sheet name.
    void Add(std::shared_ptr<TSVFile> file);
    // Removes the definition; false when it is not in the list.
    bool Remove(const std::shared_ptr<TSVFile>& file);
    // The definition of `name` into `file`; false when absent.
    bool TryGetValue(std::string_view name, std::shared_ptr<TSVFile>& file) const;
    // The number of definitions.
    size_t Count() const { return tsvs.size(); }
    // (name, definition) pairs in order.
    std::vector<Entry>::const_iterator begin() const { return tsvs.begin(); }
    std::vector<Entry>::const_iterator end() const { return tsvs.end(); }

    // The pretty-printed JSON of "tsvcfg.json".
    std::string ToJson() const;
    // Reads "tsvcfg.json" and sets each definition's internal name to its key; throws TSVConfigError.
    static TSVFileList FromJson(std::string_view json);
    // Sets each definition's internal name to its key.
    void RefreshKeys();
    // Whether a name can name a sheet: a plain file name (no folder separator, not "." or "..", no
    // control character), since it becomes the cache file's name.
    static bool IsValidSheetName(std::string_view name);
    // "[TSVFileList] ".
    static std::string GetTag() { return "[TSVFileList] "; }

private:
    std::vector<Entry> tsvs;
};

} // namespace QOV::GoogleDriveAccess
