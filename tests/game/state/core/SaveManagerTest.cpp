/*
 * Drives the save service through a real frame loop and checks what reaches the preferences store:
 * when queued and forced writes happen, what is kept under the keys beside "savestate", and how a
 * start recovers from a record that does not read. The timing tests use an in-memory store, step
 * frames to pass the time and then compare its write counter. The tests about records on disk
 * register a handler over a SQLite file instead and inspect that file afterwards. The service is a
 * singleton, so a second start within one test needs a reset first, and references from the
 * earlier start must not be used after it.
 */
#include "game/state/core/SaveManager.h"

#include "engine/core/ApplicationEvents.h"
#include "engine/scene/Runtime.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/PrefsManager.h"
#include "game/foundation/RecordJson.h"
#include "game/foundation/Singletons.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/SaveHandlerPrefs.h"
#include "support/MemoryPrefs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using State::SaveHandlerPrefs;
using State::SaveManager;
using State::SaveRecovery;
using Utility::PrefsManager;
using Utility::Logs::LogType;
using Utility::Logs::PlatformLog;

namespace
{
// The text of a record whose sub-records are all absent (each written as a fresh one of its type).
const std::string freshRecord = []
{
    // Taking the expected text from the serializer keeps the tests independent of the record's
    // exact fields. A loaded {"weaponState":{}} is expected to save as this same text, because an
    // empty sub-record reads as a default one.
    State::SaveState fresh;
    return Utility::Serialization::RecordJson::Write(fresh);
}();

// Each test gets its own runtime, in-memory store and captured log. The members exist before the
// constructor body and outlive the destructor body, so both resets run while the runtime and the
// store are still there.
class SaveManagerTest : public ::testing::Test
{
protected:
    SaveManagerTest()
    {
        Fresh();
        // The sink captures this fixture, so it must be replaced by the previous one before the
        // fixture goes away; otherwise a later log line would write into a destroyed vector.
        previousSink =
            PlatformLog::SetSink([this](LogType, std::string_view line) { log.emplace_back(line); });
    }
    ~SaveManagerTest() override
    {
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

    // Brings the service to the state after its first frame. The tutorial query is set before
    // Init, so it is in place from the start. Whatever the store holds is loaded here, so a test
    // must put its records and subscribe its listeners before calling this.
    SaveManager& Started(bool tutorialFinished)
    {
        auto& manager = *SaveManager::Instance();
        manager.SetTutorialFinishedQuery([tutorialFinished] { return tutorialFinished; });
        manager.Init();
        runtime.Step(1.0 / 60.0); // the service's first frame
        // Zeroed last, so the tests count only writes made after start-up; a write made while
        // recovering a record is left out.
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
    // Its saves counter goes up for each attempt, failed ones included, and failSaves makes the
    // attempts fail.
    TestSupport::ScopedMemoryPrefs prefs;
    std::vector<std::string> log;
    PlatformLog::Sink previousSink;
};
} // namespace

// The delay is 120 frames of 1/60 s, counted from the first request. The requests at frames 30 and
// 90 do not restart it: 30 + 60 + 29 = 119 frames still show no write, and the next frame brings
// it. Had the last request restarted the delay, the write would come at frame 210.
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
    // Five more seconds show that the two absorbed requests left no write of their own behind.
    Frames(manager, 300);
    EXPECT_EQ(prefs->saves, 1);
    EXPECT_EQ(PrefsManager::GetString("savestate"), freshRecord);
}

TEST_F(SaveManagerTest, APauseNoticeWritesAQueuedSaveAtOnce)
{
    auto& manager = Started(true);
    // With nothing queued, a pause has nothing to write.
    Engine::ApplicationEvents::Paused().Raise(true);
    EXPECT_EQ(prefs->saves, 0);

    manager.EnqueueSave();
    Frames(manager, 60);
    Engine::ApplicationEvents::Paused().Raise(true);
    EXPECT_EQ(prefs->saves, 1);
    // Runs past the end of the original two-second delay, to show that the early write also
    // settled the request that started it.
    Frames(manager, 120);
    EXPECT_EQ(prefs->saves, 1);

    manager.EnqueueSave();
    Engine::ApplicationEvents::Paused().Raise(false); // resuming counts too
    manager.EnqueueSave();
    Engine::ApplicationEvents::Quit().Raise();
    EXPECT_EQ(prefs->saves, 3);
}

TEST_F(SaveManagerTest, BeforeTheTutorialsEndOnlyForceSaveWrites)
{
    auto& manager = Started(false);
    manager.EnqueueSave();
    // Three seconds, longer than the two-second delay, so a write that was merely late would show
    // up here.
    Frames(manager, 180);
    manager.OnApplicationPause(true);
    EXPECT_EQ(prefs->saves, 0);
    manager.ForceSave();
    EXPECT_EQ(prefs->saves, 1);
}

// A forced write clears the queued flag but does not stop the delay already running. The pause
// therefore finds nothing to write, yet the delay ends at 60 + 60 = 120 frames and writes a second
// time.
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
    // The first write replaces nothing, so no previous record may appear.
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
    // Two attempts: the failed one and the one that succeeded.
    EXPECT_EQ(prefs->saves, 2);
}

