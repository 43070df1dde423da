#pragma once

// What a task can wait for: the next frame, a delay, a condition, several tasks.
//
//   co_await Engine::NextFrame();                                  // next frame, Timing::Update
//   co_await Engine::NextFrame(Engine::Timing::LateUpdate, token); // next frame, after LateUpdate
//   co_await Engine::Delay(1.5, token);                            // scaled seconds
//   co_await Engine::Delay(1.5, Engine::DelayType::Realtime);      // unscaled seconds
//   co_await Engine::WaitUntil([&] { return ready; });             // tested once per frame
//   co_await Engine::WhenAll(std::move(tasks));
//
// Every wait resumes from the current frame loop (FrameLoop::Current()). A wait given a cancelled
// token ends with TaskCanceled: at once when it is already cancelled, otherwise at its next check.

#include "engine/core/Cancellation.h"
#include "engine/core/Frame.h"
#include "engine/core/Task.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <vector>

namespace Engine
{

namespace Detail
{
// The shared part of the frame waits: registration with the current loop and the outcome.
class FrameWait : public WaitEntry
{
public:
    bool await_ready() noexcept
    {
        canceled = token.IsCancellationRequested();
        return canceled;
    }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        FrameLoop& loop = FrameLoop::Require();
        handle = awaiting;
        frame = loop.Clock().FrameCount();
        canceled = false;
        error = nullptr;
        Start(loop.Clock());
        loop.Tasks().Add(timing, this);
    }
    void await_resume() const
    {
        if (canceled)
        {
            throw TaskCanceled();
        }
        if (error)
        {
            std::rethrow_exception(error);
        }
    }

protected:
    FrameWait(Timing at, CancellationToken cancel)
    {
        timing = at;
        token = std::move(cancel);
    }
    ~FrameWait() = default;
    virtual void Start(const Time&) {}

    Timing timing = Timing::Update;
};
} // namespace Detail

// Waits until `timing` of the next frame.
class NextFrame final : public Detail::FrameWait
{
public:
    // The next frame at `timing`, ended early by `token`.
    explicit NextFrame(Timing timing = Timing::Update, CancellationToken token = {})
        : FrameWait(timing, std::move(token))
    {
    }
    // The next frame at Timing::Update, ended early by `token`.
    explicit NextFrame(CancellationToken token) : FrameWait(Timing::Update, std::move(token)) {}
    // Over once a later frame has begun.
    bool IsReady(const Time& time) override { return time.FrameCount() > frame; }
};

// Which clock a Delay counts.
enum class DelayType : std::uint8_t
{
    Scaled,   // game time: stops while the time scale is 0
    Realtime, // unscaled frame time: wall time, or the fixed steps under `--fixed-dt`
};

// Waits a number of seconds, checked at its timing from the next frame on. The seconds are counted
// against the loop's summed time with a tolerance of a microsecond, so that 120 frames of 1/60 end
// a delay of 2 exactly in the 120th frame; a delay of 0 or less ends in the next frame.
class Delay final : public Detail::FrameWait
{
public:
    // `seconds` of scaled time, ended early by `token`; throws std::invalid_argument for NaN.
    explicit Delay(double seconds, CancellationToken token = {});
    // `seconds` on the given clock, checked at `timing`, ended early by `token`.
    Delay(double seconds, DelayType type, Timing timing = Timing::Update, CancellationToken token = {});
    // Over once a later frame has begun and the clock has reached the deadline.
    bool IsReady(const Time& time) override;

private:
    void Start(const Time& time) override;
    double Clock(const Time& time) const;

    double seconds;
    DelayType type;
    double deadline = 0.0;
};

// Waits until `predicate` returns true, tested once per frame at `timing` (first at the next pass
// of that timing, never inside the call); an error thrown by the predicate ends the wait with it.
class WaitUntil final : public Detail::FrameWait
{
public:
    // Tests `predicate` at Timing::Update; ended early by `token`.
    explicit WaitUntil(std::function<bool()> predicate, CancellationToken token = {})
        : FrameWait(Timing::Update, std::move(token)), predicate(std::move(predicate))
    {
    }
    // Tests `predicate` at `timing`; ended early by `token`.
    WaitUntil(std::function<bool()> predicate, Timing timing, CancellationToken token = {})
        : FrameWait(timing, std::move(token)), predicate(std::move(predicate))
    {
    }
    // Over once the predicate holds (a null predicate holds at once).
    bool IsReady(const Time&) override { return !predicate || predicate(); }

private:
    std::function<bool()> predicate;
};

// Waits for every task, in list order, and then rethrows the first error (in list order), if any.
Task<> WhenAll(std::vector<Task<>> tasks);

// Waits for every task and yields their results in list order; rethrows the first error, if any.
template <typename T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr first;
    for (auto& task : tasks)
    {
        try
        {
            results.push_back(co_await task);
        }
        catch (...)
        {
            if (!first)
            {
                first = std::current_exception();
            }
        }
    }
    if (first)
    {
        std::rethrow_exception(first);
    }
    co_return results;
}

namespace Detail
{
template <typename T> Task<> Discard(Task<T> task)
{
    co_await task;
}
} // namespace Detail

// Waits for two or more tasks of any result types, as WhenAll of a list.
template <typename... Ts>
requires(sizeof...(Ts) >= 2) Task<> WhenAll(Task<Ts>... tasks)
{
    std::vector<Task<>> list;
    list.reserve(sizeof...(Ts));
    (list.push_back(Detail::Discard(std::move(tasks))), ...);
    return WhenAll(std::move(list));
}

} // namespace Engine
