/*
 * Runs the start-up phases against stub scenes and checks which scenes stay loaded, how scene
 * anchors register and open their first window, and how the loading display follows progress or
 * failure. The fixture registers the scenes and adds the scene manager as a start-up step; a test
 * then sets up its starting scene, begins the sequence and pumps frames until a phase is reached.
 * To hold the sequence at a phase, a test makes that phase wait for a task which it later
 * completes or fails by hand.
 */
#include "game/presentation/core/SceneManager.h"

#include "engine/core/SharedTask.h"
#include "engine/core/UnobservedErrors.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/InitialDisplay.h"
#include "game/presentation/core/SceneAnchor.h"
#include "game/presentation/core/WindowManager.h"
#include "support/FinishedTutorial.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using Presentation::InitialDisplay;
using Presentation::SceneAnchor;
using Presentation::SceneManager;
using Presentation::WindowType;
using State::InitManager;
using State::InitPhase;

namespace
{
class SceneManagerTest : public Testing::GameRuntimeTest
{
protected:
    // The base set-up comes first because the scene registrations go through its runtime.
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        for (const char* name : {"InitialLoader", "SceneLoader", "Main"})
        {
            runtime->RegisterScene(name,
                                   [this, name](Engine::Scene& scene)
                                   {
                                       // Counted at every build, so a scene loaded twice shows as
                                       // 2 even if one copy has been unloaded since.
                                       ++builds[name];
                                       scene.AddRoot(name);
                                   });
        }
        InitManager::AddProjectStep("scenes", [] { SceneManager::Instance()->Init(); });
    }

    // Pumps frames until the phase is reached or passed, relying on the phases being ordered.
    // After 30 rounds it returns without reporting anything, so a stalled start-up shows in the
    // expectations that follow the call.
    void RunUntil(InitPhase phase)
    {
        for (int i = 0; i < 30 && InitManager::Current() < phase; ++i)
        {
            Frames();
        }
    }

    // A scene on its way out can still be in the runtime's list, so those marked as unloading are
    // left out. The rest keep the runtime's order, which matters where the result is compared with
    // a vector.
    std::vector<std::string> LoadedScenes() const
    {
        std::vector<std::string> names;
        for (Engine::Scene* scene : runtime->Scenes())
        {
            if (!scene->IsUnloading())
            {
                names.push_back(scene->Name());
            }
        }
        return names;
    }

    // The anchor gets empty window and hideable lists, so the initial window is the one thing a
    // test varies.
    static SceneAnchor& AddAnchor(Engine::Scene& scene, WindowType initial = WindowType::None)
    {
        return scene.AddRoot("Anchor").AddComponent<SceneAnchor>(
            std::vector<Engine::Ref<Presentation::Window>>{},
            std::vector<Engine::Ref<Presentation::Hideable>>{}, initial);
    }

    // Builds per scene name since the fixture was set up.
    std::map<std::string, int> builds;
};
} // namespace

TEST_F(SceneManagerTest, StartUpLoadsTheSceneLoaderAndMainThenUnloadsTheLoaders)
{
    runtime->SetActiveScene(runtime->LoadScene("InitialLoader"));
    InitManager::Instance()->Init();
    RunUntil(InitPhase::Completed);
    Frames(2);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Main"});
    // Comparing the whole map also rules out extra builds: the initial loader was built once by
    // the test's own load, the other two once by the sequence.
    EXPECT_EQ(builds, (std::map<std::string, int>{{"InitialLoader", 1}, {"Main", 1}, {"SceneLoader", 1}}));
}

TEST_F(SceneManagerTest, StartingFromMainDoesNotLoadItTwice)
{
    runtime->SetActiveScene(runtime->LoadScene("Main"));
    InitManager::Instance()->Init();
    RunUntil(InitPhase::Completed);
    Frames(2);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Main"});
    EXPECT_EQ(builds["Main"], 1);
    // The initial loader is built although the test started from Main, yet it is gone again by the
    // time start-up is over.
    EXPECT_EQ(builds["InitialLoader"], 1);
}

