#pragma once

#include "engine/core/Cancellation.h"

#include <array>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace Engine
{

class Time;

// The points of a frame at which waiting tasks resume (see Frame.h for where they sit).
enum class Timing : std::uint8_t
{
    Update,        // after component Update
    PreLateUpdate, // after tweens, before component LateUpdate
    LateUpdate,    // after component LateUpdate, before layout
};

namespace Detail
{
// One suspended wait: lives inside the waiting coroutine's frame while it is registered.
class WaitEntry
{
public:
    std::coroutine_handle<> handle;
    CancellationToken token;
    std::uint64_t frame = 0;
    bool canceled = false;
    std::exception_ptr error;

    // Whether the wait is over; asked once in each pass of its timing after the one it was registered in.
    virtual bool IsReady(const Time& time) = 0;

protected:
    ~WaitEntry() = default;
};
} // namespace Detail

// The waits of one frame loop, by timing. Each pass resumes, in registration order, the waits that
// are over or cancelled; a wait registered during a pass of its own timing is first checked in the
// next one. Main thread only.
class TaskScheduler
{
public:
    // Registers a suspended wait for `timing`.
    void Add(Timing timing, Detail::WaitEntry* entry);
    // Runs one pass of `timing`.
    void Run(Timing timing, const Time& time);
    // Number of registered waits.
    std::size_t PendingCount() const;
    // Resumes every registered wait as cancelled, repeatedly while new waits appear (up to `rounds` times).
    void CancelAll(int rounds = 8);

private:
    struct Queue
    {
        std::vector<Detail::WaitEntry*> entries;
    };
    std::array<Queue, 3> queues;
};

} // namespace Engine
