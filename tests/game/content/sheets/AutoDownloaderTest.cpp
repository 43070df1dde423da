/*
 * Drives the download queue frame by frame against the fixture's server and checks order, pauses,
 * retries and failures. Tests queue sheets and call Resume, and Drive then steps the loop and the
 * downloader together while it notes the frame in which each download starts and ends. Frame time
 * is simulated, so gaps between sheets are compared as whole frame counts, 20 to the second.
 * Finished files are read back as short result lines.
 */
#include "game/content/sheets/AutoDownloader.h"

#include "SheetServiceFixture.h"

using QOV::GoogleDriveAccess::AutoDownloader;
using QOV::GoogleDriveAccess::TSVManager;

namespace
{
const std::string kSheet = "A\tB\nid\tname\n1\tx";

class AutoDownloaderTest : public SheetTest::SheetServiceFixture
{
protected:
    AutoDownloaderTest()
    {
        std::ofstream(root / "cache/tsvcfg.json") << R"({"spreadsheetId": "doc", "tsvs": {
            "First": {"gid": "1"}, "Second": {"gid": "2"}, "Third": {"gid": "3"}}})";
        StoreValidToken();
        for (const char* gid : {"1", "2", "3"})
        {
            AnswerSheet(gid, 200, kSheet);
        }
        // Asked for last, when the list of three sheets is already on disk.
        TSVManager::Instance();
    }

    // Times in frames of 0.05 s, counted exactly.
    struct Span
    {
        std::string name;
        int start = 0;
        // -1 marks a download that is still running.
        int end = -1;
    };

    // Runs frames, updating the downloader after each, until the queue is idle or `seconds` of
    // frame time have passed; records when each download started and ended.
    void Drive(double seconds, const std::function<void()>& eachFrame = {})
    {
        const double dt = 0.05;
        for (double t = 0; t < seconds; t += dt)
        {
            loop->Step(dt);
            ++now;
            // Read after the step and before Update, so a download that Update starts shows as a
            // change from false to true.
            bool wasDownloading = downloader.IsDownloadingFile();
            downloader.Update(static_cast<float>(dt));
            if (!wasDownloading && downloader.IsDownloadingFile())
            {
                spans.push_back({downloader.CurrentFile()->internalName, now});
            }
            // The server answers in real time, while the loop's time is simulated. Without this
            // pause many simulated seconds could pass before an answer arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (eachFrame)
            {
                eachFrame();
            }
            // The download ends inside the next frame's step; its end is stamped then.
            if (!spans.empty() && spans.back().end < 0 && !downloader.IsDownloadingFile())
            {
                spans.back().end = now;
            }
            // Both must be false, so a sheet still in flight keeps the frames coming even when the
            // queue is no longer active.
            if (!downloader.IsActive() && !downloader.IsDownloadingFile())
            {
                return;
            }
        }
    }

    std::vector<std::string> Results() const
    {
        std::vector<std::string> results;
        for (const auto& file : downloader.FinishedFiles())
        {
            results.push_back(file.name + ": " + file.result);
        }
        return results;
    }

    AutoDownloader downloader;
    std::vector<Span> spans;
    int now = 0;
};
} // namespace

TEST_F(AutoDownloaderTest, DownloadsTheQueueInOrderWithASecondBetweenSheets)
{
    downloader.QueueAll();
    EXPECT_EQ(downloader.QueuedFileCount(), 3u);
    EXPECT_FALSE(downloader.IsDownloadingFile()); // a fresh downloader's delay holds the first start
    EXPECT_EQ(downloader.GetQueuePosition("Third"), 2);
    downloader.QueueFile("First");
    EXPECT_TRUE(LogContains("[AutoDownloader] File First is already queued, ignoring"));
    downloader.QueueFile("Fourth");
    EXPECT_TRUE(LogContains("[AutoDownloader] File Fourth is unknown, ignoring"));

    downloader.Resume();
    Drive(20.0);
    EXPECT_EQ(Results(), (std::vector<std::string>{"First: Success", "Second: Success", "Third: Success"}));
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[1].name, "Second");
    // 20 frames of 0.05 s make the one second of pause. The limit of 30 further down allows at
    // most half a second more.
    EXPECT_GE(spans[1].start - spans[0].end, 20);
    EXPECT_GE(spans[2].start - spans[1].end, 20);
    EXPECT_LT(spans[2].start - spans[1].end, 30);
    EXPECT_FALSE(downloader.IsActive());
    EXPECT_FALSE(downloader.HasFilesToDownload());
    EXPECT_EQ(ReadFile(root / "cache/Third.txt"), kSheet);
}

