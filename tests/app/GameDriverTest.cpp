/*
 * Runs the automation commands that GameDriver registers against a small widget tree and checks
 * their results, clicks and frame counts. The fixture puts two buttons on a canvas, and Run looks
 * up a command's handler, then calls the step it returns once per UI frame until a result appears.
 * Clicks and screenshot paths are logged in vectors that the tests compare. The command registry
 * and the clock are shared by the whole process, so the fixture resets them around each test.
 */
#include "app/GameDriver.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/bootstrap/AutomationCommands.h"
#include "game/bootstrap/UiSnapshot.h"
#include "game/presentation/core/BackKey.h"
#include "game/state/core/TimeManager.h"

#include <gtest/gtest.h>

using namespace App;
using Bootstrap::AutomationCommands;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::Widget;

namespace
{
class GameDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the registry first, so that the commands registered next are bound to this
        // fixture's ui.
        AutomationCommands::ResetForTests();
        ui.GetScreen().SetSize({540, 960});
        GameDriver::Register(ui,
                             [this](const std::filesystem::path& file, std::string& error)
                             {
                                 // Logs the path before answering, so a failed shot is listed too.
                                 // The error text is set even on success, which means the driver
                                 // has to go by the returned bool.
                                 shots.push_back(file.string());
                                 error = "disk full";
                                 return file != "full.png";
                             });
        canvas = &ui.Root().Add<Widget>("Canvas");
        canvas->Stretch();
        canvas->MakeCanvas(0);
        play = &AddButton("Play", {0, 200});
        other = &AddButton("Other", {0, -200});
        // A frame of zero length lets the UI process the new tree before a command looks at it,
        // without time passing.
        ui.Frame(0);
    }

    void TearDown() override
    {
        // The clock test moves the game's time forward by an hour; without this reset later tests
        // would see the shifted time.
        GameDriver::ResetClock();
        AutomationCommands::ResetForTests();
    }

    Button& AddButton(const std::string& name, Engine::Render::Vec2 at)
    {
        auto& button = canvas->Add<Button>(name);
        button.SetSize({300, 120});
        button.anchoredPosition = at;
        // The face is the child that receives the pointer, so a tap counts as a click when the
        // press on the child reaches the button above it in the tree.
        auto& face = button.Add<Image>("Face");
        face.Stretch();
        face.raycastTarget = true;
        // The name is captured by value, since the reference parameter may be gone when the click
        // comes.
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    // Runs a driver command to its end with one UI frame between its steps: the result and the
    // number of frames it took.
    std::pair<AutomationCommands::Result, int> Run(const std::string& name, std::vector<std::string> words)
    {
        const auto* handler = AutomationCommands::Find(name);
        if (handler == nullptr)
        {
            return {{false, "unknown command"}, 0};
        }
        auto started = (*handler)(words);
        // A handler answers with a text when it refuses its arguments, otherwise with a step to
        // run.
        if (auto* problem = std::get_if<std::string>(&started))
        {
            return {{false, *problem}, 0};
        }
        auto step = std::get<AutomationCommands::Step>(started);
        // The step runs before the first frame, so the count is the number of frames between
        // calls: a result on the third call reports 2.
        for (int frame = 0; step && frame < 100000; ++frame)
        {
            if (auto result = step())
            {
                return {*result, frame};
            }
            ui.Frame(1.0f / 60.0f);
        }
        // An empty step means that the handler did all the work itself, as a success after 0
        // frames.
        return {{true, {}}, 0};
    }

    // Declared before ui, which is built from it and must be destroyed first.
    Engine::Runtime runtime;
    Engine::UI::UiSystem ui{runtime};
    Widget* canvas = nullptr;
    Button* play = nullptr;
    Button* other = nullptr;
    std::vector<std::string> clicks;
    std::vector<std::string> shots;
};
} // namespace

TEST_F(GameDriverTest, TapClicksThroughTheRealInputByFullOrTopRelativePath)
{
    auto [result, frames] = Run("tap", {"UI/Canvas/Play"});
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(frames, 2); // the press, then the release
    // The same kind of path without the leading "UI/" has to work as well.
    EXPECT_EQ(Run("tap", {"Canvas/Other"}).first.reason, "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Other"}));
}

