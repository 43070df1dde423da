#pragma once

// Tasks are eager C++20 coroutines: the body runs inside the call that starts it, up to its first
// wait, and later resumes from the frame loop (see Frame.h and Waits.h).
//
//   Engine::Task<int> CountDown(Engine::CancellationToken token)
//   {
//       co_await Engine::NextFrame();                  // the next frame, at Timing::Update
//       co_await Engine::Delay(0.5, token);            // half a second of scaled time, or TaskCanceled
//       co_return 3;
//   }
//
//   Engine::Task<> Run(Engine::CancellationToken token)
//   {
//       int n = co_await CountDown(token);             // faults and cancellations reach the awaiter
//   }
//
//   Run(node.DestroyToken()).Forget();                 // runs on; a fault goes to UnobservedErrors
//
// A Task is awaited at most once (SharedTask for many awaiters). Dropping a running Task does not
// stop it: it runs on, and a fault that nobody awaited goes once to UnobservedErrors. A lambda
// coroutine must not capture by reference what may be gone when it resumes.

#include "engine/core/Cancellation.h"
#include "engine/core/UnobservedErrors.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine
{

template <typename T = void> class Task;

namespace Detail
{

// The part of a task's promise that does not depend on its result type.
struct TaskPromiseBase
{
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool canceled = false;
    bool detached = false;
    bool observed = false;

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }

        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept
        {
            TaskPromiseBase& promise = self.promise();
            if (promise.continuation)
            {
                return promise.continuation;
            }
            if (promise.detached)
            {
                // Nobody holds the task any more: the frame frees itself.
                promise.ReportIfUnobserved();
                self.destroy();
            }
            return std::noop_coroutine();
        }

        void await_resume() const noexcept {}
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept
    {
        exception = std::current_exception();
        try
        {
            throw;
        }
        catch (const TaskCanceled&)
        {
            canceled = true;
        }
        catch (...)
        {
        }
    }

    void ReportIfUnobserved() noexcept
    {
        if (exception && !canceled && !observed)
        {
            observed = true;
            UnobservedErrors::Report(exception);
        }
    }
};

template <typename T> struct TaskPromise : TaskPromiseBase
{
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    void return_value(T result) { value.emplace(std::move(result)); }
};

template <> struct TaskPromise<void> : TaskPromiseBase
{
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
};

} // namespace Detail

// An eager coroutine with a result of type T (or none); see the top of this file.
template <typename T> class [[nodiscard]] Task
{
public:
    // The coroutine machinery (used by the compiler).
    using promise_type = Detail::TaskPromise<T>;
    // The coroutine handle a task owns.
    using Handle = std::coroutine_handle<promise_type>;

    // An empty task (Valid() is false).
    Task() = default;
    // Takes ownership of a coroutine (used by the promise).
    explicit Task(Handle h) noexcept : handle(h) {}
    // Tasks move; a moved-from task is empty.
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    // False for an empty or forgotten task.
    bool Valid() const noexcept { return static_cast<bool>(handle); }
    // True once the body has ended, whatever the outcome.
    bool IsCompleted() const noexcept { return handle && handle.done(); }
    // True when it ended with a result.
    bool IsCompletedSuccessfully() const noexcept { return IsCompleted() && !handle.promise().exception; }
    // True when it ended with an error other than a cancellation.
    bool IsFaulted() const noexcept
    {
        return IsCompleted() && handle.promise().exception && !handle.promise().canceled;
    }
    // True when it ended with TaskCanceled.
    bool IsCanceled() const noexcept { return IsCompleted() && handle.promise().canceled; }

    // The result of a completed task (rethrows its error); throws std::logic_error when not completed.
    decltype(auto) GetResult()
    {
        if (!IsCompleted())
        {
            throw std::logic_error("Task::GetResult on a task that has not completed");
        }
        promise_type& promise = handle.promise();
        promise.observed = true;
        if (promise.exception)
        {
            std::rethrow_exception(promise.exception);
        }
        if constexpr (!std::is_void_v<T>)
        {
            return static_cast<T&>(*promise.value);
        }
    }

    // Lets the task run on unowned; a fault nobody awaited goes to UnobservedErrors. Leaves this empty.
    void Forget() noexcept { Release(); }

    // What `co_await task` uses.
    struct Awaiter
    {
        Handle handle;

        bool await_ready() const
        {
            if (!handle)
            {
                throw std::logic_error("awaiting an empty Task");
            }
            return handle.done();
        }
        void await_suspend(std::coroutine_handle<> awaiting) const
        {
            if (handle.promise().continuation)
            {
                throw std::logic_error("a Task is awaited once; use SharedTask for several awaiters");
            }
            handle.promise().continuation = awaiting;
        }
        T await_resume() const
        {
            promise_type& promise = handle.promise();
            promise.observed = true;
            if (promise.detached)
            {
                // The Task object was dropped while awaited: this awaiter is the frame's last user.
                return TakeAndDestroy();
            }
            if (promise.exception)
            {
                std::rethrow_exception(promise.exception);
            }
            if constexpr (!std::is_void_v<T>)
            {
                return std::move(*promise.value);
            }
        }

    private:
        T TakeAndDestroy() const
        {
            std::exception_ptr error = handle.promise().exception;
            if constexpr (std::is_void_v<T>)
            {
                handle.destroy();
                if (error)
                {
                    std::rethrow_exception(error);
                }
            }
            else
            {
                std::optional<T> result = std::move(handle.promise().value);
                handle.destroy();
                if (error)
                {
                    std::rethrow_exception(error);
                }
                return std::move(*result);
            }
        }
    };

    // Awaits the task's end: yields its result or rethrows its error (TaskCanceled when cancelled).
    Awaiter operator co_await() const noexcept { return Awaiter{handle}; }

private:
    void Release() noexcept
    {
        if (!handle)
        {
            return;
        }
        if (handle.done())
        {
            handle.promise().ReportIfUnobserved();
            handle.destroy();
        }
        else
        {
            handle.promise().detached = true;
        }
        handle = {};
    }

    Handle handle;
};

namespace Detail
{
template <typename T> Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
} // namespace Detail

} // namespace Engine
