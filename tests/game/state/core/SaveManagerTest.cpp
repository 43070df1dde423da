/*
 * Checks when the save service writes its record and how it recovers from one it can't read.
 * Started brings the service up on in-memory preferences and sets the write counter to zero; tests
 * then request saves, step frames or raise application events, and compare the counter and the
 * stored texts. The key "savestate" holds the current record, "savestate.previous" the one it
 * replaced, and "savestate.unreadable" with numbered followers the damaged ones. Frames are 1/60 s
 * of game time, so a delay of two seconds is 120 of them.
 */
#include "game/state/core/SaveManager.h"

#include "engine/core/ApplicationEvents.h"
#include "engine/scene/Runtime.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/PrefsManager.h"
#include "game/foundation/Singletons.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/SaveHandlerPrefs.h"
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
// The record of a state in which nothing was set: each sub-record is present but empty. It is
// compared as exact text, so a new sub-record or another key order has to be followed here.
const std::string freshRecord = R"({"arenaState":{},"chestState":{},"currencyState":{},"heroState":{},)"
                                R"("inventoryState":{},"shopState":{},"stageState":{},"tutorialState":{},)"
                                R"("weaponState":{}})";

class SaveManagerTest : public ::testing::Test
{
protected:
    SaveManagerTest()
    {
        Fresh();
        previousSink =
            PlatformLog::SetSink([this](LogType, std::string_view line) { log.emplace_back(line); });
    }
    ~SaveManagerTest() override
    {
        // The sink holds a pointer to this fixture and must be replaced before it goes. Fresh then
        // still has the runtime and the preferences, since members are destroyed after this body.
        PlatformLog::SetSink(previousSink);
        Fresh();
    }

    // Forgets the singletons and the start-up state, as in a new process.
    static void Fresh()
    {
        SaveManager::ResetForTests();
        State::InitManager::ResetForTests();
        Utility::Singletons::ResetForTests();
    }

    // The query is set before Init so that the service knows the tutorial's state from the first
    // frame on. Loading happens in here, so a test has to store its records and add its listeners
    // beforehand.
    SaveManager& Started(bool tutorialFinished)
    {
        auto& manager = *SaveManager::Instance();
        manager.SetTutorialFinishedQuery([tutorialFinished] { return tutorialFinished; });
        manager.Init();
        runtime.Step(1.0 / 60.0); // the service's first frame
        // Drops whatever start-up wrote, so tests count only their own writes.
        prefs->saves = 0;
        return manager;
    }
    // Runs frames of 1/60 s of game time.
    void Frames(SaveManager&, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Step(1.0 / 60.0);
        }
    }

    Engine::Runtime runtime;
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
    // 30 + 60 + 29 = 119 frames since the first request, one short of two seconds. Had the later
    // requests restarted the delay, the next frame would not write.
    Frames(manager, 29);
    EXPECT_EQ(prefs->saves, 0);
    Frames(manager, 1);
    EXPECT_EQ(prefs->saves, 1);
    EXPECT_FALSE(manager.SaveIsQueued());
    // Five more seconds without a write show that the absorbed requests left no delay of their own
    // behind.
    Frames(manager, 300);
    EXPECT_EQ(prefs->saves, 1);
    EXPECT_EQ(PrefsManager::GetString("savestate"), freshRecord);
}

TEST_F(SaveManagerTest, APauseNoticeWritesAQueuedSaveAtOnce)
{
    auto& manager = Started(true);
    // Nothing is queued yet, so this notice must not write.
    Engine::ApplicationEvents::Paused().Raise(true);
    EXPECT_EQ(prefs->saves, 0);

    manager.EnqueueSave();
    Frames(manager, 60);
    Engine::ApplicationEvents::Paused().Raise(true);
    EXPECT_EQ(prefs->saves, 1);
    // The delay that began with the request would have ended 60 frames after the pause. Running
    // past that point shows it does not write a second time.
    Frames(manager, 120);
    EXPECT_EQ(prefs->saves, 1);

    manager.EnqueueSave();
    Engine::ApplicationEvents::Paused().Raise(false); // resuming counts too
    manager.EnqueueSave();
    Engine::ApplicationEvents::Quit().Raise();
    // One write each for the pause, the resume and the quit.
    EXPECT_EQ(prefs->saves, 3);
}

