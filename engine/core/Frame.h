#pragma once

#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

// The one order of a frame. Every frame runs these stages, in this order:
//   Input              platform input events are pumped and dispatched
//   Update             actions posted to the main thread are drained, then component Start and Update
//   UpdateTasks        tasks waiting at Timing::Update resume
//   Tweens             tweens and animations advance
//   PreLateUpdateTasks tasks waiting at Timing::PreLateUpdate resume
//   LateUpdate         component LateUpdate (buffered notices fire here)
//   LateUpdateTasks    tasks waiting at Timing::LateUpdate resume
//   Layout             rect layout
//   Render             drawing (never changes state)
//   DeferredDestroy    destroyed nodes and components are removed
// Modules plug into a stage with FrameLoop::AddHook; the loop itself knows no module.
enum class FrameStage : std::uint8_t
{
    Input,
    Update,
    UpdateTasks,
    Tweens,
    PreLateUpdateTasks,
    LateUpdate,
    LateUpdateTasks,
    Layout,
    Render,
    DeferredDestroy,
};

// Number of stages in a frame.
inline constexpr std::size_t kFrameStageCount = 10;

// Runs frames: advances the time, then every stage in order with its hooks, and resumes waiting
// tasks at their timing. The loop most recently created (and still alive) is the current one, which
// tasks wait on. Destroying the loop resumes every still waiting task as cancelled. Main thread only.
class FrameLoop
{
public:
    using HookId = std::uint64_t;

    // Creates the loop and makes it the current one.
    FrameLoop();
    // Cancels the waiting tasks and restores the previous current loop.
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Adds a hook to `stage`; hooks of one stage run in the order added (from the next frame when added
    // mid-frame).
    HookId AddHook(FrameStage stage, std::function<void()> hook);
    // Removes a hook; safe inside a hook.
    void RemoveHook(HookId id);

    // Runs one frame of `unscaledDelta` seconds (tests, `--fixed-dt`); throws std::logic_error inside a
    // frame.
    void Step(double unscaledDelta);
    // Runs one frame of the wall time since the previous one, capped at `maxDelta` seconds.
    void StepRealtime(double maxDelta = 1.0 / 3.0);

    // The frame time.
    Time& Clock() { return time; }
    // The frame time (read-only).
    const Time& Clock() const { return time; }
    // The waiting tasks.
    TaskScheduler& Tasks() { return scheduler; }
    // True while a frame runs.
    bool InFrame() const { return inFrame; }
    // The stage being run (meaningful while InFrame()).
    FrameStage CurrentStage() const { return stage; }

    // The current loop, or null when none exists.
    static FrameLoop* Current();
    // The current loop; throws std::logic_error when none exists.
    static FrameLoop& Require();

private:
    struct Hook
    {
        HookId id = 0;
        std::shared_ptr<const std::function<void()>> run;
    };

    void RunStage(FrameStage stage);

    Time time;
    TaskScheduler scheduler;
    std::array<std::vector<Hook>, kFrameStageCount> hooks;
    HookId nextHookId = 1;
    bool hooksRemoved = false;
    bool inFrame = false;
    FrameStage stage = FrameStage::Input;
    FrameLoop* previous = nullptr;
    std::chrono::steady_clock::time_point lastRealtimeStep;
};

} // namespace Engine
