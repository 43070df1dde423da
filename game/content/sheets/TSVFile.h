#pragma once

#include "game/content/sheets/FileUpdateStatus.h"
#include "game/foundation/DateTime.h"

#include <optional>
#include <string>

namespace QOV::GoogleDriveAccess
{

// One sheet of the sheet list: where it is downloaded from and its download state.
class TSVFile
{
public:
    // The name shown by the tools.
    std::string displayName;
    // The sheet's name: its key in the list and its cache file's name.
    std::string internalName;
    // Grouping for the tools; empty or "uncategorized" means none.
    std::string category;
    // The spreadsheet document's id; empty means the list's spreadsheetId.
    std::string id;
    // The sheet's id inside the document.
    std::string gid;
    // The 1-based descriptor row for the reader.
    int descriptorRow = 2;
    // When the cached text was last written.
    std::optional<Utility::DateTime> modifiedDate;
    // The download state.
    FileUpdateStatus status = FileUpdateStatus::Ready;
    // The download's progress, 0 to 1.
    float progress = 0.0f;
    // Display flags of the tools.
    bool isCached = false;
    bool editorUnfolded = false;

    TSVFile() = default;
    // A definition of the sheet `internalName` (also its display name) in document `id`, tab `gid`.
    TSVFile(std::string internalName, std::string id, std::string gid);

    // "[TSVFile: displayName={0}, internalName={1}, id={2}, gid={3}, modifiedDate={4}]".
    std::string ToString() const;
};

} // namespace QOV::GoogleDriveAccess
