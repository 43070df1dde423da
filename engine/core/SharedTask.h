#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/UnobservedErrors.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

namespace Detail
{

template <typename T> struct SharedValue
{
    std::optional<T> value;
};

template <> struct SharedValue<void>
{
};

// The outcome of a shared task and the coroutines waiting for it.
template <typename T> class SharedState : public SharedValue<T>
{
public:
    bool done = false;
    bool canceled = false;
    bool observed = false;
    std::exception_ptr exception;
    std::vector<std::coroutine_handle<>> waiters;

    SharedState() = default;
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;
    ~SharedState()
    {
        if (done && exception && !canceled && !observed)
        {
            UnobservedErrors::Report(exception);
        }
    }

    void Fail(std::exception_ptr error)
    {
        exception = error;
        try
        {
            std::rethrow_exception(error);
        }
        catch (const TaskCanceled&)
        {
            canceled = true;
        }
        catch (...)
        {
        }
        Finish();
    }

    // Marks the outcome set and resumes the waiters in the order in which they began to wait.
    void Finish()
    {
        done = true;
        auto resume = std::move(waiters);
        waiters.clear();
        for (auto waiter : resume)
        {
            waiter.resume();
        }
    }
};

template <typename T> Task<> DriveShared(std::shared_ptr<SharedState<T>> state, Task<T> task)
{
    // `state` is a parameter, so it outlives Finish() even when the last SharedTask goes meanwhile.
    std::exception_ptr error;
    try
    {
        if constexpr (std::is_void_v<T>)
        {
            co_await task;
        }
        else
        {
            state->value.emplace(co_await task);
        }
    }
    catch (...)
    {
        error = std::current_exception();
    }
    if (error)
    {
        state->Fail(error);
    }
    else
    {
        state->Finish();
    }
}

} // namespace Detail

// A task that any number of coroutines may await, before or after it ends; each gets the same
// result (a copy) or the same error, in the order in which they began to wait. Copies share one
// outcome. A fault that no one awaited is reported once, when the last copy goes.
template <typename T = void> class SharedTask
{
public:
    // The outcome shared by all copies.
    using State = Detail::SharedState<T>;

    // An empty shared task (Valid() is false).
    SharedTask() = default;
    // Shares `task`, which runs on until it ends.
    SharedTask(Task<T>&& task) : state(std::make_shared<State>())
    {
        Detail::DriveShared<T>(state, std::move(task)).Forget();
    }
    // Shares an outcome state (the completion source uses this).
    explicit SharedTask(std::shared_ptr<State> s) : state(std::move(s)) {}

    // False for an empty shared task.
    bool Valid() const noexcept { return state != nullptr; }
    // True once the task has ended, whatever the outcome.
    bool IsCompleted() const noexcept { return state && state->done; }
    // True when it ended with a result.
    bool IsCompletedSuccessfully() const noexcept { return IsCompleted() && !state->exception; }
    // True when it ended with an error other than a cancellation.
    bool IsFaulted() const noexcept { return IsCompleted() && state->exception && !state->canceled; }
    // True when it ended with TaskCanceled.
    bool IsCanceled() const noexcept { return IsCompleted() && state->canceled; }

    // The result of a completed task (rethrows its error); throws std::logic_error when not completed.
    auto GetResult() const
    {
        if (!IsCompleted())
        {
            throw std::logic_error("SharedTask::GetResult on a task that has not completed");
        }
        return Read(*state);
    }

    // What `co_await shared` uses.
    struct Awaiter
    {
        std::shared_ptr<State> state;

        bool await_ready() const
        {
            if (!state)
            {
                throw std::logic_error("awaiting an empty SharedTask");
            }
            return state->done;
        }
        void await_suspend(std::coroutine_handle<> awaiting) const { state->waiters.push_back(awaiting); }
        auto await_resume() const { return Read(*state); }
    };

    // Awaits the end: yields a copy of the result or rethrows the error.
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    static auto Read(State& s)
    {
        s.observed = true;
        if (s.exception)
        {
            std::rethrow_exception(s.exception);
        }
        if constexpr (!std::is_void_v<T>)
        {
            return T(*s.value);
        }
    }

    std::shared_ptr<State> state;
};

namespace Detail
{
// Owns an unfinished outcome on behalf of every copy of a completion source.
template <typename T> struct CompletionOwner
{
    std::shared_ptr<SharedState<T>> state = std::make_shared<SharedState<T>>();
    CompletionOwner() = default;
    CompletionOwner(const CompletionOwner&) = delete;
    CompletionOwner& operator=(const CompletionOwner&) = delete;
    ~CompletionOwner()
    {
        if (state->done)
        {
            return;
        }
        // No one can finish it any more: its waiters end as cancelled rather than hang. Waiters
        // resume on the main thread only, so a last copy dropped elsewhere hands the work over.
        auto cancel = [keep = state]
        {
            if (!keep->done)
            {
                keep->Fail(std::make_exception_ptr(TaskCanceled()));
            }
        };
        if (MainThread::IsMainThread())
        {
            cancel();
        }
        else
        {
            MainThread::Post(cancel);
        }
    }
};

template <typename T> class CompletionSourceBase
{
public:
    // The shared task that ends when this source is finished.
    SharedTask<T> GetTask() const { return SharedTask<T>(owner->state); }
    // True once a result, an error or a cancellation has been set.
    bool IsCompleted() const { return owner->state->done; }
    // Ends the task with `error`; false when it had already ended.
    bool TrySetException(std::exception_ptr error)
    {
        if (IsCompleted())
        {
            return false;
        }
        auto keep = owner->state;
        keep->Fail(std::move(error));
        return true;
    }
    // Ends the task with TaskCanceled; false when it had already ended.
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(TaskCanceled())); }
    // As TrySetException, but throws std::logic_error when it had already ended.
    void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
    // As TrySetCanceled, but throws std::logic_error when it had already ended.
    void SetCanceled() { Require(TrySetCanceled()); }

protected:
    static void Require(bool done)
    {
        if (!done)
        {
            throw std::logic_error("the completion source has already completed");
        }
    }

    std::shared_ptr<CompletionOwner<T>> owner = std::make_shared<CompletionOwner<T>>();
};
} // namespace Detail

// Ends a SharedTask from outside a coroutine (callbacks, posted actions). Copies share one task;
// when the last copy goes while the task is unfinished, the task ends as cancelled. Set it on the
// main thread only (other threads post to it through MainThread::Post).
template <typename T = void> class TaskCompletionSource : public Detail::CompletionSourceBase<T>
{
public:
    // Ends the task with `result`; false when it had already ended.
    bool TrySetResult(T result)
    {
        if (this->IsCompleted())
        {
            return false;
        }
        auto keep = this->owner->state;
        keep->value.emplace(std::move(result));
        keep->Finish();
        return true;
    }
    // As TrySetResult, but throws std::logic_error when it had already ended.
    void SetResult(T result) { this->Require(TrySetResult(std::move(result))); }
};

// The completion source of a task without a result.
template <> class TaskCompletionSource<void> : public Detail::CompletionSourceBase<void>
{
public:
    // Ends the task; false when it had already ended.
    bool TrySetResult()
    {
        if (IsCompleted())
        {
            return false;
        }
        auto keep = owner->state;
        keep->Finish();
        return true;
    }
    // As TrySetResult, but throws std::logic_error when it had already ended.
    void SetResult() { Require(TrySetResult()); }
};

} // namespace Engine
