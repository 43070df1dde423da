/*
 * Drives frames: Step advances the clock, then runs the stages in enum order, and each stage does
 * its built-in work, if it has some, before its hooks. Loops nest through one static slot, where
 * each remembers the loop it displaced. Removed hooks are only blanked at first and leave their
 * lists at the end of the last stage.
 */
#include "engine/core/Frame.h"

#include "engine/core/MainThread.h"
#include "engine/core/UnobservedErrors.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{

namespace
{
FrameLoop*& CurrentSlot()
{
    static FrameLoop* current = nullptr;
    return current;
}
} // namespace

FrameLoop::FrameLoop() : previous(CurrentSlot()), lastRealtimeStep(std::chrono::steady_clock::now())
{
    CurrentSlot() = this;
}

FrameLoop::~FrameLoop()
{
    // Runs before the slot changes, so a task resumed by the cancellation still finds the same
    // current loop.
    scheduler.CancelAll();
    if (CurrentSlot() == this)
    {
        CurrentSlot() = previous;
    }
}

FrameLoop::HookId FrameLoop::AddHook(FrameStage at, std::function<void()> hook)
{
    // Ids start at 1, which leaves 0 free to mark a removed hook.
    HookId id = nextHookId++;
    hooks[static_cast<std::size_t>(at)].push_back(
        Hook{id, std::make_shared<const std::function<void()>>(std::move(hook))});
    return id;
}

void FrameLoop::RemoveHook(HookId id)
{
    for (auto& list : hooks)
    {
        for (auto& hook : list)
        {
            if (hook.id == id)
            {
                // Cleared rather than erased: the stage may be running this very list.
                hook.id = 0;
                hook.run = nullptr;
                hooksRemoved = true;
                return;
            }
        }
    }
}

void FrameLoop::Step(double unscaledDelta)
{
    // Checked before the clock moves, so a rejected nested call leaves the time as it was.
    if (inFrame)
    {
        throw std::logic_error("FrameLoop::Step called inside a frame");
    }
    time.BeginFrame(unscaledDelta);
    inFrame = true;
    for (std::size_t i = 0; i < kFrameStageCount; ++i)
    {
        RunStage(static_cast<FrameStage>(i));
    }
    inFrame = false;
    lastRealtimeStep = std::chrono::steady_clock::now();
}

void FrameLoop::StepRealtime(double maxDelta)
{
    auto now = std::chrono::steady_clock::now();
    double delta = std::chrono::duration<double>(now - lastRealtimeStep).count();
    // The inner max keeps the bounds ordered, since clamp is undefined when the upper one is below
    // the lower. With the default cap, a 2 s gap becomes a step of 1/3 s.
    Step(std::clamp(delta, 0.0, std::max(0.0, maxDelta)));
}

void FrameLoop::RunStage(FrameStage at)
{
    stage = at;
    switch (at)
    {
    case FrameStage::Update:
        MainThread::Drain();
        break;
    case FrameStage::UpdateTasks:
        scheduler.Run(Timing::Update, time);
        break;
    case FrameStage::PreLateUpdateTasks:
        scheduler.Run(Timing::PreLateUpdate, time);
        break;
    case FrameStage::LateUpdateTasks:
        scheduler.Run(Timing::LateUpdate, time);
        break;
    default:
        break;
    }
    auto& list = hooks[static_cast<std::size_t>(at)];
    // Hooks added during the stage run from the next frame on.
    const std::size_t count = list.size();
    // Indexed because a hook may add to this same list and reallocate it, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i)
    {
        // A shared copy, so that a hook may remove itself (or add others) while it runs.
        auto run = list[i].run;
        if (!run)
        {
            continue;
        }
        try
        {
            (*run)();
        }
        catch (...)
        {
            UnobservedErrors::Report(std::current_exception());
        }
    }
    // After the last stage's loop no list is being walked, so erasing cannot shift entries under a
    // running index.
    if (hooksRemoved && at == FrameStage::DeferredDestroy)
    {
        hooksRemoved = false;
        for (auto& stageHooks : hooks)
        {
            stageHooks.erase(
                std::remove_if(stageHooks.begin(), stageHooks.end(), [](const Hook& h) { return !h.run; }),
                stageHooks.end());
        }
    }
}

FrameLoop* FrameLoop::Current()
{
    return CurrentSlot();
}

FrameLoop& FrameLoop::Require()
{
    FrameLoop* loop = CurrentSlot();
    if (!loop)
    {
        throw std::logic_error("no frame loop exists");
    }
    return *loop;
}

} // namespace Engine
