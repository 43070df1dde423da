// Text lookups and composite formatting, the work every label refresh does.
#include "game/localization/LocalizationLog.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/format/CompositeFormat.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using namespace QOV::Localization;

// Preferences that stay in memory: a benchmark never touches the player's store.
class BenchPrefs final : public ILocalizationPrefs
{
public:
    // Reads hand back the caller's default and writes are dropped, so a read after a write still
    // behaves as if nothing had been saved.
    int GetInt(const std::string&, int defaultValue) override { return defaultValue; }
    std::string GetString(const std::string&, const std::string& defaultValue) override
    {
        return defaultValue;
    }
    void SetString(const std::string&, const std::string&) override {}
    void DeleteKey(const std::string&) override {}
    void Save() override {}
};

// Sets the manager up once per process. The benchmark library may call a benchmark function
// several times while it settles on an iteration count, and the static flag keeps the setup from
// being repeated. Later calls therefore leave the language as they find it.
void UseShippedTables()
{
    static bool done = false;
    if (done)
    {
        return;
    }
    done = true;
    // The empty sink swallows log messages, so printing them neither adds to the timings nor mixes
    // with the results.
    LocalizationLog::SetSink([](LocalizationLog::Level, const std::string&) {});
    LocalizationManager::Environment environment;
    environment.readResource = [](const std::string& name) -> std::optional<std::string>
    {
        std::ifstream in(std::filesystem::path(RC_RESOURCE_DIR) / (name + ".json"));
        // A file that can't be opened gives nullopt, while an empty file gives an empty string.
        if (!in)
        {
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    environment.prefs = std::make_shared<BenchPrefs>();
    LocalizationManager::Configure(environment);
    LocalizationManager::SwitchTo("en");
}

void BM_GetText(benchmark::State& state)
{
    UseShippedTables();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(LocalizationManager::GetText("tutorial_combat_4"));
    }
}
BENCHMARK(BM_GetText);

void BM_GetTextWithArguments(benchmark::State& state)
{
    UseShippedTables();
    // Built outside the loop, so the strings' construction is not timed.
    const std::vector<std::string> args = {"12", "all enemies"};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(LocalizationManager::GetText("ability_dmg", args));
    }
}
BENCHMARK(BM_GetTextWithArguments);

void BM_FormatNumbers(benchmark::State& state)
{
    const std::vector<FormatArg> args = {1234567.891, 42, 0.125f};
    std::string error;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CompositeFormat::Format("{0:N1} / {1:00} / {2:0.#} / {1:X4}",
                                                         std::span<const FormatArg>(args), error));
    }
}
BENCHMARK(BM_FormatNumbers);

void BM_SwitchLanguage(benchmark::State& state)
{
    UseShippedTables();
    bool german = false;
    for (auto _ : state)
    {
        // Flipping before the call means two iterations in a row never ask for the same language.
        german = !german;
        LocalizationManager::SwitchTo(german ? "de" : "en");
    }
}
// Registered last because it can leave the manager on German, which the text benchmarks would then
// measure.
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMicrosecond);

} // namespace
