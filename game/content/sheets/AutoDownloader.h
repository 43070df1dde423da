#pragma once

#include "game/content/sheets/TSVFile.h"

#include <memory>
#include <string>
#include <vector>

namespace QOV::GoogleDriveAccess
{

// The download queue: downloads the queued sheets one at a time through the sheet manager, waits a
// second between two sheets and ten seconds after a rate-limit answer ("429"), and stops at any
// other failure until Resume(). Driven by its owner's Update once per frame.
class AutoDownloader
{
public:
    // One sheet that left the queue and how it ended ("Success" or "Error - " + reason).
    struct FinishedFile
    {
        // The sheet's name and its result.
        std::string name;
        std::string result;
    };

    // Queues the sheet of that name; unknown names are logged and ignored.
    void QueueFile(const std::string& name);
    // Queues a sheet; starts it at once when nothing downloads and no delay is active.
    void QueueFile(const std::shared_ptr<TSVFile>& file);
    // Queues every sheet of the list, in order.
    void QueueAll();
    // Takes the sheet of that name out of the queue (a running download goes on).
    void CancelFile(const std::string& name);
    // Takes a sheet out of the queue (a running download goes on).
    void CancelFile(const std::shared_ptr<TSVFile>& file);
    // Takes every sheet out of the queue.
    void StopDownloadingAll();
    // Lets the queue run again.
    void Resume() { isDownloadingQueue = true; }
    // Ends a running delay.
    void ForceSkipDelay();
    // Starts the next download when it is due, then counts the delay down by `deltaTime` seconds.
    void Update(float deltaTime);

    // The number of queued sheets.
    size_t QueuedFileCount() const { return downloadQueue.size(); }
    // The delay's remaining seconds (active while 0 or more).
    float DownloadCooldownTime() const { return nextFileDelay; }
    // Whether the queue runs.
    bool IsActive() const { return isDownloadingQueue; }
    // Whether a sheet is downloading now.
    bool IsDownloadingFile() const { return isDownloadingFile; }
    // Whether sheets are queued.
    bool HasFilesToDownload() const { return !downloadQueue.empty(); }
    // Whether the sheet of that name is queued.
    bool ContainsFile(const std::string& name) const { return GetQueuePosition(name) >= 0; }
    // The sheet's place in the queue, or -1.
    int GetQueuePosition(const std::string& name) const;
    // Whether a delay runs.
    bool IsDelayActive() const { return nextFileDelay >= 0.0f; }
    // The sheets that have left the queue, in order.
    const std::vector<FinishedFile>& FinishedFiles() const { return finishedFiles; }
    // The sheet downloading now or last.
    const std::shared_ptr<TSVFile>& CurrentFile() const { return currentFile; }
    // The state as text, for the tools.
    std::string GetDebugInfo() const;
    // "[AutoDownloader] ".
    static std::string GetTag() { return "[AutoDownloader] "; }

private:
    void StartDownload(const std::shared_ptr<TSVFile>& file);
    void OnSuccess(const std::string& name);
    void OnFailure(const std::string& name, const std::string& reason);

    std::vector<std::shared_ptr<TSVFile>> downloadQueue;
    std::vector<FinishedFile> finishedFiles;
    std::shared_ptr<TSVFile> currentFile;
    bool isDownloadingQueue = false;
    bool isDownloadingFile = false;
    float nextFileDelay = 0.0f;
    // Cleared when the downloader goes, so that a download ending later finds no downloader.
    std::shared_ptr<AutoDownloader*> self = std::make_shared<AutoDownloader*>(this);
};

} // namespace QOV::GoogleDriveAccess
