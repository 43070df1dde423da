/*
 * Drives the script runner against a fake host, with frames and time supplied by the test. A
 * helper parses one line, starts it and then alternates Poll with OnFrame until a result appears,
 * so the number it returns beside the result is the count of frames the command needed. Tests set
 * the host's public fields beforehand or between frames, then check results, failure reasons and
 * frame counts. One runner serves several commands in a test, so each command also shows that the
 * one before it left nothing behind.
 */
#include "app/automation/ScriptRunner.h"

#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <vector>

using namespace App;

namespace
{
// The queries read the public fields afresh at each call, so a change made between two frames is
// seen by the next Poll. StartCommand answers either with a step to call or with a text saying why
// the command cannot start.
class FakeHost : public ScriptHost
{
public:
    // The index in this list is the phase's order: Start is 0, Save 1, Completed 2. `current`
    // indexes it unchecked, so it must stay within that range.
    std::vector<std::string> phases{"Start", "Save", "Completed"};
    int current = 0;
    bool failed = false;
    nlohmann::ordered_json snapshot = {{"phase", "Start"}};

    std::optional<int> PhaseOrder(const std::string& name) const override
    {
        for (size_t i = 0; i < phases.size(); ++i)
        {
            if (phases[i] == name)
            {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }
    int CurrentPhaseOrder() const override { return current; }
    std::string CurrentPhaseName() const override { return phases[static_cast<size_t>(current)]; }
    bool StartupFailed() const override { return failed; }
    nlohmann::ordered_json Snapshot() const override { return snapshot; }
    // "wait N" succeeds after N frames, "refuse" fails on its first step, "now" needs no frame.
    std::variant<CommandStep, std::string> StartCommand(const std::string& name,
                                                        const std::vector<std::string>& words) override
    {
        if (name == "wait" && words.size() == 1)
        {
            // The step is called after StartCommand has returned, so it holds a share of a count
            // on the heap; a reference to a local would dangle. The word must be a number, as
            // std::stoi throws otherwise.
            auto left = std::make_shared<int>(std::stoi(words[0]));
            return CommandStep([left]() -> std::optional<ScriptResult>
                               {
                                   // Zero is tested before counting down, so "wait 3" answers
                                   // nothing three times and succeeds at the fourth call, with
                                   // three frames in between.
                                   if (*left == 0)
                                   {
                                       return ScriptResult{};
                                   }
                                   --*left;
                                   return std::nullopt;
                               });
        }
        if (name == "wait")
        {
            return std::string("needs a number of frames");
        }
        if (name == "refuse")
        {
            return CommandStep([]() -> std::optional<ScriptResult> { return ScriptResult{false, "covered", {}}; });
        }
        if (name == "now")
        {
            // An empty step means there is nothing to wait for, and the runner must end the
            // command at frame 0.
            return CommandStep(nullptr);
        }
        return std::string("unknown command");
    }
};

ScriptCommand Parse(std::string_view line)
{
    // The line must hold a valid command: std::get throws std::bad_variant_access if the parser
    // gave the other alternative.
    return std::get<ScriptCommand>(*ScriptParser::ParseLine(line));
}

// Runs a command to its end; `onFrame` changes the host after each frame.
std::pair<ScriptResult, int> RunCommand(ScriptRunner& runner, std::string_view line,
                                        const std::function<void(int)>& onFrame, double dt = 1.0 / 60.0)
{
    runner.Start(Parse(line));
    // The bound turns a command that never ends into a failed result with frame -1 instead of a
    // hanging test.
    for (int frame = 0; frame < 1000000; ++frame)
    {
        // Polling comes before the first OnFrame, so a command that needs no frame reports 0.
        if (auto result = runner.Poll())
        {
            return {*result, frame};
        }
        runner.OnFrame(dt);
        onFrame(frame + 1);
    }
    return {ScriptResult{false, "never ended", {}}, -1};
}
} // namespace

TEST(ScriptRunnerTest, FrameAndSecondCommandsRunTheRightNumberOfFrames)
{
    FakeHost host;
    ScriptRunner runner(host);
    auto noop = [](int) {};
    EXPECT_EQ(RunCommand(runner, "frames 0", noop).second, 0);
    EXPECT_EQ(RunCommand(runner, "frames 5", noop).second, 5);
    // Adding 1.0 / 60.0 sixty times need not give exactly 1 in floating point, yet it must not
    // cost a 61st frame. With 0.0166667, 59 frames give about 0.983 and 60 give 1.000002, so the
    // answer is 60 again.
    EXPECT_EQ(RunCommand(runner, "seconds 1", noop, 1.0 / 60.0).second, 60);
    EXPECT_EQ(RunCommand(runner, "seconds 1", noop, 0.0166667).second, 60);
    EXPECT_TRUE(runner.Idle());
}

TEST(ScriptRunnerTest, UntilPhaseWaitsFailsOnStartupFailureAndOnUnknownPhases)
{
    FakeHost host;
    ScriptRunner runner(host);
    // The phase is Save after frames 1 and 2 and Completed after frame 3, so the Poll that follows
    // frame 3 succeeds.
    auto [reached, frames] =
        RunCommand(runner, "until-phase Completed", [&](int frame) { host.current = frame >= 3 ? 2 : 1; });
    EXPECT_TRUE(reached.ok);
    EXPECT_EQ(frames, 3);

    // Back to Save, short of the target, so that the command has to wait and the failure reason
    // has this phase to name.
    host.current = 1;
    auto [failed, failedAt] =
        RunCommand(runner, "until-phase Completed", [&](int frame) { host.failed = frame >= 2; });
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.reason, "start-up failed at phase Save");
    EXPECT_EQ(failedAt, 2);

