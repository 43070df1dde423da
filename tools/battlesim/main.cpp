// battlesim: plays battles from the packaged content without screens.
//   battlesim --stage ID [--resources DIR] [--seed N] [--chains FILE | --auto] [--max-turns N]
//   battlesim --all [--runs N] [--resources DIR] [--seed N] [--max-turns N]

#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "game/content/tables/ContentBlocks.h"
#include "game/content/tables/ContentConstants.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ContentWeapons.h"
#include "tools/battlesim/BattleSimulator.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace
{

// Prints the problem and the syntax to stderr, leaving stdout for results, and returns 2 so that a
// caller can write return Usage(...).
int Usage(const std::string& problem)
{
    std::cerr << "battlesim: " << problem << "\n"
              << "usage: battlesim --stage ID [--resources DIR] [--seed N] [--chains FILE | --auto] [--max-turns N]\n"
              << "       battlesim --all [--runs N] [--resources DIR] [--seed N] [--max-turns N]\n";
    return 2;
}

// Reads the whole text as a decimal number. stoll stops at the first character it cannot use, so
// the used count is compared with the length: "12abc" uses 2 of 5 characters and is refused. Text
// with no number and values too large for long long make stoll throw, which also gives nullopt.
std::optional<long long> Number(const std::string& text)
{
    try
    {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size())
        {
            return std::nullopt;
        }
        return value;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

} // namespace

// Exits 0 when the battles were played, whether won or lost, 1 when content, a stage or a chains
// file fails, and 2 on a usage error.
int main(int argc, char** argv)
{
    std::string stageId;
    std::string chainsFile;
    std::string resources;
    bool automatic = false;
    bool all = false;
    long long seed = 1;
    long long runs = 20;
    long long maxTurns = 200;

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Takes the argument after the current one and moves i onto it, so the loop's own ++i then
        // steps past the value. On a missing value it has already printed the usage, and the
        // caller only returns 2.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc)
            {
                Usage(std::string(name) + " needs a value");
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // Builds on value and writes out only after the text has parsed and reached min, so the
        // default stays in place on failure. The minimum itself is accepted: --runs 1 passes,
        // --runs 0 does not.
        auto number = [&](const char* name, long long& out, long long min) -> bool {
            auto text = value(name);
            if (!text)
            {
                return false;
            }
            auto parsed = Number(*text);
            if (!parsed || *parsed < min)
            {
                Usage(std::string(name) + " needs a whole number of at least " + std::to_string(min));
                return false;
            }
            out = *parsed;
            return true;
        };
        if (arg == "--stage")
        {
            auto text = value("--stage");
            if (!text) return 2;
            stageId = *text;
        }
        else if (arg == "--chains")
        {
            auto text = value("--chains");
            if (!text) return 2;
            chainsFile = *text;
        }
        else if (arg == "--resources")
        {
            auto text = value("--resources");
            if (!text) return 2;
            resources = *text;
        }
        else if (arg == "--seed")
        {
            if (!number("--seed", seed, 0)) return 2;
        }
        else if (arg == "--runs")
        {
            if (!number("--runs", runs, 1)) return 2;
        }
        else if (arg == "--max-turns")
        {
            if (!number("--max-turns", maxTurns, 1)) return 2;
        }
        else if (arg == "--auto")
        {
            automatic = true;
        }
        else if (arg == "--all")
        {
            all = true;
        }
        else
        {
            return Usage("unknown argument " + arg);
        }
    }
    if (!all && stageId.empty())
    {
        return Usage("--stage ID or --all is required");
    }
    // Equal sides mean a wrong combination: with both options it is true == true, with neither
    // false == false. Under --all this check is skipped and a given --stage or --chains has no
    // effect.
    if (!all && automatic == !chainsFile.empty())
    {
        return Usage("give exactly one of --chains FILE and --auto");
    }

    if (!resources.empty())
    {
        // The root is set before the first Instance() call below, so that the tables are looked up
        // under the chosen directory.
        Engine::Resources::SetRoot(resources);
    }
    const auto* constants = Content::ContentConstants::Instance();
    const auto* blocks = Content::ContentBlocks::Instance();
    const auto* enemies = Content::ContentEnemies::Instance();
    const auto* heroes = Content::ContentHeroes::Instance();
    const auto* weapons = Content::ContentWeapons::Instance();
    const auto* stages = Content::ContentStages::Instance();
    if (!constants || !blocks || !enemies || !heroes || !weapons || !stages)
    {
        std::cerr << "battlesim: the packaged content tables are missing under " << Engine::Resources::Root() << "\n";
        return 1;
    }
    Tools::SimContent content;
    // SimContent holds plain pointers into the tables' data, so the tables must outlive each
    // simulator built from it. One content value serves all the battles below.
    content.battle.constants = &constants->data;
    content.battle.blocks = &blocks->data;
    content.battle.enemies = &enemies->data;
    content.heroes = &heroes->data;
    content.weapons = &weapons->data;
    content.stages = &stages->data;
    content.startingHeroes = constants->data.startingHeroes;
    content.startingWeapons = constants->data.startingWeapons;

    if (all)
    {
        std::printf("%-16s %6s %6s %8s %10s\n", "stage", "runs", "wins", "win%", "avg turns");
        for (const auto& stage : stages->data)
        {
            int wins = 0;
            long long turnSum = 0;
            for (long long run = 0; run < runs; ++run)
            {
                // Run number r plays with seed + r, so the default seed 1 and 20 runs use seeds 1
                // to 20, the same set for each stage. Seeding comes before the simulator is built,
                // in the same order as the single battle below, so one run can be repeated with
                // --stage, --auto and its own seed.
                Engine::Random::Seed(static_cast<uint64_t>(seed + run));
                Tools::BattleSimulator simulator(content);
                // Only the outcome is read in this mode, so the steps' JSON need not be kept.
                simulator.SetRecording(false);
                std::string error;
                // A stage that cannot start ends the whole table with exit code 1; rows of earlier
                // stages are already printed.
                if (!simulator.Start(stage.id, error))
                {
                    std::cerr << "battlesim: stage " << stage.id << ": " << error << "\n";
                    return 1;
                }
                simulator.PlayAuto(static_cast<int32_t>(maxTurns));
                const Tools::SimOutcome outcome = simulator.Outcome();
                // Only the main victory counts as a win. A battle stopped by the turn limit still
                // adds its turns to the average.
                wins += outcome.victoryMain ? 1 : 0;
                turnSum += outcome.turns;
            }
            // Division is possible because --runs accepts nothing below 1. For example, 13 wins in
            // 20 runs print as 65.0%.
            std::printf("%-16s %6lld %6d %7.1f%% %10.1f\n", stage.id.c_str(), runs, wins,
                        100.0 * wins / static_cast<double>(runs), static_cast<double>(turnSum) / static_cast<double>(runs));
        }
        return 0;
    }

    Engine::Random::Seed(static_cast<uint64_t>(seed));
    Tools::BattleSimulator simulator(content);
    std::string error;
    if (!simulator.Start(stageId, error))
    {
        std::cerr << "battlesim: " << error << "\n";
        return 1;
    }
    if (automatic)
    {
        simulator.PlayAuto(static_cast<int32_t>(maxTurns));
    }
    else
    {
        // The chains file is opened only after Start has succeeded, so a bad stage is reported
        // before an unreadable file.
        std::ifstream file(chainsFile);
        if (!file)
        {
            std::cerr << "battlesim: cannot read " << chainsFile << "\n";
            return 1;
        }
        if (!simulator.PlayChains(file, static_cast<int32_t>(maxTurns), error))
        {
            std::cerr << "battlesim: " << chainsFile << " " << error << "\n";
            return 1;
        }
    }
    nlohmann::ordered_json result = simulator.Result();
    // The seed goes into the output so that the battle can be played again from the result alone,
    // given the same content and options.
    result["seed"] = seed;
    std::cout << result.dump(1) << "\n";
    return 0;
}