TEST_F(SceneManagerTest, AnchorsRegisterOncePerSceneAndOpenTheirInitialWindowAtCleanup)
{
    // Without this the anchor would leave its initial window closed, as the next test shows.
    TestSupport::AssumeTutorialFinished();
    auto* windows = Presentation::WindowManager::Instance();
    windows->Init();
    windows->Link();
    Engine::Scene& scene = runtime->CreateScene("Level");
    Presentation::WindowSettings stageList;
    stageList.windowType = WindowType::StageList;
    stageList.isAnimated = false;
    windows->Register(scene.AddRoot("StageList").AddComponent<Presentation::Window>(stageList));
    SceneAnchor& anchor = AddAnchor(scene, WindowType::StageList);
    // No frame has run yet, so the anchor must have registered while it was being added.
    EXPECT_EQ(SceneManager::Instance()->AnchorOf(scene), &anchor);
    {
        // The second anchor's registration fails in its wake-up hook, which reports the error.
        Engine::UnobservedErrors::Capture errors;
        AddAnchor(scene);
        EXPECT_EQ(errors.Messages(), std::vector<std::string>{"the scene 'Level' already has an anchor"});
    }
    // The refused second anchor must not displace the first.
    EXPECT_EQ(SceneManager::Instance()->AnchorOf(scene), &anchor);

    Frames(); // the anchor's first frame starts the sequence and joins Cleanup
    EXPECT_TRUE(InitManager::Started());
    // The test never calls Init on the init manager; the sequence running here is the one the
    // anchor started.
    RunUntil(InitPhase::Completed);
    EXPECT_EQ(InitManager::Current(), InitPhase::Completed);
    EXPECT_TRUE(windows->IsOpen(WindowType::StageList));
}

TEST_F(SceneManagerTest, WhileTheTutorialIsUnfinishedAnAnchorOpensNothingAndStartUpCompletes)
{
    // A new player: the tutorial opens its own first screen.
    auto* windows = Presentation::WindowManager::Instance();
    windows->Init();
    windows->Link();
    Engine::Scene& scene = runtime->CreateScene("Level");
    Presentation::WindowSettings stageList;
    stageList.windowType = WindowType::StageList;
    stageList.isAnimated = false;
    windows->Register(scene.AddRoot("StageList").AddComponent<Presentation::Window>(stageList));
    // The window and anchor are set up as in the previous test, and just the tutorial state
    // differs. Start-up must still reach Completed, so an anchor with nothing to open may not hold
    // up the sequence.
    AddAnchor(scene, WindowType::StageList);
    Frames();
    RunUntil(InitPhase::Completed);
    EXPECT_EQ(InitManager::Current(), InitPhase::Completed);
    EXPECT_FALSE(windows->IsOpen(WindowType::StageList));
}

TEST_F(SceneManagerTest, LoadingDisplayFollowsThePhasesAndRemovesItselfAtCompleted)
{
    Engine::TaskCompletionSource<> save;
    // Save cannot finish until the test completes this task, which keeps the phase steady while
    // the display is examined. The wait is added before the sequence starts.
    InitManager::WaitForAt(InitPhase::Save, save.GetTask());
    Engine::Scene& scene = runtime->LoadScene("InitialLoader");
    InitialDisplay& display = scene.Root(0).AddChild("Display").AddComponent<InitialDisplay>();
    // The view is built in the persistent scene, so it does not depend on the loader scene, which
    // start-up unloads.
    display.SetView(InitialDisplay::BuildView(runtime->PersistentScene()));
    // These references turn false once their targets are destroyed. The plain reference to the
    // display must not be used after Completed, which is why the final checks go through the
    // handles.
    Engine::Ref<Engine::UI::Widget> look = display.GetView().screen;
    Engine::Ref<InitialDisplay> handle = &display;
    EXPECT_EQ(display.GetNode().Parent(), &InitManager::Instance()->GetNode()); // outlives its scene
    EXPECT_EQ(display.Progress(), 0.0f);

    InitManager::Instance()->Init();
    Frames();
    EXPECT_EQ(InitManager::Current(), InitPhase::Save);
    // Progress is a fraction of the whole sequence, 5/11 or about 0.45 at Save, and the bar's fill
    // amount must carry the same value.
    EXPECT_FLOAT_EQ(display.Progress(), 5.0f / 11.0f);
    EXPECT_EQ(display.GetState(), InitialDisplay::DisplayState::Loading);
    EXPECT_FLOAT_EQ(display.GetView().progressBar->fillAmount, 5.0f / 11.0f);
    EXPECT_FALSE(display.GetView().status->ActiveSelf());

    save.SetResult();
    RunUntil(InitPhase::Completed);
    Frames();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(look); // the look goes with it
}

