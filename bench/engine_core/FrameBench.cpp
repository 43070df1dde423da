#include "engine/core/Frame.h"
#include "engine/core/Task.h"
#include "engine/core/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace Engine;

namespace
{
constexpr double kFrame = 1.0 / 60.0;

class Counter : public Component
{
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

Task<> WaitFrames(CancellationToken token)
{
    for (;;)
    {
        co_await NextFrame(token);
    }
}

Task<> WaitDelay(CancellationToken token)
{
    co_await Delay(1.0e9, token);
}
} // namespace

// One frame of a runtime with nothing in it: the fixed cost of the frame order.
static void BM_EmptyFrame(benchmark::State& state)
{
    Runtime runtime;
    for (auto _ : state)
    {
        runtime.Step(kFrame);
    }
}
BENCHMARK(BM_EmptyFrame);

// One frame in which 10,000 tasks waiting for the next frame all resume (and wait again).
static void BM_Resume10000WaitingTasks(benchmark::State& state)
{
    Runtime runtime;
    CancellationSource stop;
    for (int i = 0; i < 10000; ++i)
    {
        WaitFrames(stop.Token()).Forget();
    }
    for (auto _ : state)
    {
        runtime.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    stop.Cancel();
    runtime.Step(kFrame);
}
BENCHMARK(BM_Resume10000WaitingTasks);

// One frame in which 10,000 long delays are checked and none ends.
static void BM_Check10000PendingDelays(benchmark::State& state)
{
    Runtime runtime;
    CancellationSource stop;
    for (int i = 0; i < 10000; ++i)
    {
        WaitDelay(stop.Token()).Forget();
    }
    for (auto _ : state)
    {
        runtime.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    stop.Cancel();
    runtime.Step(kFrame);
}
BENCHMARK(BM_Check10000PendingDelays);

// One frame of 1,000 nodes, each with a component receiving Update.
static void BM_Frame1000Components(benchmark::State& state)
{
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Bench");
    Node& root = scene.AddRoot("Root");
    for (int i = 0; i < 1000; ++i)
    {
        root.AddChild("Node-" + std::to_string(i)).AddComponent<Counter>();
    }
    for (auto _ : state)
    {
        runtime.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Components);
