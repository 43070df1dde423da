#pragma once

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace Engine
{

// Starts `body` on a new detached thread that begins on another processor than the calling
// thread's and may run anywhere once started. A new thread usually starts beside the one that
// made it, and the two then take turns on one processor while others stay idle: the caller, about
// to go on with its own work, can wait whole milliseconds for a share. Runs `body` on this thread
// when no thread can be started.
void StartThreadAside(std::function<void()> body);
// The same, but leaves `body` alone and answers false when no thread can be started.
bool TryStartThreadAside(std::function<void()> body);

// Runs `work` with StartThreadAside; the future gives its result, or what it threw.
template <typename Work> auto RunAside(Work work) -> std::future<std::invoke_result_t<Work>>
{
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    auto result = task->get_future();
    StartThreadAside([task] { (*task)(); });
    return result;
}

} // namespace Engine
