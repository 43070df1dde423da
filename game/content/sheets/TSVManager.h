#pragma once

#include "game/content/sheets/MonoSingleton.h"
#include "game/content/sheets/TSVData.h"
#include "game/content/sheets/TSVFileList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QOV::GoogleDriveAccess
{

// The sheet manager: the sheet list ("tsvcfg.json"), the cached sheet texts and their downloads
// from the spreadsheet export service. An authoring service: the game never calls it.
class TSVManager : public Internal::MonoSingleton<TSVManager>
{
public:
    // A category and its sheets.
    using Category = std::pair<std::string, std::vector<std::shared_ptr<TSVFile>>>;

    // The cache folder when set (tools, tests); empty by default.
    static inline std::string externalTSVPath;
    // The export service's address ("https://host"); its "/spreadsheets/export" serves the sheets.
    static inline std::string exportServiceUrl;

    // Whether information lines are logged; writing also refreshes the sign-in's log level.
    bool InfoLogsEnabled() const { return infoLogsEnabled; }
    // Sets the information switch and refreshes the sign-in's log level.
    void SetInfoLogsEnabled(bool enabled);
    // Sets the sign-in's log level from the information switch.
    void RefreshLogs();
    // The sheet list.
    TSVFileList& Files() { return files; }
    // The sheets by category, "uncategorized" first.
    const std::vector<Category>& FilesByCategory() const { return filesByCategory; }

    // Reads the sheet list (the cache folder's, else the packaged one, else a new one).
    void Load();
    // Writes the sheet list to the cache folder.
    void Save();
    // The text of a sheet: its cache file, else its packaged resource; none when neither exists.
    std::optional<std::string> LoadTSVText(const std::string& name);
    // The table of a sheet, read with the definition's descriptor row; none without a text.
    std::optional<TSVData> LoadTSV(const std::string& name);
    // Writes a sheet's cache file, stamps the definition and saves the list.
    void SaveTSV(const std::string& name, const std::string& text);
    // Downloads a sheet into its cache file. The answer must read as a sheet; otherwise, as on any
    // failure, the cached text stays as it was and `onFailure` receives the reason.
    void DownloadTSV(const std::string& name, std::function<void()> onSuccess,
                     std::function<void(const std::string&)> onFailure);
    // Empties the cache folder (only inside the persistent-data folder) and loads again.
    void ClearCache();
    // Adds a definition and saves the list; a defined name changes nothing.
    void AddTSVDefinition(std::shared_ptr<TSVFile> file);
    // Removes a definition and saves the list.
    void RemoveTSVDefinition(const std::string& name);
    // The packaged list's editor path ("" outside the editor), or none without a packaged list.
    std::optional<std::string> FindEditorConfigPath();
    // The tools' sheet folder, or none.
    std::optional<std::string> FindEditorTSVPath();

    // The data folder + "/QOV/GoogleDriveAccess/Resources/tsvcfg.json".
    static std::string DefaultEditorConfigPath();
    // The data folder + "/QOV/GoogleDriveAccess/Resources/TSV/".
    static std::string DefaultEditorTSVPath();
    // The persistent-data folder + "/QOV/GoogleDriveAccess/TSV/".
    static std::string DefaultExternalTSVPath();
    // externalTSVPath when set, else DefaultExternalTSVPath().
    static std::string ExternalTSVPath();
    // ExternalTSVPath() + "tsvcfg.json".
    static std::string ExternalConfigPath();
    // The cache file (external) or the tools' file of a sheet: folder + name + ".txt".
    static std::string GetTSVPath(const std::string& name, bool external);
    // "TSV/" + name: the packaged resource of a sheet.
    static std::string GetResourcesTSVPath(const std::string& name);
    // The address of a sheet's export ("?id=...&gid=...&exportFormat=tsv").
    std::string GetExportUrl(const TSVFile& file) const;

protected:
    void Init() override;

private:
    friend class Internal::MonoSingleton<TSVManager>;
    TSVManager() = default;

    void RefreshFilesByCategory();
    void RefreshFileTimes();
    void LogInfo(const std::string& message) const;

    TSVFileList files;
    std::vector<Category> filesByCategory;
    bool infoLogsEnabled = false;
};

} // namespace QOV::GoogleDriveAccess
