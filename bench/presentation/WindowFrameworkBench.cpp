// The screen framework's own work per operation: a window opened and closed through the queue (no
// animation), and a pooled list rebuilt from 100 values.

#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/Singletons.h"
#include "game/presentation/core/PooledList.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/InitManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// The smallest row a pooled list can fill. Refresh passes the value to DoNotOptimize so that the
// compiler can't remove the work.
class Row : public Engine::Component, public Presentation::IPooledListElement
{
public:
    void Refresh() override { benchmark::DoNotOptimize(value); }
    int value = 0;
};

void BM_OpenAndCloseAWindow(benchmark::State& state)
{
    // Singletons outlive a single benchmark call, so they are reset before and after. The inner
    // braces destroy the UI system and then the runtime before the closing reset.
    Utility::Singletons::ResetForTests();
    State::InitManager::ResetForTests();
    {
        Engine::Runtime runtime;
        Engine::UI::UiSystem ui(runtime);
        Engine::UI::Widget& root = Engine::UI::UiSystem::CreateRoot(runtime.CreateScene("Main"), "Main");
        root.MakeCanvas(0);
        Presentation::WindowManager& manager = *Presentation::WindowManager::Instance();
        manager.Init();
        manager.Link();
        Presentation::WindowSettings settings;
        settings.windowType = Presentation::WindowType::Settings;
        settings.isAnimated = false;
        auto& widget = root.Add<Engine::UI::Widget>("Settings");
        manager.Register(widget.GetNode().AddComponent<Presentation::Window>(settings));
        for (auto _ : state)
        {
            // One iteration is an open, a close and one frame of 1/60 s, so the figure includes
            // the cost of the step.
            manager.Open(Presentation::WindowType::Settings);
            manager.CloseTop(Presentation::WindowType::Settings);
            runtime.Step(1.0 / 60.0);
        }
    }
    Utility::Singletons::ResetForTests();
    State::InitManager::ResetForTests();
}
BENCHMARK(BM_OpenAndCloseAWindow);

void BM_RemakeAPooledListOf100(benchmark::State& state)
{
    Utility::Singletons::ResetForTests();
    {
        Engine::Runtime runtime;
        Presentation::PoolManager::Instance()->Init();
        Engine::Node& parent = runtime.CreateScene("Main").AddRoot("List");
        // The node built here must carry a Row, the component type the list is declared with.
        auto blueprint = std::make_shared<Presentation::Blueprint>("Row", [](Engine::Node& under) -> Engine::Node& {
            Engine::Node& node = under.AddChild("Row");
            node.AddComponent<Row>();
            return node;
        });
        Presentation::PooledList<Row, int> list;
        // The list keeps a plain pointer to its parent. It is declared after the runtime, so it is
        // destroyed while that node still exists.
        list.parent = &parent;
        list.template_ = blueprint;
        list.Init([](Row& row, const int& value) { row.value = value; });
        std::vector<int> full(100);
        std::vector<int> half(50);
        for (auto _ : state)
        {
            // Going from 100 values to 50 makes the row count change on both calls. Once the first
            // iteration has filled the list, each one drops 50 rows and brings 50 back, and its
            // time covers both rebuilds.
            list.Remake(full);
            list.Remake(half);
        }
    }
    Utility::Singletons::ResetForTests();
}
BENCHMARK(BM_RemakeAPooledListOf100);
} // namespace
