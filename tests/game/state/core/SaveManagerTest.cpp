#include "game/foundation/PlatformLog.h"
#include "game/foundation/PrefsManager.h"
#include "game/state/core/SaveHandlerPrefs.h"
#include "game/state/core/SaveManager.h"
#include "support/MemoryPrefs.h"

#include <gtest/gtest.h>

using State::SaveHandlerPrefs;
using State::SaveManager;
using State::SaveRecovery;
using Utility::PrefsManager;
using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

namespace
{
const std::string freshRecord = R"({"arenaState":{},"chestState":{},"currencyState":{},"heroState":{},)"
                                R"("inventoryState":{},"shopState":{},"stageState":{},"tutorialState":{},)"
                                R"("weaponState":{}})";

class SaveManagerTest : public ::testing::Test
{
protected:
    SaveManagerTest()
    {
        SaveManager::ResetForTests();
        previousSink = PlatformLog::SetSink([this](LogType, std::string_view line) { log.emplace_back(line); });
    }
    ~SaveManagerTest() override
    {
        PlatformLog::SetSink(previousSink);
        SaveManager::ResetForTests();
    }

    SaveManager& Started(bool tutorialFinished)
    {
        auto& manager = SaveManager::Instance();
        manager.SetTutorialFinishedQuery([tutorialFinished] { return tutorialFinished; });
        manager.Init();
        prefs->saves = 0;
        return manager;
    }
    // Runs frames of 1/60 s of game time.
    void Frames(SaveManager& manager, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            manager.Update(1.0 / 60.0);
        }
    }

    TestSupport::ScopedMemoryPrefs prefs;
    std::vector<std::string> log;
    PlatformLog::Sink previousSink;
};
} // namespace

TEST_F(SaveManagerTest, QueuedSavesAreAbsorbedAndWrittenTwoSecondsAfterTheFirst)
{
    auto& manager = Started(true);
    manager.EnqueueSave();
    Frames(manager, 30);
    manager.EnqueueSave();
    Frames(manager, 60);
    manager.EnqueueSave();
    Frames(manager, 29);
    EXPECT_EQ(prefs->saves, 0);
    Frames(manager, 1);
    EXPECT_EQ(prefs->saves, 1);
    EXPECT_FALSE(manager.SaveIsQueued());
    Frames(manager, 300);
    EXPECT_EQ(prefs->saves, 1);
    EXPECT_EQ(PrefsManager::GetString("savestate"), freshRecord);
}

TEST_F(SaveManagerTest, APauseNoticeWritesAQueuedSaveAtOnce)
{
    auto& manager = Started(true);
    manager.OnApplicationPause(true);
    EXPECT_EQ(prefs->saves, 0);

    manager.EnqueueSave();
    Frames(manager, 60);
    manager.OnApplicationPause(true);
    EXPECT_EQ(prefs->saves, 1);
    Frames(manager, 120);
    EXPECT_EQ(prefs->saves, 1);

    manager.EnqueueSave();
    manager.OnApplicationPause(false); // resuming counts too
    manager.EnqueueSave();
    manager.OnApplicationQuit();
    EXPECT_EQ(prefs->saves, 3);
}

TEST_F(SaveManagerTest, BeforeTheTutorialsEndOnlyForceSaveWrites)
{
    auto& manager = Started(false);
    manager.EnqueueSave();
    Frames(manager, 180);
    manager.OnApplicationPause(true);
    EXPECT_EQ(prefs->saves, 0);
    manager.ForceSave();
    EXPECT_EQ(prefs->saves, 1);
}

TEST_F(SaveManagerTest, ForceSaveLeavesARunningDelayToWriteAgain)
{
    auto& manager = Started(true);
    manager.EnqueueSave();
    Frames(manager, 60);
    manager.ForceSave();
    EXPECT_FALSE(manager.SaveIsQueued());
    manager.OnApplicationPause(true); // nothing queued any more
    EXPECT_EQ(prefs->saves, 1);
    Frames(manager, 60);
    EXPECT_EQ(prefs->saves, 2);
}

TEST_F(SaveManagerTest, EachWriteKeepsTheRecordItReplaces)
{
    auto& manager = Started(true);
    manager.ForceSave();
    EXPECT_FALSE(PrefsManager::HasKey("savestate.previous"));
    PrefsManager::SetString("savestate", R"({"heroState":{}})"); // an older record
    manager.ForceSave();
    EXPECT_EQ(PrefsManager::GetString("savestate.previous"), R"({"heroState":{}})");
    EXPECT_EQ(PrefsManager::GetString("savestate"), freshRecord);
}

TEST_F(SaveManagerTest, AFailedWriteIsReportedAndWrittenByTheNextSave)
{
    auto& manager = Started(true);
    prefs->failSaves = true;
    manager.ForceSave();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Save failed"), std::string::npos);
    prefs->failSaves = false;
    manager.ForceSave();
    EXPECT_EQ(prefs->saves, 2);
}

TEST_F(SaveManagerTest, NoRecordOrAnEmptyTextStartsAfreshWithoutANotice)
{
    for (bool empty : {false, true})
    {
        SaveManager::ResetForTests();
        if (empty)
        {
            PrefsManager::SetString("savestate", "");
        }
        auto& manager = Started(true);
        EXPECT_FALSE(manager.state().heroState);
        EXPECT_FALSE(manager.TakeRecoveryNotice());
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(SaveManagerTest, AnUnreadableRecordIsKeptAsideAndThePreviousOneLoaded)
{
    const std::string bad = R"({"heroState":{"when":)";
    PrefsManager::SetString("savestate", bad);
    PrefsManager::SetString("savestate.previous", R"({"weaponState":{}})");
    PrefsManager::SetString("savestate.unreadable", "older damage");
    std::vector<SaveRecovery> raised;
    SaveManager::EventSaveRecovered().push_back([&](const SaveRecovery& r) { raised.push_back(r); });

    auto& manager = Started(true);
    EXPECT_TRUE(manager.state().weaponState);
    EXPECT_FALSE(manager.state().heroState);
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable"), "older damage");
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable.2"), bad);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].usedPrevious);
    auto notice = manager.TakeRecoveryNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->textId, SaveHandlerPrefs::TextRecoveredPrevious);
    EXPECT_FALSE(manager.TakeRecoveryNotice());
    ASSERT_EQ(log.size(), 1u);

    // The next write keeps the good previous record, never the unreadable one.
    manager.ForceSave();
    EXPECT_EQ(PrefsManager::GetString("savestate.previous"), R"({"weaponState":{}})");
    EXPECT_EQ(PrefsManager::GetString("savestate"), freshRecord);
}

TEST_F(SaveManagerTest, WithNoReadablePreviousRecordAFreshGameStartsAndBothAreKept)
{
    PrefsManager::SetString("savestate", "not json");
    PrefsManager::SetString("savestate.previous", R"({"heroState":[]})");
    auto& manager = Started(true);
    EXPECT_FALSE(manager.state().heroState);
    auto notice = manager.TakeRecoveryNotice();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->usedPrevious);
    EXPECT_EQ(notice->textId, SaveHandlerPrefs::TextRecoveredFresh);
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable"), "not json");
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable.2"), R"({"heroState":[]})");
    EXPECT_FALSE(PrefsManager::HasKey("savestate.previous"));

    manager.ForceSave();
    SaveManager::ResetForTests();
    auto& again = Started(true);
    EXPECT_TRUE(again.state().heroState); // the written record has every sub-record
    EXPECT_FALSE(again.TakeRecoveryNotice());
}
