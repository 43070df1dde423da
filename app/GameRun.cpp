#include "app/GameRun.h"

#include "app/GameHost.h"
#include "app/LoadingScreenDrawing.h"
#include "app/SdlPlatform.h"
#include "app/automation/ScriptCommand.h"
#include "app/automation/ScriptRunner.h"
#include "engine/core/ApplicationEvents.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolders.h"
#include "engine/io/Resources.h"
#include "engine/scene/Runtime.h"
#include "game/bootstrap/GameComposition.h"
#include "game/presentation/core/BackKey.h"
#include "game/presentation/core/InitialDisplay.h"
#include "game/state/core/DisplaySettings.h"
#include "game/state/core/InitManager.h"

#include <SDL.h>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

namespace App
{

namespace
{
// Where script lines come from: a file read at once, or standard input one line at a time.
class ScriptSource
{
public:
    bool Open(const std::string& script, std::string& error)
    {
        interactive = script == "-";
        if (interactive)
        {
            return true;
        }
        std::ifstream in(script);
        if (!in)
        {
            error = "cannot read the script '" + script + "'";
            return false;
        }
        std::string line;
        while (std::getline(in, line))
        {
            lines.push_back(line);
        }
        name = script;
        return true;
    }

    // The next line and its number; false at the end.
    bool Next(std::string& line, int& number)
    {
        if (interactive)
        {
            if (!std::getline(std::cin, line))
            {
                return false;
            }
            number = ++read;
            return true;
        }
        if (static_cast<size_t>(read) >= lines.size())
        {
            return false;
        }
        line = lines[static_cast<size_t>(read)];
        number = ++read;
        return true;
    }

