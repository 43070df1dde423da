/*
 * Creates detached POSIX threads whose initial affinity mask leaves out the processor the caller
 * is on. The body and the caller's own mask travel in one heap-allocated Start, which changes
 * owner when pthread_create succeeds; RunStart then puts the full mask back before it runs the
 * body.
 */
#include "engine/core/ThreadAside.h"

#include <pthread.h>
#include <sched.h>

namespace Engine
{

namespace
{
struct Start
{
    std::function<void()> body;
    cpu_set_t allowed;
    bool restore = false;
};

void* RunStart(void* raw)
{
    std::unique_ptr<Start> start(static_cast<Start*>(raw));
    // Started away from its maker, it may go anywhere its maker may.
    if (start->restore)
        pthread_setaffinity_np(pthread_self(), sizeof start->allowed, &start->allowed);
    start->body();
    return nullptr;
}
} // namespace

void StartThreadAside(std::function<void()> body)
{
    // TryStartThreadAside consumes its argument even when it fails, so the body is shared to
    // remain callable here afterwards.
    auto held = std::make_shared<std::function<void()>>(std::move(body));
    if (!TryStartThreadAside([held] { (*held)(); }))
    {
        (*held)();
    }
}

bool TryStartThreadAside(std::function<void()> body)
{
    auto start = std::make_unique<Start>();
    start->body = std::move(body);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
    {
        return false;
    }
    CPU_ZERO(&start->allowed);
    const int here = sched_getcpu();
    // With processors 0 to 3 allowed and the caller on 2, the new mask is 0, 1 and 3. A caller
    // allowed just one processor would leave an empty mask, so the attributes stay untouched.
    if (here >= 0 && here < CPU_SETSIZE &&
        pthread_getaffinity_np(pthread_self(), sizeof start->allowed, &start->allowed) == 0 &&
        CPU_ISSET(here, &start->allowed) && CPU_COUNT(&start->allowed) > 1)
    {
        cpu_set_t elsewhere = start->allowed;
        CPU_CLR(here, &elsewhere);
        start->restore = pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
    }
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    bool started = pthread_create(&thread, &attributes, RunStart, start.get()) == 0;
    pthread_attr_destroy(&attributes);
    if (!started && start->restore)
    {
        // The processors left may be refused (a changing set): started anywhere, then.
        start->restore = false;
        pthread_attr_t plain;
        started = pthread_attr_init(&plain) == 0 &&
                  pthread_attr_setdetachstate(&plain, PTHREAD_CREATE_DETACHED) == 0 &&
                  pthread_create(&thread, &plain, RunStart, start.get()) == 0;
        pthread_attr_destroy(&plain);
    }
    // The running thread owns Start now and may already have freed it; release() gives up the
    // pointer without touching the object.
    if (started)
        start.release();
    return started;
}

} // namespace Engine
