// Loading every packaged content table from the build's resource folder, as the game does on
// first use (file read and JSON parse). Budget: all eight under 10 ms.
#include "game/content/tables/ContentImport.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace Content;

namespace
{

template <typename T> void Load(benchmark::State& state)
{
    T::Unload();
    if (T::Instance() == nullptr)
    {
        state.SkipWithError("packaged table missing");
    }
}

void BM_LoadAllContentTables(benchmark::State& state)
{
    Engine::Resources::SetRoot(RC_RESOURCE_DIR);
    for (auto _ : state)
    {
        Load<ContentBlocks>(state);
        Load<ContentConstants>(state);
        Load<ContentEnemies>(state);
        Load<ContentHeroes>(state);
        Load<ContentStages>(state);
        Load<ContentWeapons>(state);
        Load<ContentChests>(state);
        Load<ContentShop>(state);
        benchmark::DoNotOptimize(ContentShop::Instance());
    }
}
BENCHMARK(BM_LoadAllContentTables)->Unit(benchmark::kMillisecond);

// The import step itself: the thirteen sheets parsed into the eight tables.
void BM_ParseAllSheets(benchmark::State& state)
{
    SheetSource sheets(std::filesystem::path(RC_SOURCE_DIR) / "assets" / "content");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ContentImport::ParseAll(sheets));
    }
}
BENCHMARK(BM_ParseAllSheets)->Unit(benchmark::kMillisecond);

} // namespace
