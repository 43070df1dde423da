/*
 * Downloads queued sheets one at a time through TSVManager. QueueFile or Update calls
 * StartDownload, whose callbacks lead to OnSuccess or OnFailure, and these decide whether the
 * queue goes on. A sheet stays in the queue while it downloads and is removed only when its result
 * arrives or it is cancelled. `isDownloadingQueue` lets Update start sheets, `isDownloadingFile`
 * blocks a second start, and `nextFileDelay` spaces the starts.
 */
#include "game/content/sheets/AutoDownloader.h"

#include "game/content/sheets/TSVManager.h"
#include "game/foundation/PlatformLog.h"

#include <algorithm>
#include <sstream>

namespace QOV::GoogleDriveAccess
{

using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

namespace
{
constexpr float kNextFileDelay = 1.0f;
constexpr float kRateLimitDelay = 10.0f;
constexpr const char* kRateLimitMarkers[] = {"429 unknown", "429"};

// A plain substring search, so the marker may stand anywhere in the reason: "HTTP 429" matches.
bool IsRateLimited(const std::string& reason)
{
    return std::any_of(std::begin(kRateLimitMarkers), std::end(kRateLimitMarkers),
                       [&](const char* marker) { return reason.find(marker) != std::string::npos; });
}
} // namespace

void AutoDownloader::QueueFile(const std::string& name)
{
    std::shared_ptr<TSVFile> file;
    TSVManager* manager = TSVManager::Instance();
    if (!manager || !manager->Files().TryGetValue(name, file))
    {
        PlatformLog::Write(LogType::Error, GetTag() + "File " + name + " is unknown, ignoring");
        return;
    }
    QueueFile(file);
}

void AutoDownloader::QueueFile(const std::shared_ptr<TSVFile>& file)
{
    if (!file)
    {
        return;
    }
    // Sheets are compared by pointer. Holding each object at most once lets a single erase in
    // CancelFile take it out completely.
    if (std::find(downloadQueue.begin(), downloadQueue.end(), file) != downloadQueue.end())
    {
        PlatformLog::Write(LogType::Error,
                           GetTag() + "File " + file->internalName + " is already queued, ignoring");
        return;
    }
    downloadQueue.push_back(file);
    // Starts the given sheet, not the queue's front, and StartDownload also sets the queue
    // running. Otherwise the sheet only waits until Update, while `isDownloadingQueue` is set,
    // reaches it.
    if (!isDownloadingFile && !IsDelayActive())
    {
        StartDownload(file);
    }
}

void AutoDownloader::QueueAll()
{
    TSVManager* manager = TSVManager::Instance();
    if (!manager)
    {
        return;
    }
    // The list is copied first because QueueFile can start a download, and the manager's list
    // should not be under iteration while that happens.
    std::vector<std::shared_ptr<TSVFile>> all;
    for (const auto& [name, file] : manager->Files())
    {
        all.push_back(file);
    }
    for (const auto& file : all)
    {
        QueueFile(file);
    }
}

void AutoDownloader::CancelFile(const std::string& name)
{
    std::shared_ptr<TSVFile> file;
    TSVManager* manager = TSVManager::Instance();
    if (!manager || !manager->Files().TryGetValue(name, file))
    {
        PlatformLog::Write(LogType::Error, GetTag() + "File " + name + " is unknown, ignoring");
        return;
    }
    CancelFile(file);
}

void AutoDownloader::CancelFile(const std::shared_ptr<TSVFile>& file)
{
    // Null is never found, because QueueFile refuses it, so it ends in the log line with an empty
    // name.
    auto it = std::find(downloadQueue.begin(), downloadQueue.end(), file);
    if (it == downloadQueue.end())
    {
        PlatformLog::Write(LogType::Error, GetTag() + "File " + (file ? file->internalName : std::string()) +
                                               " is not queued, ignoring");
        return;
    }
    downloadQueue.erase(it);
}

void AutoDownloader::StopDownloadingAll()
{
    // Iterates over a copy, since CancelFile erases from `downloadQueue` and would invalidate the
    // loop's iterators.
    auto queued = downloadQueue;
    for (const auto& file : queued)
    {
        CancelFile(file);
    }
}

void AutoDownloader::ForceSkipDelay()
{
    if (nextFileDelay > 0.0f)
    {
        // Zero still counts as an active delay. The next Update takes it below zero, and the one
        // after that can start a sheet.
        nextFileDelay = 0.0f;
    }
}

void AutoDownloader::Update(float deltaTime)
{
    // The start is tested before the countdown. With a delay of 1.0 and steps of 0.5, three calls
    // lower it to 0.5, 0 and -0.5, and the fourth starts the next sheet.
    if (isDownloadingQueue && !IsDelayActive() && !isDownloadingFile)
    {
        if (!downloadQueue.empty())
        {
            StartDownload(downloadQueue.front());
        }
        else
        {
            // Reached when the queue runs with nothing in it, for example after Resume on an empty
            // queue. After the last successful sheet OnSuccess clears the flag itself.
            PlatformLog::Write(LogType::Log, GetTag() + "No more files to download, ending queue");
            isDownloadingQueue = false;
        }
    }
    if (IsDelayActive())
    {
        nextFileDelay -= deltaTime;
    }
}

void AutoDownloader::StartDownload(const std::shared_ptr<TSVFile>& file)
{
    TSVManager* manager = TSVManager::Instance();
    // Leaves before the flags change, so a running queue tries again at the next Update.
    if (!manager)
    {
        return;
    }
    isDownloadingQueue = true;
    isDownloadingFile = true;
    currentFile = file;
    // The name is copied because `file` may refer to the queue's own front element, which a
    // callback can erase. Do not use `file` once the download has been requested.
    std::string name = file->internalName;
    std::shared_ptr<TSVFile> defined;
    if (!manager->Files().TryGetValue(name, defined))
    {
        // The sheet manager answers nothing for a sheet it does not define: without this the queue
        // would wait for that download for ever.
        OnFailure(name, "File is not defined");
        return;
    }
    std::weak_ptr<AutoDownloader*> owner = self;
    manager->DownloadTSV(
        name,
        [owner, name]
        {
            if (auto alive = owner.lock())
            {
                (*alive)->OnSuccess(name);
            }
        },
        [owner, name](const std::string& reason)
        {
            if (auto alive = owner.lock())
            {
                (*alive)->OnFailure(name, reason);
            }
        });
}

// Clears the busy flag first, so that the early return cannot leave the queue blocked.
void AutoDownloader::OnSuccess(const std::string& name)
{
    isDownloadingFile = false;
    int position = GetQueuePosition(name);
    // A sheet cancelled during its download ends here: it gets no finished entry, sets no delay
    // and stops the queue.
    if (position < 0)
    {
        PlatformLog::Write(LogType::Warning, GetTag() + "Downloaded file " + name +
                                                 " not found in download queue! Terminating");
        isDownloadingQueue = false;
        return;
    }
    nextFileDelay = kNextFileDelay;
    downloadQueue.erase(downloadQueue.begin() + position);
    finishedFiles.push_back({name, "Success"});
    if (downloadQueue.empty())
    {
        isDownloadingQueue = false;
    }
}

void AutoDownloader::OnFailure(const std::string& name, const std::string& reason)
{
    isDownloadingFile = false;
    // A rate-limited sheet keeps its place and gets no finished entry. The queue stays running, so
    // Update starts again from the front once the delay has passed.
    if (IsRateLimited(reason))
    {
        nextFileDelay = kRateLimitDelay;
        PlatformLog::Write(LogType::Log, GetTag() + "Downloading too fast, retrying in 10s");
        return;
    }
    // Other failures stop the queue and drop the sheet, so it is not retried. The entry is
    // recorded even if the sheet was cancelled meanwhile.
    isDownloadingQueue = false;
    int position = GetQueuePosition(name);
    if (position >= 0)
    {
        downloadQueue.erase(downloadQueue.begin() + position);
    }
    finishedFiles.push_back({name, "Error - " + reason});
}

// Searches by name because the download callbacks carry only the name, not the sheet.
int AutoDownloader::GetQueuePosition(const std::string& name) const
{
    for (size_t i = 0; i < downloadQueue.size(); ++i)
    {
        if (downloadQueue[i]->internalName == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string AutoDownloader::GetDebugInfo() const
{
    auto list = [](const auto& items, auto print)
    {
        if (items.empty())
        {
            return std::string("[]");
        }
        std::string out = "[";
        for (size_t i = 0; i < items.size(); ++i)
        {
            // The printers already end each item with a comma and a line break, so sheets a and b
            // appear as "[a,\n, b,\n]".
            out += (i ? ", " : "") + print(items[i]);
        }
        return out + "]";
    };
    std::ostringstream out;
    out << "Current file: " << (currentFile ? currentFile->ToString() : std::string())
        << "\nTime until next dl: " << nextFileDelay
        << "\nIs queue downloading: " << (isDownloadingQueue ? "True" : "False")
        << "\nIs file downloading: " << (isDownloadingFile ? "True" : "False") << "\nQueue: "
        << list(downloadQueue,
                [](const std::shared_ptr<TSVFile>& file) { return file->internalName + ",\n"; })
        << "\n\nFinished files: "
        << list(finishedFiles, [](const FinishedFile& file)
                { return "[FinishedFile: name=" + file.name + ", result=" + file.result + "]" + ",\n"; });
    return out.str();
}

} // namespace QOV::GoogleDriveAccess