TEST_F(SaveManagerTest, BeforeTheTutorialsEndOnlyForceSaveWrites)
{
    auto& manager = Started(false);
    manager.EnqueueSave();
    // Three seconds, well past the delay, and the pause notice that follows has no effect either.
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
    // ForceSave clears the request but not the delay, which is halfway through at 60 of 120
    // frames. The pause notice therefore writes nothing, and the remaining 60 frames bring the
    // second write.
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
    // There was no record to replace, so nothing is kept.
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
    // The failure ends in one log line and doesn't reach the caller as an exception.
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
        // The second pass needs a new service, since loading happens at its start. The first pass
        // saves nothing, so both begin without a record.
        Fresh();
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
    // JSON that breaks off in the middle of a value.
    const std::string bad = R"({"heroState":{"when":)";
    PrefsManager::SetString("savestate", bad);
    PrefsManager::SetString("savestate.previous", R"({"weaponState":{}})");
    // The first place for damaged records is taken, so the new one must go to ".2" instead of
    // overwriting it.
    PrefsManager::SetString("savestate.unreadable", "older damage");
    std::vector<SaveRecovery> raised;
    SaveManager::EventSaveRecovered().push_back([&](const SaveRecovery& r) { raised.push_back(r); });

    auto& manager = Started(true);
    EXPECT_TRUE(manager.state().weaponState);
    // Only the damaged text mentions heroState, so its absence shows that nothing was taken from
    // there.
    EXPECT_FALSE(manager.state().heroState);
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable"), "older damage");
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable.2"), bad);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].usedPrevious);
    auto notice = manager.TakeRecoveryNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->textId, SaveHandlerPrefs::TextRecoveredPrevious);
    // Taking the notice clears it, so the player is told once.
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
    // Valid JSON, but with a list where a sub-record belongs, which makes it as unreadable as the
    // text above.
    PrefsManager::SetString("savestate.previous", R"({"heroState":[]})");
    auto& manager = Started(true);
    EXPECT_FALSE(manager.state().heroState);
    auto notice = manager.TakeRecoveryNotice();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->usedPrevious);
    EXPECT_EQ(notice->textId, SaveHandlerPrefs::TextRecoveredFresh);
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable"), "not json");
    // The current record is set aside first and the previous one second, hence the numbering.
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable.2"), R"({"heroState":[]})");
    // The previous record was moved rather than copied, so its old key is gone.
    EXPECT_FALSE(PrefsManager::HasKey("savestate.previous"));

    manager.ForceSave();
    // Forgets the service but not the stored preferences, so the next start reads the written
    // record as a new launch would.
    Fresh();
    auto& again = Started(true);
    EXPECT_TRUE(again.state().heroState); // the written record has every sub-record
    EXPECT_FALSE(again.TakeRecoveryNotice());
}

TEST_F(SaveManagerTest, StartUpLoadsTheRecordInThePhaseSave)
{
    PrefsManager::SetString("savestate", R"({"stageState":{}})");
    State::InitManager::AddProjectStep("save",
                                       []
                                       {
                                           SaveManager::Instance()->SetTutorialFinishedQuery(
                                               [] { return true; });
                                           // Called from a start-up step, Init ties the loading to
                                           // the sequence, and the test only steps frames until
                                           // the phase Save has ended.
                                           SaveManager::Instance()->Init();
                                       });
    State::InitManager::Instance()->Init();
    // The limit of 60 frames keeps a stuck sequence from hanging the test; the checks below then
    // tell a failure from a phase that was not reached.
    for (int frame = 0; frame < 60 && State::InitManager::Last() < State::InitPhase::Save; ++frame)
    {
        runtime.Step(1.0 / 60.0);
    }
    EXPECT_FALSE(State::InitManager::Failed());
    EXPECT_GE(State::InitManager::Last(), State::InitPhase::Save);
    EXPECT_TRUE(SaveManager::Instance()->state().stageState);
}
