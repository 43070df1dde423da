/*
 * Exercises the sheet manager against a canned sheet service and a cache folder on disk. The
 * fixture writes the sheet list first, because the manager reads it when a test first asks for it.
 * From there the tests follow a sheet from download through validation into the cache and on to
 * parsing, and check that a failed download leaves the cached copy alone. Others cover the
 * fallback to packaged resources, edits to the saved list, and the limits on which folder may be
 * emptied. The cache path and resource root are static state shared with the manager.
 */
#include "game/content/sheets/TSVManager.h"

#include "SheetServiceFixture.h"
#include "engine/io/Resources.h"

using QOV::GoogleDriveAccess::FileUpdateStatus;
using QOV::GoogleDriveAccess::TSVFile;
using QOV::GoogleDriveAccess::TSVManager;

namespace
{
const std::string kSheet = "Heroes\t\nNotes\t\nid\tname\nhero_1\tFennic";

class TSVManagerTest : public SheetTest::SheetServiceFixture
{
protected:
    TSVManagerTest()
    {
        // Three kinds of entry: Heroes has an empty id and falls back to the list's document, Shop
        // names its own, and Notes has neither id nor descriptor row and an empty category. The
        // temporary stream closes at the end of the statement, so the file is complete before it
        // is read.
        std::ofstream(root / "cache/tsvcfg.json") << R"({"spreadsheetId": "doc-main", "tsvs": {
            "Heroes": {"displayName": "Heroes", "category": "battle", "id": "", "gid": "11", "descriptorRow": 3},
            "Shop": {"displayName": "Shop", "category": "economy", "id": "doc-shop", "gid": "12", "descriptorRow": 3},
            "Notes": {"displayName": "Notes", "category": "", "gid": "13"}}})";
    }
    // Downloads a sheet and answers the failure reason ("" on success).
    std::string Download(const std::string& name)
    {
        // Set by both callbacks, so the wait ends on success as well as on failure; the reason is
        // filled in by the failure callback alone.
        bool done = false;
        std::string reason;
        TSVManager::Instance()->DownloadTSV(
            name, [&] { done = true; },
            [&](const std::string& why)
            {
                done = true;
                reason = why;
            });
        // The callbacks come while the loop is being stepped, so the frames have to be run here,
        // for ten seconds at most.
        EXPECT_TRUE(RunUntil([&] { return done; }, 10.0)) << name;
        return reason;
    }
    std::filesystem::path Cache(const std::string& name) { return root / "cache" / (name + ".txt"); }
};
} // namespace

TEST_F(TSVManagerTest, LoadsTheListWithItsCategories)
{
    TSVManager& manager = *TSVManager::Instance();
    ASSERT_EQ(manager.Files().Count(), 3u);
    const auto& categories = manager.FilesByCategory();
    // An empty category is listed as "uncategorized" and comes first, ahead of battle and economy,
    // although it would be last by alphabet.
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0].first, "uncategorized");
    EXPECT_EQ(categories[0].second.front()->internalName, "Notes");
    EXPECT_EQ(categories[1].first, "battle");
    EXPECT_EQ(categories[2].first, "economy");
    // No tools' copy exists for any sheet.
    EXPECT_EQ(manager.Files()["Heroes"]->status, FileUpdateStatus::Missing);
}

TEST_F(TSVManagerTest, DownloadsASheetFromItsDocumentIntoTheCache)
{
    StoreValidToken("tok-stored");
    AnswerSheet("11", 200, kSheet);
    // Both sheets get the same body, so the document id in the recorded request is what tells the
    // two downloads apart.
    AnswerSheet("12", 200, kSheet);
    TSVManager& manager = *TSVManager::Instance();
    EXPECT_EQ(Download("Heroes"), "");
    EXPECT_EQ(Download("Shop"), "");
    // In request order, because each Download waits for its answer before the next one starts.
    auto exports = Exports();
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_EQ(exports[0].id, "doc-main"); // an empty id means the list's document
    EXPECT_EQ(exports[1].id, "doc-shop");
    EXPECT_EQ(exports[0].format, "tsv");
    EXPECT_EQ(exports[0].authorization, "Bearer tok-stored");
    EXPECT_EQ(ReadFile(Cache("Heroes")), kSheet);
    EXPECT_EQ(manager.Files()["Heroes"]->status, FileUpdateStatus::Ready);
    EXPECT_EQ(manager.Files()["Heroes"]->progress, 1.0f);
    EXPECT_TRUE(manager.Files()["Heroes"]->modifiedDate.has_value());
    auto table = manager.LoadTSV("Heroes");
    ASSERT_TRUE(table);
    // Row 0 is the first line after the descriptor row, "hero_1, Fennic", and the column is found
    // by its name in that row.
    EXPECT_EQ((*table)[0]["name"], "Fennic");
}

TEST_F(TSVManagerTest, AFailedOrMalformedDownloadKeepsTheCachedSheet)
{
    StoreValidToken();
    // A good copy is in place before the first failure, so there is something to lose.
    std::ofstream(Cache("Heroes")) << kSheet;
    struct Case
    {
        int status;
        std::string body;
        std::string reason;
    };
    // The first body is a valid sheet, so the status alone must reject it. The 200 answers fail on
    // content: a web page, a second line with one cell against two, and a sheet of two lines where
    // row 3 should hold the descriptors.
    const Case cases[] = {
        {500, kSheet, "HTTP error 500"},
        {429, "", "HTTP error 429"},
        {200, "<!DOCTYPE html><html>sign in</html>", "the answer is a web page, not a sheet"},
        {200, "a\tb\nonly-one-cell", "the answer is not a sheet: line 2 has fewer cells than the first"},
        {200, "Heroes\t\nNotes\t", "the sheet has no descriptor row 3"},
    };
    for (const auto& c : cases)
    {
        AnswerSheet("11", c.status, c.body);
        EXPECT_EQ(Download("Heroes"), c.reason);
        EXPECT_EQ(TSVManager::Instance()->Files()["Heroes"]->status, FileUpdateStatus::Error);
        EXPECT_EQ(ReadFile(Cache("Heroes")), kSheet);
        // The reasons all differ, so a line logged for an earlier case cannot satisfy this check.
        EXPECT_TRUE(LogContains("[TSVManager] Downloading Heroes failed: " + c.reason));
    }
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(root / "cache"))
    {
        leftovers.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted before comparing. An additional name
    // would be a partial download left behind.
    std::sort(leftovers.begin(), leftovers.end());
    EXPECT_EQ(leftovers, (std::vector<std::string>{"Heroes.txt", "tsvcfg.json"}));
}