TEST_F(GameDriverTest, TapFailsWithTheReasonAndClicksNothing)
{
    // Each widget is given one obstacle, so each refusal below has a single cause and its own
    // message.
    other->SetInteractable(false);
    auto& hidden = AddButton("Hidden", {0, 0});
    hidden.SetActive(false);
    // A panel laid over Play takes its presses.
    auto& cover = canvas->Add<Image>("Cover");
    // Larger than Play (300 by 120) and centred on it, so no part of the button stays reachable.
    cover.SetSize({400, 200});
    cover.anchoredPosition = {0, 200};
    ui.Frame(0);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Canvas/Nowhere", "no widget at 'Canvas/Nowhere'"},
        {"Canvas/Hidden", "'Canvas/Hidden' is inactive"},
        {"Canvas/Other", "'Canvas/Other' is not interactable"},
        {"Canvas/Play", "'Canvas/Play' is covered by 'UI/Canvas/Cover'"},
    };
    // The covering widget is reported by its full path, even though the command used the short
    // one.
    for (const auto& [path, reason] : cases)
    {
        auto result = Run("tap", {path}).first;
        EXPECT_FALSE(result.ok) << path;
        EXPECT_EQ(result.reason, reason);
    }
    EXPECT_FALSE(Run("tap", {}).first.ok);
    // Also proves that the refused tap on the covered button sent no press through to it.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GameDriverTest, PathsTakeTheNthOfSiblingsOfOneNameAsTheStateSnapshotNamesIt)
{
    std::vector<Widget*> rows;
    for (int i = 0; i < 3; ++i)
    {
        rows.push_back(&canvas->Add<Widget>("Row"));
    }
    Widget& mark = rows[1]->Add<Widget>("Mark");
    // The snapshot's keys are the names a script author copies into paths, so both sides must
    // number siblings alike: the first stays plain "Row", the next are "Row#2" and "Row#3".
    const nlohmann::json listed =
        Bootstrap::UiSnapshot::Tree(ui).at("UI").at("children").at("Canvas").at("children");
    ASSERT_TRUE(listed.contains("Row#2") && listed.contains("Row#3"));

    // "Row" and "Row#1" are the same widget. Mark hangs under the second row, so the third has
    // none. A suffix that is no number, or one too large for a 32-bit int, finds nothing instead
    // of falling back to some row.
    const std::vector<std::pair<std::string, Widget*>> cases = {
        {"UI/Canvas/Row", rows[0]},     {"UI/Canvas/Row#1", rows[0]}, {"UI/Canvas/Row#2", rows[1]},
        {"Canvas/Row#3", rows[2]},      {"Canvas/Row#2/Mark", &mark}, {"UI/Canvas/Row#4", nullptr},
        {"Canvas/Row#3/Mark", nullptr}, {"Canvas/Row#x", nullptr},    {"Canvas/Row#99999999999", nullptr},
    };
    for (const auto& [path, widget] : cases)
    {
        EXPECT_EQ(GameDriver::FindWidget(ui, path), widget) << path;
    }
}

TEST_F(GameDriverTest, DragPressesOnTheFirstMovesThroughTheOthersAndReleasesOnTheLast)
{
    std::vector<std::string> seen;
    auto& source = canvas->Add<Image>("Source");
    source.SetSize({100, 100});
    source.anchoredPosition = {-150, 0};
    source.Hooks().onBeginDrag = [&](Engine::UI::PointerEvent&) { seen.push_back("begin"); };
    int moves = 0;
    source.Hooks().onDrag = [&](Engine::UI::PointerEvent&) { ++moves; };
    source.Hooks().onEndDrag = [&](Engine::UI::PointerEvent&) { seen.push_back("end"); };
    auto& target = canvas->Add<Image>("Target");
    target.SetSize({100, 100});
    target.anchoredPosition = {150, 0};
    target.Hooks().onDrop = [&](Engine::UI::PointerEvent&) { seen.push_back("drop"); };
    ui.Frame(0);

    auto [result, frames] = Run("drag", {"Canvas/Source", "Canvas/Play", "Canvas/Target"});
    EXPECT_TRUE(result.ok) << result.reason;
    // Three stops make two legs; the two further frames equal what a tap takes.
    EXPECT_EQ(frames, 2 + 2 * GameDriver::dragFramesPerLeg);
    // The target hears the drop before the source hears the end of the drag.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drop", "end"}));
    // A lower bound that lets one frame of the legs pass without an onDrag call.
    EXPECT_GE(moves, 2 * GameDriver::dragFramesPerLeg - 1);
    // Play is a waypoint here, and passing over it must not click it.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Run("drag", {"Canvas/Source"}).first.reason, "needs at least two widget paths");
    EXPECT_EQ(Run("drag", {"Canvas/Source", "Canvas/Gone"}).first.reason, "no widget at 'Canvas/Gone'");
}

TEST_F(GameDriverTest, BackIdleClockAndScreenshot)
{
    int backs = 0;
    auto subscription = Presentation::BackKey::Pressed().Subscribe([&] { ++backs; });
    EXPECT_EQ(Run("back", {}).second, 1);
    EXPECT_EQ(backs, 1);
    // The callback refers to a local counter, so it has to be removed before the test returns.
    Presentation::BackKey::Pressed().Unsubscribe(subscription);

    int busyFrames = 3;
    // Answers true while the counter goes 3, 2, 1 and false on the fourth call, so idle waits
    // exactly 3 frames.
    AutomationCommands::RegisterBusy("replay", [&] { return busyFrames-- > 0; });
    auto idle = Run("idle", {});
    EXPECT_TRUE(idle.first.ok);
    EXPECT_EQ(idle.second, 3);

    auto before = State::TimeManager::Now();
    EXPECT_TRUE(Run("clock", {"+3600"}).first.ok);
    EXPECT_TRUE(Run("clock", {"+1.5"}).first.ok);
    // The two offsets add up: 3600 + 1.5 = 3601.5 seconds. The tolerance covers the real time that
    // passes between the two readings.
    double moved = (State::TimeManager::Now() - before).TotalSeconds();
    EXPECT_NEAR(moved, 3601.5, 1.0);
    // In turn: no plus sign, no number, a second sign, a unit, and a value that is not a number.
    for (const char* bad : {"3600", "+", "+-5", "+1h", "+nan"})
    {
        EXPECT_FALSE(Run("clock", {bad}).first.ok) << bad;
    }

    EXPECT_TRUE(Run("screenshot", {"shot.png"}).first.ok);
    EXPECT_EQ(Run("screenshot", {"full.png"}).first.reason, "cannot write 'full.png': disk full");
    EXPECT_EQ(shots, (std::vector<std::string>{"shot.png", "full.png"}));
}