TEST_F(AutoDownloaderTest, ARateLimitAnswerIsRetriedTenSecondsLater)
{
    AnswerSheet("2", 429, "");
    downloader.QueueAll();
    downloader.Resume();
    bool limited = false;
    Drive(30.0,
          [&]
          {
              // The answer is switched only after the log shows the rate limit, so the first try
              // is sure to meet the 429 and the retry succeeds. The flag keeps this to a single
              // switch.
              if (!limited && LogContains("Downloading too fast, retrying in 10s"))
              {
                  limited = true;
                  AnswerSheet("2", 200, kSheet);
              }
          });
    EXPECT_TRUE(limited);
    EXPECT_EQ(Results(), (std::vector<std::string>{"First: Success", "Second: Success", "Third: Success"}));
    // First, Second, Second again, Third: the retry runs ahead of the sheets behind it. The
    // rate-limited try leaves no line of its own in the results.
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[2].name, "Second");
    // 200 frames of 0.05 s are the ten seconds, with up to half a second to spare.
    EXPECT_GE(spans[2].start - spans[1].end, 200);
    EXPECT_LT(spans[2].start - spans[1].end, 210);
}

TEST_F(AutoDownloaderTest, AnyOtherFailureStopsTheQueueUntilItIsResumed)
{
    AnswerSheet("2", 500, "");
    downloader.QueueAll();
    downloader.Resume();
    Drive(10.0);
    EXPECT_EQ(Results(), (std::vector<std::string>{"First: Success", "Second: Error - HTTP error 500"}));
    EXPECT_FALSE(downloader.IsActive());
    // Only Third is left. The failed sheet counts as finished and is not put back in the queue.
    EXPECT_EQ(downloader.QueuedFileCount(), 1u);
    EXPECT_TRUE(downloader.ContainsFile("Third"));

    // Resuming goes on with Third and does not try Second again.
    downloader.Resume();
    Drive(10.0);
    EXPECT_EQ(Results().back(), "Third: Success");
    EXPECT_EQ(downloader.QueuedFileCount(), 0u);
}

TEST_F(AutoDownloaderTest, CancellingEmptiesTheQueueAndTheDebugInfoShowsTheState)
{
    downloader.QueueAll();
    downloader.CancelFile("Second");
    downloader.CancelFile("Second");
    EXPECT_TRUE(LogContains("[AutoDownloader] File Second is not queued, ignoring"));
    // Each queued name is followed by a comma and a line break, and the entries are then joined
    // with a comma and a space, which is why a line starts with a comma.
    EXPECT_EQ(downloader.GetDebugInfo(),
              "Current file: \nTime until next dl: 0\nIs queue downloading: False\n"
              "Is file downloading: False\nQueue: [First,\n, Third,\n]\n\nFinished files: []");
    downloader.StopDownloadingAll();
    EXPECT_EQ(downloader.QueuedFileCount(), 0u);
    // Resuming an empty queue is allowed: it ends by itself and sends nothing.
    downloader.Resume();
    Drive(1.0);
    EXPECT_TRUE(LogContains("No more files to download, ending queue"));
    EXPECT_FALSE(downloader.IsActive());
    EXPECT_TRUE(Exports().empty());
}

TEST_F(AutoDownloaderTest, ASheetRemovedFromTheListWhileQueuedFailsInsteadOfHoldingTheQueue)
{
    downloader.QueueAll();
    // Removed after queueing, because QueueFile already turns unknown names away. The sheet must
    // therefore be looked up again when its turn comes.
    TSVManager::Instance()->RemoveTSVDefinition("Second");
    downloader.Resume();
    Drive(10.0);
    EXPECT_EQ(Results(), (std::vector<std::string>{"First: Success", "Second: Error - File is not defined"}));
    EXPECT_FALSE(downloader.IsDownloadingFile());
    // As with a failed download, the queue stops here and keeps the sheets behind the failed one.
    EXPECT_TRUE(downloader.ContainsFile("Third"));
}