TEST_F(TSVManagerTest, SheetTextsComeFromTheCacheElseFromThePackagedResource)
{
    std::filesystem::create_directories(root / "resources/TSV");
    std::ofstream(root / "resources/TSV/Shop.txt") << "packaged";
    // The resource root is global, so it is kept here and put back at the end for the tests that
    // follow.
    auto previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(root / "resources");
    std::ofstream(Cache("Heroes")) << "cached";
    TSVManager& manager = *TSVManager::Instance();
    // Heroes exists just in the cache and Shop just as a resource. Notes is listed but has no text
    // in either place, and "Nothing" is not in the list at all, which is logged differently.
    EXPECT_EQ(manager.LoadTSVText("Heroes"), "cached");
    EXPECT_EQ(manager.LoadTSVText("Shop"), "packaged");
    EXPECT_EQ(manager.LoadTSVText("Notes"), std::nullopt);
    EXPECT_TRUE(LogContains("Attempting to load inexistent file from resources: Notes"));
    EXPECT_EQ(manager.LoadTSVText("Nothing"), std::nullopt);
    EXPECT_TRUE(LogContains("File is not defined: Nothing"));
    // The resource path is relative to the root and has no extension, though the file on disk is
    // TSV/Shop.txt.
    EXPECT_EQ(TSVManager::GetResourcesTSVPath("Shop"), "TSV/Shop");
    Engine::Resources::SetRoot(previousRoot);
}

TEST_F(TSVManagerTest, DefinitionsAreAddedAndRemovedInTheSavedList)
{
    TSVManager& manager = *TSVManager::Instance();
    manager.AddTSVDefinition(std::make_shared<TSVFile>("Chests", "", "14"));
    manager.AddTSVDefinition(std::make_shared<TSVFile>("Chests", "", "99")); // already defined: no change
    manager.RemoveTSVDefinition("Notes");
    manager.RemoveTSVDefinition("Notes");
    EXPECT_TRUE(LogContains("Cant remove file Notes: it doesnt exist"));
    // Read back from disk and not from the manager, which shows that the edits were saved without
    // a separate call.
    auto saved = QOV::GoogleDriveAccess::TSVFileList::FromJson(ReadFile(root / "cache/tsvcfg.json"));
    // Three entries, plus Chests, minus Notes; the repeated add and remove change nothing.
    EXPECT_EQ(saved.Count(), 3u);
    EXPECT_EQ(saved["Chests"]->gid, "14");
    // Chests has no category, so it takes the uncategorized place that Notes left.
    EXPECT_EQ(manager.FilesByCategory()[0].second.front()->internalName, "Chests");
}

TEST_F(TSVManagerTest, ClearCacheEmptiesOnlyAFolderInsideThePersistentData)
{
    std::ofstream(Cache("Heroes")) << kSheet;
    TSVManager& manager = *TSVManager::Instance();
    manager.ClearCache(); // the test's cache folder lies outside the persistent-data folder
    EXPECT_TRUE(LogContains("External tsv path doesnt contain persistent data path!"));
    EXPECT_TRUE(std::filesystem::exists(Cache("Heroes")));

    // A path that starts inside the persistent-data folder and leads out of it is outside too.
    const auto outside = Engine::DataFolders::PersistentData().parent_path() / "outside_the_data";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "Heroes.txt") << kSheet;
    // The text begins with the persistent-data folder, but ".." leads to its sibling. A plain
    // prefix comparison would accept this path and empty the wrong folder.
    TSVManager::externalTSVPath =
        (Engine::DataFolders::PersistentData() / ".." / "outside_the_data").string() + "/";
    manager.ClearCache();
    EXPECT_TRUE(std::filesystem::exists(outside / "Heroes.txt"));
    std::filesystem::remove_all(outside);

    // With the override empty, ExternalTSVPath gives the default folder, which lies inside the
    // persistent data and may be cleared.
    TSVManager::externalTSVPath.clear();
    std::string cache = TSVManager::ExternalTSVPath();
    // The subfolder shows that clearing removes directories as well as files.
    std::filesystem::create_directories(cache + "sub");
    std::ofstream(cache + "Heroes.txt") << kSheet;
    manager.ClearCache();
    EXPECT_FALSE(std::filesystem::exists(cache + "Heroes.txt"));
    EXPECT_FALSE(std::filesystem::exists(cache + "sub"));
    // Loading again found no list and wrote a new one with its test entry, and says so.
    EXPECT_TRUE(LogContains("No sheet list found; a new one was written to " + cache + "tsvcfg.json"));
    EXPECT_FALSE(LogContains("Fatal error"));
    // The three entries from the fixture's list are gone from memory too; just the new list's test
    // entry is left.
    EXPECT_EQ(manager.Files().Count(), 1u);
    EXPECT_TRUE(std::filesystem::exists(cache + "tsvcfg.json"));
}