    host.failed = false;
    auto unknown = RunCommand(runner, "until-phase Nowhere", [](int) {}).first;
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.reason.find("unknown phase"), std::string::npos);

    // The phase stays at Save while each frame counts as a whole second. The runner has to give up
    // by itself before the helper's bound, whose "never ended" would not match the text sought.
    auto stuck = RunCommand(
        runner, "until-phase Completed", [](int) {}, 1.0);
    EXPECT_FALSE(stuck.first.ok);
    EXPECT_NE(stuck.first.reason.find("not reached"), std::string::npos);
}

TEST(ScriptRunnerTest, ExpectComparesAndDumpWritesTheSnapshot)
{
    FakeHost host;
    // Members in the order the record is written, not sorted.
    host.snapshot = {{"phase", "Completed"}, {"save", {{"level", 3}, {"coins", 7}}}};
    ScriptRunner runner(host);
    auto noop = [](int) {};
    EXPECT_TRUE(RunCommand(runner, "expect /phase \"Completed\"", noop).first.ok);
    EXPECT_TRUE(RunCommand(runner, "expect /save/level 3", noop).first.ok);

    auto wrong = RunCommand(runner, "expect /phase \"Save\"", noop).first;
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.reason, "/phase is \"Completed\", expected \"Save\"");
    auto missing = RunCommand(runner, "expect /windows 1", noop).first;
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.reason, "/windows is missing from the snapshot");

    auto dumped = RunCommand(runner, "dump -", noop).first;
    // With "-" the text comes back in the result's output. This must be an ASSERT because the next
    // line dereferences it.
    ASSERT_TRUE(dumped.output);
    EXPECT_EQ(*dumped.output, R"({"phase":"Completed","save":{"level":3,"coins":7}})");
    // An object is compared whatever the order of its members.
    EXPECT_TRUE(RunCommand(runner, "expect /save {\"coins\": 7, \"level\": 3}", noop).first.ok);

    auto unwritable = RunCommand(runner, "dump /nonexistent-folder/x.json", noop).first;
    EXPECT_FALSE(unwritable.ok);
}

TEST(ScriptRunnerTest, GameCommandsRunFrameByFrameAndNameThemselvesInFailures)
{
    FakeHost host;
    ScriptRunner runner(host);
    auto noop = [](int) {};
    auto waited = RunCommand(runner, "wait 3", noop);
    EXPECT_TRUE(waited.first.ok);
    EXPECT_EQ(waited.second, 3);
    EXPECT_EQ(RunCommand(runner, "now", noop).second, 0);
    EXPECT_TRUE(runner.Idle());

    // The host gives only the reason; the runner puts the command's name and a colon before it,
    // both when a command cannot start and when a step fails. For "fly away" the name is "fly",
    // without the argument.
    EXPECT_EQ(RunCommand(runner, "wait", noop).first.reason, "wait: needs a number of frames");
    EXPECT_EQ(RunCommand(runner, "refuse", noop).first.reason, "refuse: covered");
    auto unknown = RunCommand(runner, "fly away", noop);
    EXPECT_FALSE(unknown.first.ok);
    EXPECT_EQ(unknown.first.reason, "fly: unknown command");
    EXPECT_EQ(unknown.second, 0);
    // A command after a failed one starts afresh.
    EXPECT_EQ(RunCommand(runner, "wait 1", noop).second, 1);
}
