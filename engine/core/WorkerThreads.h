#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace Engine
{

// A few threads kept for short pieces of work handed to them (a frame's new sprites), so that each
// piece does not pay for starting and ending a thread of its own. The threads start, each on
// another processor than the caller's (StartThreadAside), on the first work, and wait without
// spinning when there is none; the work runs in the order handed over.
class WorkerThreads
{
public:
    // Keeps up to `count` threads (at least one).
    explicit WorkerThreads(std::size_t count);
    // Waits for the work handed over, then ends the threads.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // The process's own: as many threads as processors, eight at the most.
    static WorkerThreads& Shared();

    // How many pieces of work can run at once.
    std::size_t Count() const { return count; }

    // Hands `work` to the threads; the future gives its result, or what it threw.
    template <typename Work> auto Run(Work work) -> std::future<std::invoke_result_t<Work>>
    {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
        auto result = task->get_future();
        Post([task] { (*task)(); });
        return result;
    }

private:
    struct State;

    void Post(std::function<void()> work);

    std::size_t count;
    std::shared_ptr<State> state;
};

} // namespace Engine
