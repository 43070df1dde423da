#pragma once

#include <cstddef>
#include <functional>

namespace Engine
{

// Hands work from any thread to the main thread. Posted actions run in the order posted, in the
// drain at the start of the next frame's Update stage; an action posted by the main thread during a
// drain runs in the same drain. An action that throws is reported as an unobserved error; the
// actions behind it stay queued for the next frame.
class MainThread
{
public:
    // Queues `action` (a null action is ignored); any thread.
    static void Post(std::function<void()> action);
    // Runs the queued actions until the queue is empty or one throws; main thread (the frame loop calls it).
    static void Drain();
    // Number of queued actions; any thread.
    static std::size_t PendingCount();
    // Drops every queued action without running it (tests).
    static void Clear();
    // True on the thread that started the program (the one that runs the frame loop).
    static bool IsMainThread();
};

} // namespace Engine