    bool Interactive() const { return interactive; }
    const std::string& Name() const { return name; }

private:
    bool interactive = false;
    std::string name;
    std::vector<std::string> lines;
    int read = 0;
};

LoadingScreenView CurrentLoadingView()
{
    LoadingScreenView view;
    auto* sequencer = State::InitManager::Instance();
    if (sequencer == nullptr)
    {
        return view;
    }
    auto* display = sequencer->GetNode().GetComponentInChildren<Presentation::InitialDisplay>(true);
    if (display == nullptr || display->IsDestroying())
    {
        return view;
    }
    view.visible = true;
    view.progress = display->Progress();
    view.failed = display->GetState() == Presentation::InitialDisplay::DisplayState::Failed;
    view.steps = Presentation::InitialDisplay::steps;
    return view;
}

void Draw(SdlPlatform& platform)
{
    DrawLoadingScreen(platform.Renderer(), platform.OutputSize(), CurrentLoadingView());
}

bool PrepareFolders(const AppOptions& options, std::string& error)
{
    std::error_code code;
    std::filesystem::create_directories(options.dataDir, code);
    if (code || !std::filesystem::is_directory(options.dataDir))
    {
        error = "cannot create the data folder '" + options.dataDir.string() + "': " + code.message();
        return false;
    }
    Engine::DataFolders::SetPersistentData(options.dataDir);
    if (options.resources)
    {
        if (!std::filesystem::is_directory(*options.resources))
        {
            error = "the resource folder '" + options.resources->string() + "' does not exist";
            return false;
        }
        Engine::Resources::SetRoot(*options.resources);
    }
    return true;
}
} // namespace

int RunGame(const AppOptions& options)
{
    std::string error;
    if (!PrepareFolders(options, error))
    {
        std::cerr << "runechain: " << error << "\n";
        return 1;
    }
    if (options.seed)
    {
        Engine::Random::Seed(*options.seed);
    }
    ScriptSource script;
    if (options.script && !script.Open(*options.script, error))
    {
        std::cerr << "runechain: " << error << "\n";
        return 1;
    }

    SdlPlatform platform;
    if (!platform.Open(options.headless, error))
    {
        std::cerr << "runechain: " << error << "\n";
        return 1;
    }

    int exitCode = 0;
    {
        Engine::Runtime runtime;
        Bootstrap::GameComposition::Register(runtime);
        runtime.SetActiveScene(runtime.LoadScene(Bootstrap::GameComposition::startScene));

        GameHost host;
        ScriptRunner runner(host);
        bool running = true;
        bool quitRequested = false;
        bool scriptDone = !options.script.has_value();
        int failures = 0;
        int lineNumber = 0;
        std::string currentLine;
        int64_t frames = 0;
        bool screenSaverOff = false;
        auto lastFrame = std::chrono::steady_clock::now();

        PlatformEventHandlers handlers;
        handlers.quit = [&]
        {
            if (!quitRequested)
            {
                quitRequested = true;
                Engine::ApplicationEvents::Quit().Raise();
            }
        };
        handlers.back = [] { Presentation::BackKey::Pressed().Raise(); };
        handlers.paused = [](bool paused) { Engine::ApplicationEvents::Paused().Raise(paused); };
        handlers.focused = [](bool focused) { Engine::ApplicationEvents::Focused().Raise(focused); };

        auto report = [&](const ScriptResult& result)
        {
            if (script.Interactive())
            {
                std::cout << (result.output ? *result.output
                              : result.ok   ? std::string("ok")
                                            : "fail: " + result.reason)
                          << std::endl;
            }
            else if (result.output)
            {
                std::cout << *result.output << std::endl;
            }
            if (!result.ok)
            {
                ++failures;
                if (!script.Interactive())
                {
                    std::cerr << "runechain: " << script.Name() << ":" << lineNumber << ": " << currentLine
                              << ": " << result.reason << "\n";
                    scriptDone = true;
                    exitCode = 1;
                    running = false;
                }
            }
        };

        while (running)
        {
            platform.PumpEvents(handlers);
            if (quitRequested)
            {
                if (!scriptDone)
                {
                    std::cerr << "runechain: the window was closed before the script ended\n";
                    exitCode = 1;
                }
                break;
            }

            // Script commands that need no frame are answered before the next frame runs.
            while (!scriptDone && running)
            {
                if (runner.Idle())
                {
                    std::string line;
                    if (!script.Next(line, lineNumber))
                    {
                        scriptDone = true;
                        running = false;
                        if (failures > 0)
                        {
                            std::cerr << "runechain: " << failures << " script command(s) failed\n";
                            exitCode = 1;
                        }
                        break;
                    }
                    auto parsed = ScriptParser::ParseLine(line);
                    if (!parsed)
                    {
                        continue;
                    }
                    currentLine = line;
                    if (auto* problem = std::get_if<std::string>(&*parsed))
                    {
                        report(ScriptResult{false, *problem, std::nullopt});
                        continue;
                    }
                    runner.Start(std::get<ScriptCommand>(*parsed));
                }
                if (auto result = runner.Poll())
                {
                    report(*result);
                    continue;
                }
                break;
            }
            if (!running)
            {
                break;
            }
            if (options.frames && frames >= *options.frames)
            {
                if (!scriptDone)
                {
                    std::cerr << "runechain: stopped after " << frames
                              << " frames, before the script ended\n";
                    exitCode = 1;
                }
                break;
            }

            auto frameStart = std::chrono::steady_clock::now();
            double delta =
                options.fixedDt
                    ? *options.fixedDt
                    : std::min(std::chrono::duration<double>(frameStart - lastFrame).count(), 1.0 / 3.0);
            lastFrame = frameStart;
            runtime.Step(frames == 0 && !options.fixedDt ? 0.0 : delta);
            ++frames;
            runner.OnFrame(runtime.Clock().UnscaledDeltaTime());

            if (!screenSaverOff && State::DisplaySettings::sleepTimeout == State::DisplaySettings::neverSleep)
            {
                SDL_DisableScreenSaver();
                screenSaverOff = true;
            }
            if (!options.headless)
            {
                Draw(platform);
                platform.Present();
            }
            if (!options.fixedDt)
            {
                // Real pacing: each frame takes at least one step of the target frame rate.
                int fps = State::DisplaySettings::targetFrameRate > 0
                              ? State::DisplaySettings::targetFrameRate
                              : 60;
                auto next = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(next);
            }
        }

        if (options.screenshot)
        {
            Draw(platform);
            if (!platform.SaveScreenshot(*options.screenshot, error))
            {
                std::cerr << "runechain: cannot write the screenshot '" << options.screenshot->string()
                          << "': " << error << "\n";
                exitCode = 1;
            }
        }
    }
    return exitCode;
}

} // namespace App
