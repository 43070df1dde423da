/*
 * Checks the start-up sequence, which walks through ordered phases and waits in each for the tasks
 * that joined it. Tests attach tasks or prepare small managers, start the sequence with Init and
 * step frames, then compare the current phase, the last ended phase and a shared journal of calls.
 * Tasks that a test finishes by hand hold a phase open at a chosen point, while throwing managers
 * and tasks show where the sequence stops.
 */
#include "game/state/core/InitManager.h"

#include "engine/core/SharedTask.h"
#include "engine/core/Waits.h"
#include "game/state/core/InvalidPhaseException.h"
#include "game/state/core/MonoManager.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using State::InitManager;
using State::InitPhase;

namespace
{
// Lives outside the fixture because the managers below are singletons with no link to the running
// test. SetUp clears it.
std::vector<std::string> journal;

// Each letter makes a separate type and so a separate singleton, which lets one test prepare
// several managers that differ only in what they write.
template <char Name> class RecordingManager : public State::MonoManager<RecordingManager<Name>>
{
protected:
    void Init() override { journal.push_back(std::string("init ") + Name); }
    void Link() override { journal.push_back(std::string("link ") + Name); }
};

// Its Link writes to the journal, so a link after the failed Init would show up there.
class ThrowingManager : public State::MonoManager<ThrowingManager>
{
protected:
    void Init() override { throw std::runtime_error("broken init"); }
    void Link() override { journal.push_back("link throwing"); }
};

// The wait for a frame makes the task fail while the sequence is already running, not inside the
// call that creates it.
Engine::Task<> FailAfterAFrame()
{
    co_await Engine::NextFrame();
    throw std::runtime_error("save unreadable");
}

class InitManagerTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        journal.clear();
        InitManager::SetCompletion([] { journal.push_back("completed"); });
    }

    // Stops at the phase or after maxFrames, without reporting which. The caller has to check the
    // phase itself.
    void RunUntil(InitPhase phase, int maxFrames = 20)
    {
        for (int i = 0; i < maxFrames && InitManager::Current() < phase; ++i)
        {
            Frames();
        }
    }
};
} // namespace

