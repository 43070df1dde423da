#include "engine/core/MainThread.h"

#include "engine/core/UnobservedErrors.h"

#include <deque>
#include <mutex>
#include <thread>

namespace Engine
{

namespace
{
struct Queue
{
    std::mutex lock;
    std::deque<std::function<void()>> actions;
};

// Static initialisation runs on the thread that starts the program.
const std::thread::id mainThreadId = std::this_thread::get_id();

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}
} // namespace

void MainThread::Post(std::function<void()> action)
{
    if (!action)
    {
        return;
    }
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    queue.actions.push_back(std::move(action));
}

void MainThread::Drain()
{
    Queue& queue = TheQueue();
    for (;;)
    {
        std::function<void()> action;
        {
            // The lock is held only to take an action, so that an action may post more work (or wait
            // for a thread that posts) without a deadlock.
            std::lock_guard guard(queue.lock);
            if (queue.actions.empty())
            {
                return;
            }
            action = std::move(queue.actions.front());
            queue.actions.pop_front();
        }
        try
        {
            action();
        }
        catch (...)
        {
            UnobservedErrors::Report(std::current_exception());
            return;
        }
    }
}

std::size_t MainThread::PendingCount()
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    return queue.actions.size();
}

bool MainThread::IsMainThread()
{
    return std::this_thread::get_id() == mainThreadId;
}

void MainThread::Clear()
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    queue.actions.clear();
}

} // namespace Engine