TEST_F(SaveManagerTest, NoRecordOrAnEmptyTextStartsAfreshWithoutANotice)
{
    for (bool empty : {false, true})
    {
        // Without this the second pass would get the manager of the first, already started, and
        // would load nothing new.
        Fresh();
        if (empty)
        {
            PrefsManager::SetString("savestate", "");
        }
        auto& manager = Started(true);
        // A start without a record leaves the sub-records null, which lets other tests tell a
        // loaded record from a fresh game.
        EXPECT_FALSE(manager.state().heroState);
        EXPECT_FALSE(manager.TakeRecoveryNotice());
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(SaveManagerTest, AnUnreadableRecordIsKeptAsideAndThePreviousOneLoaded)
{
    // JSON that breaks off in the middle of a value, so it cannot be parsed.
    const std::string bad = R"({"heroState":{"when":)";
    PrefsManager::SetString("savestate", bad);
    PrefsManager::SetString("savestate.previous", R"({"weaponState":{}})");
    // Occupies the first name for set-aside records. The new damaged text must then go to
    // "savestate.unreadable.2" and leave this one untouched.
    PrefsManager::SetString("savestate.unreadable", "older damage");
    std::vector<SaveRecovery> raised;
    // Subscribed before the start, because the event is raised while the record is loaded.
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
    // The notice is handed out once; a second request gets nothing.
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
    // This is valid JSON, but with an array where the sub-record needs an object, so a record must
    // also have the right shape to count as readable.
    PrefsManager::SetString("savestate.previous", R"({"heroState":[]})");
    auto& manager = Started(true);
    EXPECT_FALSE(manager.state().heroState);
    auto notice = manager.TakeRecoveryNotice();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->usedPrevious);
    EXPECT_EQ(notice->textId, SaveHandlerPrefs::TextRecoveredFresh);
    // The current record is set aside before the previous one, which decides the numbering:
    // "savestate" takes the plain name and "savestate.previous" the name ending in 2.
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable"), "not json");
    EXPECT_EQ(PrefsManager::GetString("savestate.unreadable.2"), R"({"heroState":[]})");
    EXPECT_FALSE(PrefsManager::HasKey("savestate.previous"));

    manager.ForceSave();
    Fresh();
    auto& again = Started(true);
    EXPECT_TRUE(again.state().heroState); // the written record has every sub-record
    EXPECT_FALSE(again.TakeRecoveryNotice());
}

// Two starts on one store file: the first recovers the previous record and the player leaves before
// anything else is saved; the second finds that record under "savestate", with nothing to recover.
TEST_F(SaveManagerTest, ARecoveredRecordIsWrittenBackAtOnceAndFoundByTheNextStart)
{
    // The process id in the name keeps test processes running side by side from sharing a folder,
    // and the removal below clears leftovers of an earlier run.
    auto folder = std::filesystem::temp_directory_path() / ("rc_saves_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto file = folder / "prefs.sqlite3";
    {
        // This store lives only in the inner block, so it is closed before the service opens the
        // same file.
        auto store = Engine::PrefsStore::Open(file);
        store->SetString("savestate", "{broken");
        store->SetString("savestate.previous", R"({"weaponState":{}})");
        ASSERT_TRUE(store->Flush());
    }
    auto start = [&](bool expectRecovery)
    {
        Fresh();
        PrefsManager::RegisterHandler(Utility::PrefsHandlerPrefs::OpenFile(file));
        auto& manager = Started(true);
        EXPECT_TRUE(manager.state().weaponState);
        EXPECT_EQ(manager.TakeRecoveryNotice().has_value(), expectRecovery);
        // No save of its own before the player leaves.
        Engine::ApplicationEvents::Quit().Raise();
    };
    start(true);
    start(false);
    auto store = Engine::PrefsStore::Open(file);
    // The recovered text is stored as it was read. Had it been serialized again, it would carry
    // every sub-record, like freshRecord.
    EXPECT_EQ(store->GetString("savestate"), R"({"weaponState":{}})");
    EXPECT_EQ(store->GetString("savestate.previous"), R"({"weaponState":{}})");
    EXPECT_EQ(store->GetString("savestate.unreadable"), "{broken");
    PrefsManager::RegisterHandler(nullptr);
    std::filesystem::remove_all(folder);
}

// A value of another type under "savestate" or "savestate.previous" does not read either: it is
// moved aside with its type, never replaced by a later write.
TEST_F(SaveManagerTest, ASavedValueOfAnotherTypeIsKeptAsideLikeABadText)
{
    // One kind of stored value that is not text: put places it under a key, and kept tells whether
    // the value is still there with its type.
    struct Case
    {
        const char* name;
        std::function<void(Engine::PrefsStore&, std::string_view)> put;
        std::function<bool(Engine::PrefsStore&, std::string_view)> kept;
    };
    // The blob case moves the row "raw", inserted below, to the tested key. It is recognised as a
    // key that exists but holds no string.
    const std::vector<Case> cases = {
        {"integer", [](auto& store, auto key) { store.SetInt(key, 42); },
         [](auto& store, auto key) { return store.GetInt(key) == 42; }},
        {"float", [](auto& store, auto key) { store.SetFloat(key, 0.5f); },
         [](auto& store, auto key) { return store.GetFloat(key) == 0.5f; }},
        {"blob", [](auto& store, auto key) { store.MoveKey("raw", key); },
         [](auto& store, auto key) { return store.HasKey(key) && !store.HasString(key); }},
    };
    auto folder = std::filesystem::temp_directory_path() / ("rc_saves_kind_" + std::to_string(getpid()));
    for (const auto& c : cases)
    {
        for (bool underPrevious : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (underPrevious ? " under savestate.previous" : ""));
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            auto file = folder / "prefs.sqlite3";
            {
                // Opening and flushing first creates the prefs table, without which the INSERT
                // below would fail.
                auto store = Engine::PrefsStore::Open(file);
                ASSERT_TRUE(store->Flush());
            }
            {
                // A blob is what another writer leaves; this store writes it with SQLite itself.
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('raw', x'00ff10')", nullptr, nullptr,
                                       nullptr),
                          SQLITE_OK);
                // Closed before the store opens the file again, so the two connections never
                // overlap.
                sqlite3_close(db);
                auto store = Engine::PrefsStore::Open(file);
                // The previous record is tried only when the current one does not read, so a
                // broken text is needed in front of it. That text takes the name
                // "savestate.unreadable", and the value under test ends up under
                // "savestate.unreadable.2".
                if (underPrevious)
                {
                    store->SetString("savestate", "{broken");
                }
                c.put(*store, underPrevious ? "savestate.previous" : "savestate");
                ASSERT_TRUE(store->Flush());
            }
            Fresh();
            PrefsManager::RegisterHandler(Utility::PrefsHandlerPrefs::OpenFile(file));
            auto& manager = Started(true);
            auto notice = manager.TakeRecoveryNotice();
            ASSERT_TRUE(notice);
            EXPECT_FALSE(notice->usedPrevious);
            manager.ForceSave();
            PrefsManager::RegisterHandler(nullptr);

            // A newly opened store reads the file itself, so the checks cover what was really
            // written to disk.
            auto store = Engine::PrefsStore::Open(file);
            EXPECT_EQ(store->GetString("savestate"), freshRecord);
            EXPECT_TRUE(c.kept(*store, underPrevious ? "savestate.unreadable.2" : "savestate.unreadable"));
        }
    }
    std::filesystem::remove_all(folder);
}

