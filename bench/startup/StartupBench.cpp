// The whole game process started headless on a fresh data folder until start-up reaches Completed
// (the age gate passed as a player does), against a bare SDL program's time to its first presented
// frame. The two run in turn in every iteration; the counters give their medians and the ratio of
// the medians.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{

// Runs a program with its output thrown away; the exit status, or -1 when it could not start.
int Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Seconds one run of a program takes, or a negative number when it fails.
double TimeRun(const std::vector<std::string>& args)
{
    const auto start = std::chrono::steady_clock::now();
    const int status = Run(args);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return status == 0 ? took.count() : -1;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void BM_StartupAgainstBareSdl(benchmark::State& state)
{
    const std::filesystem::path work = std::filesystem::path(RC_BINARY_DIR) / "bench_startup";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const std::filesystem::path script = work / "start.txt";
    // A fresh data folder stops at the age gate: the script passes it as a player does.
    std::ofstream(script) << "until-phase PrivacyPolicy\nidle\ntap PrivacyPopup/Frame/AgeSlider 0.5 0.5\n"
                             "tap PrivacyPopup/Frame/Terms\ntap PrivacyPopup/Frame/Confirm\nuntil-phase Completed\n";
    std::vector<double> bare, game;
    int run = 0;
    for (auto _ : state)
    {
        const double bareTime = TimeRun({RC_BARE_SDL});
        const std::filesystem::path data = work / ("data" + std::to_string(run++));
        const double gameTime =
            TimeRun({RC_GAME, "--headless", "--data-dir", data.string(), "--script", script.string()});
        std::filesystem::remove_all(data);
        if (bareTime < 0 || gameTime < 0)
        {
            state.SkipWithError(bareTime < 0 ? "the bare SDL program failed" : "the game failed to start");
            break;
        }
        bare.push_back(bareTime);
        game.push_back(gameTime);
        state.SetIterationTime(gameTime);
    }
    std::filesystem::remove_all(work);
    const double bareMedian = Median(bare), gameMedian = Median(game);
    state.counters["bare_ms"] = bareMedian * 1000;
    state.counters["game_ms"] = gameMedian * 1000;
    state.counters["ratio"] = bareMedian > 0 ? gameMedian / bareMedian : 0;
}
BENCHMARK(BM_StartupAgainstBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
