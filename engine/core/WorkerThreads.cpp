/*
 * Runs posted work in order on threads that are added on demand up to a limit and then kept. Post
 * queues a piece and then wakes a thread, starts one, or as a last resort runs the piece itself.
 * Queue and counters are guarded by the lock in State, which the threads co-own, so it can outlive
 * the WorkerThreads object.
 */
#include "engine/core/WorkerThreads.h"

#include "engine/core/ThreadAside.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine
{

struct WorkerThreads::State
{
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    std::size_t started = 0;
    std::size_t idle = 0;
    std::size_t running = 0;
    bool stopping = false;
};

WorkerThreads::WorkerThreads(std::size_t count)
    : count(std::max<std::size_t>(count, 1)), state(std::make_shared<State>())
{
}

WorkerThreads::~WorkerThreads()
{
    std::unique_lock guard(state->lock);
    state->stopping = true;
    state->changed.notify_all();
    // The threads hold the state themselves: here only the end of their work is awaited.
    state->changed.wait(guard, [this] { return state->running == 0; });
}

WorkerThreads& WorkerThreads::Shared()
{
    // hardware_concurrency may answer 0, which becomes 1 thread; 16 becomes 8.
    static WorkerThreads threads(std::min(std::max(1u, std::thread::hardware_concurrency()), 8u));
    return threads;
}

void WorkerThreads::Post(std::function<void()> work)
{
    std::unique_lock guard(state->lock);
    state->queue.push_back(std::move(work));
    // One idle thread and two queued pieces give 1 >= 2, false, so another thread is started if
    // the limit allows.
    if (state->idle >= state->queue.size() || state->started >= count)
    {
        state->changed.notify_one();
        return;
    }
    ++state->started;
    // Counted before the thread exists, so that the destructor cannot see zero while one is
    // starting.
    ++state->running;
    const bool started = TryStartThreadAside(
        [state = state]
        {
            std::unique_lock hold(state->lock);
            while (true)
            {
                // The queue is looked at before `stopping`, so work already queued is finished
                // before a thread leaves.
                if (!state->queue.empty())
                {
                    auto next = std::move(state->queue.front());
                    state->queue.pop_front();
                    // Unlocked while the work runs, so other threads can take pieces and the work
                    // itself may post more.
                    hold.unlock();
                    next();
                    hold.lock();
                    continue;
                }
                if (state->stopping)
                {
                    break;
                }
                ++state->idle;
                state->changed.wait(hold);
                --state->idle;
            }
            --state->running;
            state->changed.notify_all();
        });
    if (started)
    {
        return;
    }
    // No thread to be had: the work runs here, unless a thread of before takes it first.
    --state->started;
    --state->running;
    if (state->started > 0 || state->queue.empty())
    {
        state->changed.notify_one();
        return;
    }
    // The lock has been held since the push, so the back is still this piece.
    auto next = std::move(state->queue.back());
    state->queue.pop_back();
    guard.unlock();
    next();
}

} // namespace Engine