// A write that fails (a full disk) is tried again by itself until it succeeds, and reported once.
TEST_F(SaveManagerTest, AFailedWriteIsTriedAgainUntilItSucceeds)
{
    auto& manager = Started(true);
    prefs->failSaves = true;
    manager.EnqueueSave();
    // The queued save fails at frame 120, and the retries follow every ten seconds, at frames 720
    // and 1320. The extra 30 frames bring the total to 1350, clear of the last retry and well
    // before the next.
    Frames(manager, 120 + 60 * 10 * 2 + 30);
    EXPECT_EQ(prefs->saves, 3); // the queued save and two retries
    EXPECT_EQ(log.size(), 1u);
    prefs->failSaves = false;
    // Reaches frame 1950, past the retry due at frame 1920, which now succeeds.
    Frames(manager, 60 * 10);
    EXPECT_EQ(prefs->saves, 4);
    EXPECT_EQ(PrefsManager::GetString("savestate"), freshRecord);
    Frames(manager, 60 * 30);
    EXPECT_EQ(prefs->saves, 4); // nothing more once written
}

TEST_F(SaveManagerTest, StartUpLoadsTheRecordInThePhaseSave)
{
    PrefsManager::SetString("savestate", R"({"stageState":{}})");
    // Runs the service as a step of the start-up sequence instead of through Started, so the test
    // shows that the sequence itself gets the record loaded.
    State::InitManager::AddProjectStep("save",
                                       []
                                       {
                                           SaveManager::Instance()->SetTutorialFinishedQuery(
                                               [] { return true; });
                                           SaveManager::Instance()->Init();
                                       });
    State::InitManager::Instance()->Init();
    // The limit of 60 frames makes a start-up that never reaches the phase fail the checks below
    // instead of looping forever.
    for (int frame = 0; frame < 60 && State::InitManager::Last() < State::InitPhase::Save; ++frame)
    {
        runtime.Step(1.0 / 60.0);
    }
    EXPECT_FALSE(State::InitManager::Failed());
    EXPECT_GE(State::InitManager::Last(), State::InitPhase::Save);
    // A fresh game would leave this null, so a value here proves that the stored record was read.
    EXPECT_TRUE(SaveManager::Instance()->state().stageState);
}
