#pragma once

#include "game/foundation/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace QOV::GoogleDriveAccess
{

// The sheet service's file operations. Errors of the file system reach the caller
// (std::filesystem::filesystem_error or std::runtime_error).
class FileHelper
{
public:
    // Creates the file's folder (with its parents) and replaces the file with the text. The text goes
    // to a temporary file in the same folder first and is renamed over the old file, so that a
    // failure leaves the old file as it was. `writeTime` has no further effect.
    static void WriteAllText(const std::string& path, std::string_view text,
                             std::optional<Utility::DateTime> writeTime = std::nullopt);
    // The whole file; throws when it cannot be read.
    static std::string ReadAllText(const std::string& path);
    // Whether a file exists there.
    static bool DoesFileExist(const std::string& path);
    // Deletes every file and subfolder in the folder; answers true.
    static bool ClearDirectory(const std::string& path);
    // Copies an existing file to "<name>_backup<extension>" in the working folder, replacing an older copy.
    static void BackupFile(const std::string& path);
    // Replaces a leading data-folder path by "Assets".
    static std::string GetRelativeEditorPath(const std::string& path);
    // False: there is no authoring editor.
    static bool IsEditor() { return false; }
    // Logs that there is no editor asset path and answers "".
    static std::string GetEditorAssetPath(std::string_view asset);
    // No value: modification times are not tracked outside the authoring editor.
    static std::optional<Utility::DateTime> ReadModifiedTime(const std::string&) { return std::nullopt; }
    // Does nothing.
    static void WriteModifiedTime(const std::string&, Utility::DateTime) {}
    // Does nothing.
    static void RefreshIfEditor() {}
    // "[FileManager] ".
    static std::string GetTag() { return "[FileManager] "; }
};

} // namespace QOV::GoogleDriveAccess
