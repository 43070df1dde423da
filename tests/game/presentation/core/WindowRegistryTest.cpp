/*
 * Boots the composed game in a test runtime until its start-up completes, then checks the windows
 * held by each scene that has an anchor. The walk fills a map from window type to node path, which
 * is used twice: a refused insert exposes a repeated type, and a second pass asks the window
 * manager for each type collected. Custom hooks are probed by really calling them, so their code
 * runs during the walk.
 */
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/NotImplementedError.h"
#include "game/presentation/core/SceneAnchor.h"
#include "game/presentation/core/SceneManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/SaveManager.h"
#include "support/ConfirmedAge.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using Presentation::TransformAnimationType;
using Presentation::Window;

namespace
{
class WindowRegistryTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        TestSupport::SeedConfirmedAge();
        // Cleared before the test as well as after it, so state left by an earlier test in the
        // same process cannot reach this one.
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
    }
    void TearDown() override
    {
        GameRuntimeTest::TearDown();
        State::SaveManager::ResetForTests();
        Bootstrap::StateSnapshot::ResetForTests();
    }
    // As a fixture member it is built before SetUp and destroyed after TearDown, so it spans both.
    TestSupport::ScopedMemoryPrefs prefs;
};

// Whether a hook that raises NotImplementedError in the base is overridden: the base raises it at once.
template <typename Call> bool Overridden(Call call)
{
    try
    {
        call();
    }
    catch (const Presentation::NotImplementedError&)
    {
        return false;
    }
    catch (...)
    {
    }
    // Reached on a normal return and after any other exception: an override that fails on the
    // test's state still counts as present.
    return true;
}
} // namespace

// One check over every window the game's scenes register: a unique type, a canvas where the window
// sorts by its own, and a Custom behaviour only where the window supplies it.
TEST_F(WindowRegistryTest, EveryRegisteredWindowIsWellFormed)
{
    Bootstrap::GameComposition::Register(*runtime);
    runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
    for (int frame = 0; frame < 120 && State::InitManager::Current() != State::InitPhase::Completed; ++frame)
    {
        Frames();
    }
    // The loop also ends after 120 passes without completion; this fatal check stops the test
    // there instead of walking a half-started game.
    ASSERT_EQ(State::InitManager::Current(), State::InitPhase::Completed);
    Frames(2);
    // The start-up registered the authored battle grids with the asset registry.
    EXPECT_NE(Presentation::AssetManager::Instance()->GetTemplate("stage_1"), nullptr);

    std::map<Presentation::WindowType, std::string> seen;
    for (Engine::Scene* scene : runtime->Scenes())
    {
        Presentation::SceneAnchor* anchor = Presentation::SceneManager::Instance()->AnchorOf(*scene);
        if (anchor == nullptr)
        {
            continue;
        }
        for (const auto& held : anchor->WindowRegister())
        {
            Window* window = held.Get();
            ASSERT_NE(window, nullptr) << scene->Name() << ": a window of the register is gone";
            const std::string where = window->GetNode().Path();
            // A failed emplace keeps the first entry, so for a type held at A and then B the
            // message reads "B repeats the type of A".
            auto [previous, unique] = seen.emplace(window->windowType, where);
            EXPECT_TRUE(unique) << where << " repeats the type of " << previous->second;
            EXPECT_NE(window->windowType, Presentation::WindowType::None) << where;
            if (window->useCanvas)
            {
                EXPECT_NE(window->CanvasWidget(), nullptr) << where << " sorts by a canvas it lacks";
            }
            // Cancelled before the hook receives it, so an override that checks the token can stop
            // early. Only an exception thrown out of the call expression itself reaches
            // Overridden.
            Engine::CancellationSource cancelled;
            cancelled.Cancel();
            if (window->animationOpen == TransformAnimationType::Custom ||
                window->animationClose == TransformAnimationType::Custom)
            {
                EXPECT_TRUE(Overridden([&] { window->AnimationCustom(0, 0, 1, cancelled.Token()).Forget(); }))
                    << where << " has a Custom animation and no AnimationCustom";
            }
            if (window->backBehaviour == Presentation::WindowBackBehaviour::Custom)
            {
                EXPECT_TRUE(Overridden([&] { window->BackCustomBehaviour(); })) << where;
            }
            if (window->backgroundBehaviour == Presentation::WindowBackgroundBehaviour::Custom)
            {
                EXPECT_TRUE(Overridden([&] { window->BackgroundCustomBehaviour(); })) << where;
            }
        }
    }
    // Runs after all scenes are walked, with one lookup per distinct type.
    for (const auto& [type, where] : seen)
    {
        EXPECT_NE(Presentation::WindowManager::Instance()->FindWindow(type), nullptr) << where << " is not registered";
    }
}
