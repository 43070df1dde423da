#include "game/foundation/MainThreadRunner.h"

#include "engine/core/MainThread.h"
#include "engine/core/UnobservedErrors.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace QOV
{

namespace
{
struct Queue
{
    std::mutex lock;
    std::deque<std::function<void()>> executionQueue;
    std::atomic<bool> bridgeRequested{false};
};

Queue& TheQueue()
{
    static auto* queue = new Queue();
    return *queue;
}

void EnsureBridge()
{
    // The bridge is a scene object, so it is created on the main thread: the engine's own post
    // runs the creation at the start of the next frame, whichever thread used the queue first.
    if (!TheQueue().bridgeRequested.exchange(true))
    {
        Engine::MainThread::Post([] { MainThreadRunnerBridge::Instance(); });
    }
}
} // namespace

void MainThreadRunner::Append(std::function<void()> wrapper)
{
    EnsureBridge();
    std::lock_guard guard(TheQueue().lock);
    TheQueue().executionQueue.push_back(std::move(wrapper));
}

void MainThreadRunner::Enqueue(std::function<void()> action)
{
    Append(
        [action = std::move(action)]
        {
            if (action)
            {
                action();
            }
        });
}

void MainThreadRunner::Enqueue(RoutineRunner::Routine routine)
{
    Append([routine = std::move(routine)]() mutable { RoutineRunner::StartRoutine(std::move(routine)); });
}

Engine::SharedTask<bool> MainThreadRunner::EnqueueAsync(std::function<void()> action)
{
    Engine::TaskCompletionSource<bool> completion;
    Engine::SharedTask<bool> task = completion.GetTask();
    Append(
        [action = std::move(action), completion]() mutable
        {
            try
            {
                if (action)
                {
                    action();
                }
                completion.TrySetResult(true);
            }
            catch (...)
            {
                completion.TrySetException(std::current_exception());
            }
        });
    return task;
}

void MainThreadRunner::Drain()
{
    // One action at a time is taken out under the lock and run outside it, so an action may queue
    // more work (run in this same drain) and other threads are never blocked by an action.
    Queue& queue = TheQueue();
    for (;;)
    {
        std::function<void()> next;
        {
            std::lock_guard guard(queue.lock);
            if (queue.executionQueue.empty())
            {
                return;
            }
            next = std::move(queue.executionQueue.front());
            queue.executionQueue.pop_front();
        }
        try
        {
            next();
        }
        catch (...)
        {
            Engine::UnobservedErrors::Report(std::current_exception());
            return;
        }
    }
}

std::size_t MainThreadRunner::PendingCount()
{
    std::lock_guard guard(TheQueue().lock);
    return TheQueue().executionQueue.size();
}

void MainThreadRunner::ResetForTests()
{
    std::lock_guard guard(TheQueue().lock);
    TheQueue().executionQueue.clear();
    TheQueue().bridgeRequested = false;
}

} // namespace QOV
