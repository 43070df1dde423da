/*
 * Keeps a list of spreadsheet sheets, caches their texts on disk and refills that cache from an
 * export service. Load picks the sheet list and rebuilds the category view and file states from
 * it, so it has to run before sheets are looked up by name. A download goes through an authorized
 * request, a trial parse and SaveTSV into the cache file, which LoadTSVText then prefers over the
 * packaged resource. The list, the category view and pending download callbacks share the same
 * TSVFile objects, so a status set by a callback shows through the others.
 */
#include "game/content/sheets/TSVManager.h"

#include "engine/io/DataFolders.h"
#include "engine/io/Resources.h"
#include "game/content/sheets/AuthManager.h"
#include "game/content/sheets/AuthorizedRequest.h"
#include "game/content/sheets/FileHelper.h"
#include "game/content/sheets/Requester.h"
#include "game/foundation/PlatformLog.h"

#include <algorithm>
#include <cctype>

namespace QOV::GoogleDriveAccess
{

using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

namespace
{
constexpr const char* kPackagedConfig = "tsvcfg.json";

// Percent-encodes each byte on its own, so a multi-byte UTF-8 character becomes several "%XX"
// groups. A '&' (0x26) becomes "%26" and cannot start a new query parameter in the export address.
std::string Escape(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned: a negative char is not a valid argument for isalnum, and
    // its shift below would index before the start of hex.
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
        {
            out += static_cast<char>(c);
        }
        else
        {
            out += '%';
            // High four bits first, then the low four: 0x2F gives "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Why a downloaded text is not a sheet that the reader takes with this descriptor row, or nothing.
std::optional<std::string> CheckSheetText(const std::string& text, int descriptorRow)
{
    // Leading blanks are skipped so that a page starting with empty lines is still recognised. A
    // text of blanks alone gives npos and goes on to the row check.
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && text[start] == '<')
    {
        return std::string("the answer is a web page, not a sheet");
    }
    try
    {
        // A trial parse: only the line count and a possible TSVFormatError matter here, the matrix
        // itself is dropped.
        auto lines = TSVData::GetMatrixFromTSVText(text);
        // -1 in a definition stands for the default row. Rows count from 1, so descriptor row 3
        // needs at least 3 lines.
        int row = descriptorRow == -1 ? TSVData::DefaultDescriptorRowNumber : descriptorRow;
        if (row < 1 || static_cast<size_t>(row) > lines.size())
        {
            return "the sheet has no descriptor row " + std::to_string(row);
        }
    }
    catch (const TSVFormatError& error)
    {
        return "the answer is not a sheet: line " + std::to_string(error.line) +
               " has fewer cells than the first";
    }
    return std::nullopt;
}
} // namespace

// The list is loaded first, and the log level is set before the requester is obtained.
void TSVManager::Init()
{
    Load();
    Internal::AuthManager::Instance();
    RefreshLogs();
    Internal::Requester::Instance();
}

void TSVManager::SetInfoLogsEnabled(bool enabled)
{
    infoLogsEnabled = enabled;
    RefreshLogs();
}

void TSVManager::RefreshLogs()
{
    // Without a sign-in instance nothing is set here; infoLogsEnabled keeps the choice, and a
    // later call applies it.
    if (auto* auth = Internal::AuthManager::Instance())
    {
        auth->logLevel = infoLogsEnabled ? Internal::AuthManager::LogLevel::All
                                         : Internal::AuthManager::LogLevel::ErrorsOnly;
    }
}

void TSVManager::LogInfo(const std::string& message) const
{
    if (infoLogsEnabled)
    {
        PlatformLog::Write(LogType::Log, GetTag() + message);
    }
}

std::string TSVManager::DefaultEditorConfigPath()
{
    return Engine::DataFolders::ApplicationData().string() + "/QOV/GoogleDriveAccess/Resources/tsvcfg.json";
}

std::string TSVManager::DefaultEditorTSVPath()
{
    return Engine::DataFolders::ApplicationData().string() + "/QOV/GoogleDriveAccess/Resources/TSV/";
}

std::string TSVManager::DefaultExternalTSVPath()
{
    return Engine::DataFolders::PersistentData().string() + "/QOV/GoogleDriveAccess/TSV/";
}

// File names are appended to this folder without a separator, so a custom folder must end with
// "/": "/tmp/cache/" gives "/tmp/cache/tsvcfg.json".
std::string TSVManager::ExternalTSVPath()
{
    return externalTSVPath.empty() ? DefaultExternalTSVPath() : externalTSVPath;
}

std::string TSVManager::ExternalConfigPath()
{
    return ExternalTSVPath() + "tsvcfg.json";
}

std::string TSVManager::GetTSVPath(const std::string& name, bool external)
{
    return (external ? ExternalTSVPath() : DefaultEditorTSVPath()) + name + ".txt";
}

// Derived from the tools' path so that both share one folder layout:
// ".../Resources/TSV/Blocks.txt" becomes "TSV/Blocks".
std::string TSVManager::GetResourcesTSVPath(const std::string& name)
{
    std::string path = GetTSVPath(name, false);
    // The last "Resources/" is the one to cut at, as the data folder's own path may contain
    // another.
    size_t cut = path.rfind("Resources/");
    if (cut != std::string::npos)
    {
        path = path.substr(cut + std::string_view("Resources/").size());
    }
    // Only one ending is dropped, the one GetTSVPath added; LoadTSVText puts it back when it reads
    // the resource.
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0)
    {
        path.resize(path.size() - 4);
    }
    return path;
}

std::string TSVManager::GetExportUrl(const TSVFile& file) const
{
    // A definition's own document id wins; the list's spreadsheetId serves the sheets that have
    // none.
    const std::string& document = file.id.empty() ? files.spreadsheetId : file.id;
    return exportServiceUrl + "/spreadsheets/export?id=" + Escape(document) + "&gid=" + Escape(file.gid) +
           "&exportFormat=tsv";
}

void TSVManager::Load()
{
    std::optional<std::string> text;
    // The cache folder's list comes first because Save writes there; otherwise saved changes would
    // be lost on the next load.
    if (FileHelper::DoesFileExist(ExternalConfigPath()))
    {
        text = FileHelper::ReadAllText(ExternalConfigPath());
    }
    else
    {
        text = Engine::Resources::ReadText(kPackagedConfig);
        if (!text)
        {
            // No sheet list anywhere: a new one to fill in is written where the next run looks.
            files = TSVFileList::CreateNew();
            Save();
            FindEditorConfigPath();
            // Whether the file now exists tells whether the write worked. If not, the category
            // view and file states are left as they were.
            if (!FileHelper::DoesFileExist(ExternalConfigPath()))
            {
                PlatformLog::Write(LogType::Error,
                                   GetTag() + "No sheet list found, and a new one could not be written to " +
                                       ExternalConfigPath());
                return;
            }
            PlatformLog::Write(LogType::Warning, GetTag() + "No sheet list found; a new one was written to " +
                                                     ExternalConfigPath());
            // Reading the new file back sends it through the same FromJson step as a list found
            // elsewhere.
            text = FileHelper::ReadAllText(ExternalConfigPath());
        }
    }
    // The whole list is replaced, so everything derived from it is rebuilt right after.
    files = TSVFileList::FromJson(*text);
    RefreshFilesByCategory();
    RefreshFileTimes();
}

// The target is the cache folder even when the list came from the package; from then on Load takes
// the saved copy.
void TSVManager::Save()
{
    FileHelper::WriteAllText(ExternalConfigPath(), files.ToJson());
}

// Categories follow in order of first appearance: sheets in B, none, A, B give "uncategorized", B,
// A. The first entry exists even when it holds no sheets.
void TSVManager::RefreshFilesByCategory()
{
    std::vector<Category> categories;
    categories.emplace_back("uncategorized", std::vector<std::shared_ptr<TSVFile>>{});
    for (const auto& entry : files)
    {
        const std::shared_ptr<TSVFile>& file = entry.second;
        if (file->category.empty() || file->category == "uncategorized")
        {
            categories.front().second.push_back(file);
            continue;
        }
        // The search skips the first entry, whose sheets were already handled above.
        auto it = std::find_if(categories.begin() + 1, categories.end(),
                               [&](const Category& category) { return category.first == file->category; });
        if (it == categories.end())
        {
            categories.emplace_back(file->category, std::vector<std::shared_ptr<TSVFile>>{});
            // emplace_back may move the storage and invalidate iterators, so the position is taken
            // anew.
            it = categories.end() - 1;
        }
        it->second.push_back(file);
    }
    filesByCategory = std::move(categories);
}

void TSVManager::RefreshFileTimes()
{
    for (const auto& [name, file] : files)
    {
        // This looks in the tools' folder, not the cache, so Missing says nothing about a cached
        // copy.
        if (FileHelper::DoesFileExist(GetTSVPath(name, false)))
        {
            file->modifiedDate.reset();
        }
        else
        {
            file->status = FileUpdateStatus::Missing;
        }
    }
}

std::optional<std::string> TSVManager::LoadTSVText(const std::string& name)
{
    std::shared_ptr<TSVFile> file;
    if (!files.TryGetValue(name, file))
    {
        PlatformLog::Write(LogType::Warning, GetTag() + "File is not defined: " + name);
        return std::nullopt;
    }
    std::string cache = GetTSVPath(name, true);
    if (FileHelper::DoesFileExist(cache))
    {
        LogInfo("Loading tsv: " + name + " via External");
        return FileHelper::ReadAllText(cache);
    }
    LogInfo("Loading tsv: " + name + " via Resources");
    auto text = Engine::Resources::ReadText(GetResourcesTSVPath(name) + ".txt");
    if (!text)
    {
        PlatformLog::Write(LogType::Warning,
                           GetTag() + "Attempting to load inexistent file from resources: " + name);
    }
    return text;
}

std::optional<TSVData> TSVManager::LoadTSV(const std::string& name)
{
    auto text = LoadTSVText(name);
    if (!text)
    {
        return std::nullopt;
    }
    std::shared_ptr<TSVFile> file;
    // An undefined name has already returned above, since LoadTSVText gives no text for it.
    files.TryGetValue(name, file);
    return TSVData::GetDataFromTSVText(*text,
                                       file ? file->descriptorRow : TSVData::DefaultDescriptorRowNumber);
}

// The text is written even for a name without a definition; only the time stamp needs one.
void TSVManager::SaveTSV(const std::string& name, const std::string& text)
{
    FileHelper::WriteAllText(GetTSVPath(name, true), text);
    std::shared_ptr<TSVFile> file;
    if (files.TryGetValue(name, file))
    {
        // Stamped before Save, so that the list is written from the updated definition.
        file->modifiedDate = Utility::DateTime::Now();
    }
    Save();
}

void TSVManager::DownloadTSV(const std::string& name, std::function<void()> onSuccess,
                             std::function<void(const std::string&)> onFailure)
{
    std::shared_ptr<TSVFile> file;
    if (!files.TryGetValue(name, file))
    {
        PlatformLog::Write(LogType::Warning, GetTag() + "No file defined by name: " + name);
        return;
    }
    file->status = FileUpdateStatus::Working;
    // The shared pointer is captured by value, so the definition stays alive if it is removed from
    // the list while the download runs.
    auto fail = [file, name, onFailure](const std::string& reason)
    {
        file->status = FileUpdateStatus::Error;
        PlatformLog::Write(LogType::Warning, GetTag() + "Downloading " + name + " failed: " + reason);
        if (onFailure)
        {
            onFailure(reason);
        }
    };
    // Checked before a request is made, and reported through fail so that the status does not stay
    // at Working.
    if (exportServiceUrl.empty())
    {
        fail("No export service address set");
        return;
    }
    Internal::Requester::Instance()->StartRequest<Internal::AuthorizedRequest>(
        GetExportUrl(*file),
        [this, file, name, onSuccess, fail](const std::string& text)
        {
            // Must come before SaveTSV: a sign-in page or a cut-off sheet would otherwise replace
            // a good cached text.
            if (auto problem = CheckSheetText(text, file->descriptorRow))
            {
                fail(*problem);
                return;
            }
            // An exception while saving becomes an ordinary download failure instead of leaving
            // the callback.
            try
            {
                SaveTSV(name, text);
            }
            catch (const std::exception& error)
            {
                fail(error.what());
                return;
            }
            // Set only once the text is stored, and before onSuccess, so that the callback sees
            // the final status.
            file->status = FileUpdateStatus::Ready;
            LogInfo("Downloaded " + name + " successfully!");
            if (onSuccess)
            {
                onSuccess();
            }
        },
        fail, [file](float progress) { file->progress = progress; });
}

void TSVManager::ClearCache()
{
    // Only a folder inside the persistent-data folder is emptied: compared as canonical paths, so
    // that ".." or a link cannot lead out of it.
    std::error_code error;
    const auto persistent = std::filesystem::weakly_canonical(Engine::DataFolders::PersistentData(), error);
    const auto cache =
        error ? std::filesystem::path()
              : std::filesystem::weakly_canonical(std::filesystem::path(ExternalTSVPath()), error);
    // With "/data/app" as the persistent folder, "/data/app/QOV/TSV" gives "QOV/TSV" and passes,
    // while "/data/other" gives "../other" and is refused.
    const auto inside = cache.lexically_relative(persistent);
    // "." is the persistent folder itself, which would take all other saved data with it; an empty
    // result means that no relative path exists.
    if (error || persistent.empty() || Engine::DataFolders::PersistentData().empty() || inside.empty() ||
        inside == "." || *inside.begin() == "..")
    {
        PlatformLog::Write(LogType::Error,
                           GetTag() + "External tsv path doesnt contain persistent data path!");
        return;
    }
    if (FileHelper::DoesFileExist(cache) || std::filesystem::is_directory(cache))
    {
        FileHelper::ClearDirectory(cache);
    }
    // The saved sheet list lies in the emptied folder too, so loading falls back to the packaged
    // list or a new one.
    Load();
}

void TSVManager::AddTSVDefinition(std::shared_ptr<TSVFile> file)
{
    std::shared_ptr<TSVFile> existing;
    if (file && files.TryGetValue(file->internalName, existing))
    {
        PlatformLog::Write(LogType::Log, GetTag() + "File " + file->internalName + " is already defined");
        return;
    }
    // The pointer is moved away here, so the name has to be read before this line.
    files.Add(std::move(file));
    Save();
    RefreshFilesByCategory();
}

void TSVManager::RemoveTSVDefinition(const std::string& name)
{
    std::shared_ptr<TSVFile> file;
    if (!files.TryGetValue(name, file))
    {
        PlatformLog::Write(LogType::Warning, GetTag() + "Cant remove file " + name + ": it doesnt exist");
        return;
    }
    // Only the definition goes; the sheet's cache file is not touched.
    files.Remove(file);
    Save();
    // The category view holds its own shared pointers and would go on listing the removed sheet.
    RefreshFilesByCategory();
}

std::optional<std::string> TSVManager::FindEditorConfigPath()
{
    if (!Engine::Resources::Exists(kPackagedConfig))
    {
        return std::nullopt;
    }
    return FileHelper::GetEditorAssetPath(kPackagedConfig);
}

std::optional<std::string> TSVManager::FindEditorTSVPath()
{
    // The override is returned as it stands, without adding "TSV/".
    if (!files.editorTSVStorageOverride.empty())
    {
        return files.editorTSVStorageOverride;
    }
    auto config = FindEditorConfigPath();
    if (!config)
    {
        return std::nullopt;
    }
    std::string path = *config;
    // Swaps the file name for the folder beside it: "A/Resources/tsvcfg.json" gives
    // "A/Resources/TSV/".
    if (size_t at = path.rfind("tsvcfg.json"); at != std::string::npos)
    {
        path.erase(at, std::string_view("tsvcfg.json").size());
    }
    return path + "TSV/";
}

} // namespace QOV::GoogleDriveAccess