TEST_F(InitManagerTest, JoiningTheCurrentOrAnEarlierPhaseIsRefusedWithTheMessage)
{
    // Returns the text of the refusal, or "accepted". The task is already finished, so one that
    // was accepted by mistake would not hold up the sequence.
    auto message = [](InitPhase phase)
    {
        try
        {
            Engine::TaskCompletionSource<> finished;
            finished.SetResult();
            InitManager::WaitForAt(phase, finished.GetTask());
        }
        catch (const State::InvalidPhaseException& error)
        {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(message(InitPhase::Start),
              "InvalidPhaseException. Phase provided needs to be later than currently active one. "
              "Current Start - Phase Start");

    // The held task stops the sequence at ManagerInit. The phases before it have nothing to wait
    // for and pass inside the call to Init, so no frame is needed here.
    Engine::TaskCompletionSource<> held;
    InitManager::WaitForAt(InitPhase::ManagerInit, held.GetTask());
    InitManager::Instance()->Init();
    EXPECT_EQ(InitManager::Current(), InitPhase::ManagerInit);
    // Last is the latest phase that has ended, so it trails Current while a phase is still open.
    EXPECT_EQ(InitManager::Last(), InitPhase::Save);

    EXPECT_EQ(message(InitPhase::ManagerInit),
              "InvalidPhaseException. Phase provided needs to be later than currently active one. "
              "Current ManagerInit - Phase ManagerInit");
    EXPECT_EQ(message(InitPhase::Save),
              "InvalidPhaseException. Phase provided needs to be later than currently active one. "
              "Current ManagerInit - Phase Save");
    Engine::TaskCompletionSource<> later;
    EXPECT_NO_THROW(InitManager::WaitForAt(InitPhase::ManagerLink, later.GetTask()));

    // Finishing the task resumes the sequence inside SetResult: the next phase is current on the
    // following line, without a frame.
    held.SetResult();
    EXPECT_EQ(InitManager::Current(), InitPhase::ManagerLink);
    later.SetResult();
    EXPECT_EQ(InitManager::Current(), InitPhase::Completed);
    // The first 21 characters are exactly the exception's name; the rest of the text is checked
    // above.
    EXPECT_EQ(message(InitPhase::Completed).substr(0, 21), "InvalidPhaseException");
}

TEST_F(InitManagerTest, EveryInitRunsBeforeTheFirstLinkInTheOrderOfPreparation)
{
    InitManager::AddProjectStep("managers",
                                []
                                {
                                    // The order b, a, c is not alphabetical, so the journal tells
                                    // the order of preparation from an order by name.
                                    RecordingManager<'b'>::Instance()->Prepare();
                                    RecordingManager<'a'>::Instance()->Prepare();
                                    RecordingManager<'c'>::Instance()->Prepare();
                                });
    InitManager::Instance()->Init();
    InitManager::Instance()->Init(); // a second request does nothing
    // The managers' Init calls don't run inside the sequence's own Init; they need frames.
    EXPECT_TRUE(journal.empty());
    RunUntil(InitPhase::Completed);
    EXPECT_EQ(journal, (std::vector<std::string>{"init b", "init a", "init c", "link b", "link a", "link c",
                                                 "completed"}));
    EXPECT_EQ(InitManager::Last(), InitPhase::Completed);
    EXPECT_FALSE(InitManager::Failed());
}

TEST_F(InitManagerTest, PhasesWithoutPendingTasksPassInTheSameStep)
{
    Engine::TaskCompletionSource<> done;
    done.SetResult();
    // A task that is already finished counts as nothing to wait for.
    InitManager::WaitForAt(InitPhase::Save, done.GetTask());
    InitManager::Instance()->Init();
    EXPECT_EQ(InitManager::Current(), InitPhase::Completed);
    EXPECT_EQ(InitManager::Last(), InitPhase::Completed);
    EXPECT_EQ(journal, std::vector<std::string>{"completed"});
}

TEST_F(InitManagerTest, PhaseAwaitablesCompleteAtTheNextUpdateStepAndAreShared)
{
    Engine::SharedTask<> endOfStart = InitManager::WaitForEnd(InitPhase::Start);
    Engine::SharedTask<> startOfSave = InitManager::WaitForStart(InitPhase::Save);
    EXPECT_FALSE(endOfStart.IsCompleted()); // never within the call, even when already reached
    Frames();
    EXPECT_TRUE(endOfStart.IsCompleted());
    EXPECT_FALSE(startOfSave.IsCompleted());

    std::vector<int> order;
    // The closure is kept in a named variable because a coroutine reaches its captures through the
    // closure object. A temporary would be gone by the time the wait ends and the id is written.
    auto waiter = [&order](int id) -> Engine::Task<>
    {
        co_await InitManager::WaitForStart(InitPhase::Save);
        order.push_back(id);
    };
    waiter(1).Forget();
    waiter(2).Forget();
    InitManager::Instance()->Init();
    // Init has already passed the phase Save within the call, yet its awaitable completes only in
    // the next frame.
    EXPECT_FALSE(startOfSave.IsCompleted());
    Frames();
    EXPECT_TRUE(startOfSave.IsCompleted());
    EXPECT_TRUE(InitManager::WaitForStart(InitPhase::Save).IsCompleted()); // the same awaitable
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(InitManagerTest, AFailedTaskStopsStartUpAtItsPhaseAndIsReportedOnce)
{
    // Collects errors from tasks whose result nobody awaits, so the test can count the reports.
    Engine::UnobservedErrors::Capture errors;
    InitManager::WaitForAt(InitPhase::Save, FailAfterAFrame());
    InitManager::AddProjectStep("managers",
                                []
                                {
                                    ThrowingManager::Instance()->Prepare();
                                    RecordingManager<'z'>::Instance()->Prepare();
                                });
    // A later phase's task that fails early is reported only if the sequence gets there.
    InitManager::WaitForAt(InitPhase::Assets, FailAfterAFrame());
    InitManager::Instance()->Init();
    Frames(10);

    EXPECT_TRUE(InitManager::Failed());
    EXPECT_EQ(InitManager::Current(), InitPhase::Save);
    // Save was entered but did not end, so Last stays at the phase before it.
    EXPECT_EQ(InitManager::Last(), InitPhase::Remote);
    // Both failing tasks throw the same text, so it is the count of one that shows the Assets
    // failure was not reported.
    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_EQ(errors.Messages()[0], "save unreadable");
    // ManagerInit was not reached, so neither prepared manager was built.
    EXPECT_TRUE(journal.empty());
}

TEST_F(InitManagerTest, AThrowingInitFailsOnlyItsOwnTask)
{
    Engine::UnobservedErrors::Capture errors;
    InitManager::AddProjectStep("managers",
                                []
                                {
                                    ThrowingManager::Instance()->Prepare();
                                    RecordingManager<'z'>::Instance()->Prepare();
                                });
    InitManager::Instance()->Init();
    Frames(10);
    // The manager after it still builds itself; the sequence stops when it reaches the failed task.
    EXPECT_EQ(journal, std::vector<std::string>{"init z"});
    // The sequence stays in ManagerInit, which is why the journal has no link line for either
    // manager.
    EXPECT_EQ(InitManager::Current(), InitPhase::ManagerInit);
    EXPECT_TRUE(InitManager::Failed());
    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_EQ(errors.Messages()[0], "broken init");
}