namespace
{
// The player's language as the localization service reads it: one table with the failure line.
class OneLanguage final : public QOV::Localization::ILocalizationPrefs
{
public:
    int GetInt(const std::string&, int defaultValue) override { return defaultValue; }
    // Answers "en" for whatever key is asked and ignores the default, so the language does not
    // depend on anything stored on the machine.
    std::string GetString(const std::string&, const std::string&) override { return "en"; }
    void SetString(const std::string&, const std::string&) override {}
    void DeleteKey(const std::string&) override {}
    void Save() override {}
};
} // namespace

TEST_F(SceneManagerTest, LoadingDisplayStaysAndShowsAFailedStartUp)
{
    QOV::Localization::LocalizationManager::Environment texts;
    // Serves two resources: the settings naming "en" as the sole language, and that language's
    // table, whose name ends in the resource id. Other names count as absent.
    texts.readResource = [](const std::string& name) -> std::optional<std::string>
    {
        if (name == "LocalizationSettings")
        {
            return std::string(R"({"languages": [{"id": "en", "resourceId": "en"}]})");
        }
        if (name == "Languages/langres-en")
        {
            return std::string(R"({"strings": {"startup_failed": "The game could not start"}})");
        }
        return std::nullopt;
    };
    texts.prefs = std::make_shared<OneLanguage>();
    QOV::Localization::LocalizationManager::Configure(texts);
    Engine::UnobservedErrors::Capture errors;
    Engine::TaskCompletionSource<> save;
    InitManager::WaitForAt(InitPhase::Save, save.GetTask());
    InitialDisplay& display =
        runtime->CreateScene("Loader").AddRoot("Display").AddComponent<InitialDisplay>();
    display.SetView(InitialDisplay::BuildView(runtime->PersistentScene()));
    InitManager::Instance()->Init();
    // The task fails instead of completing, so the sequence stops at Save and progress stays at
    // the 5/11 seen in the successful run.
    save.SetException(std::make_exception_ptr(std::runtime_error("no save")));
    // A fixed number of frames, because Completed is never reached here and there is no later
    // phase to wait for.
    Frames(5);
    EXPECT_EQ(display.GetState(), InitialDisplay::DisplayState::Failed);
    EXPECT_FLOAT_EQ(display.Progress(), 5.0f / 11.0f);
    EXPECT_EQ(display.GetView().progressBar->Sprite(), InitialDisplay::failedFill);
    EXPECT_TRUE(display.GetView().status->ActiveSelf());
    EXPECT_EQ(display.GetView().status->Text(), "The game could not start");
    // Capturing the error keeps the expected failure inside the test, and the comparison shows
    // that it is reported exactly once.
    EXPECT_EQ(errors.Messages(), std::vector<std::string>{"no save"});
    // The localization set-up is static and the fixture does not reset it. Failed expectations
    // above do not end the test, so this line is still reached after one.
    QOV::Localization::LocalizationManager::Configure({});
}
