/*
 * Keeps one list of suspended coroutine waits per timing and resumes them when they are over.
 * Entries are raw pointers into the waiting coroutines' frames, so nothing here frees them. The
 * outcome travels back through the entry: `canceled` or `error` is set before the resume, and the
 * woken coroutine reads it.
 */
#include "engine/core/TaskScheduler.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Engine
{

void TaskScheduler::Add(Timing timing, Detail::WaitEntry* entry)
{
    queues[static_cast<std::size_t>(timing)].entries.push_back(entry);
}

void TaskScheduler::Run(Timing timing, const Time& time)
{
    Queue& queue = queues[static_cast<std::size_t>(timing)];
    // Entries appended while resuming land behind `count` and wait for the next pass. Resuming may
    // grow the vector, so the loop works by index and never keeps a pointer into it.
    const std::size_t count = queue.entries.size();
    bool any = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        Detail::WaitEntry* entry = queue.entries[i];
        bool resume = false;
        if (entry->token.IsCancellationRequested())
        {
            entry->canceled = true;
            resume = true;
        }
        else
        {
            try
            {
                resume = entry->IsReady(time);
            }
            catch (...)
            {
                entry->error = std::current_exception();
                resume = true;
            }
        }
        if (resume)
        {
            // The slot is cleared before the resume because the coroutine may finish and destroy
            // the entry; `entry` must not be touched afterwards.
            queue.entries[i] = nullptr;
            any = true;
            entry->handle.resume();
        }
    }
    if (any)
    {
        auto& list = queue.entries;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
}

std::size_t TaskScheduler::PendingCount() const
{
    std::size_t total = 0;
    for (const auto& queue : queues)
    {
        total += queue.entries.size();
    }
    return total;
}

void TaskScheduler::CancelAll(int rounds)
{
    // The bound ends the loop even if a coroutine waits again after every cancellation.
    for (int round = 0; round < rounds && PendingCount() > 0; ++round)
    {
        for (auto& queue : queues)
        {
            // Moving the list out lets resumed coroutines register new waits without disturbing
            // this iteration.
            auto entries = std::move(queue.entries);
            queue.entries.clear();
            for (Detail::WaitEntry* entry : entries)
            {
                entry->canceled = true;
                entry->handle.resume();
            }
        }
    }
}

} // namespace Engine
