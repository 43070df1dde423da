#include "app/GameRun.h"

#include "app/GameDriver.h"
#include "app/GameHost.h"
#include "app/SdlPlatform.h"
#include "app/automation/ScriptCommand.h"
#include "app/automation/ScriptRunner.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/ApplicationEvents.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolders.h"
#include "engine/io/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/sdl/SdlInput.h"
#include "game/bootstrap/GameComposition.h"
#include "game/localization/sdl/SdlLocales.h"
#include "game/presentation/core/BackKey.h"
#include "game/presentation/core/SoundManager.h"
#include "game/state/core/DisplaySettings.h"
#include "game/state/core/InitManager.h"

#include <SDL.h>
#include <algorithm>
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

// The colour behind every frame (where no screen draws).
constexpr Engine::Render::Color clearColor = Engine::Render::Color::Rgb(0x120d22);

// The mixer the sound service plays through: SDL_mixer's in a window, a silent one headless (no
// sound device) or when the device cannot be opened.
void InstallSound(bool headless)
{
    Presentation::SoundManager::SetMixerLoader(
        [headless](std::string_view) -> std::shared_ptr<Engine::Audio::Mixer>
        {
            struct Holder
            {
                std::unique_ptr<Engine::Audio::AudioBackend> backend;
                std::unique_ptr<Engine::Audio::Mixer> mixer;
            };
            auto holder = std::make_shared<Holder>();
            if (!headless)
            {
                auto device = std::make_unique<Engine::Audio::SdlAudioBackend>();
                if (device->Ok())
                {
                    holder->backend = std::move(device);
                }
                else
                {
                    std::cerr << "runechain: no sound (" << device->Error() << ")\n";
                }
            }
            if (!holder->backend)
            {
                holder->backend = std::make_unique<Engine::Audio::NullAudioBackend>();
            }
            holder->mixer = Engine::Audio::Mixer::CreateDefault(*holder->backend);
            return std::shared_ptr<Engine::Audio::Mixer>(holder, holder->mixer.get());
        });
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
    if (!platform.Open(options.headless, error, options.width, options.height, Engine::Resources::PathOf("sprites")))
    {
        std::cerr << "runechain: " << error << "\n";
        return 1;
    }
    // The system language comes from SDL once its video side is up.
    QOV::Localization::SdlLocales::Install();

    int exitCode = 0;
    {
        Engine::Runtime runtime;
        // The UI draws each frame with the platform's renderer at the drawing area's size.
        Engine::UI::UiSystem ui(runtime);
        ui.SetSprites(&platform.Sprites());
        ui.SetMeasurer(&platform.Renderer().Measurer());
        ui.SetScreenSizeSource([&platform] { return platform.Renderer().OutputSize(); });
        ui.SetPresenter([&platform](const Engine::Render::DrawList& list)
                        { platform.Renderer().Render(list, clearColor); });
        Engine::UI::SdlInput input(ui);
        InstallSound(options.headless);
        GameDriver::Register(ui, [&platform, &ui](const std::filesystem::path& file, std::string& reason)
                             { return platform.SaveScreenshot(file, ui.Draws(), clearColor, reason); });
        Bootstrap::GameComposition::storeDialog = !options.headless;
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
        handlers.other = [&input](const SDL_Event& event) { input.Handle(event); };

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
            SDL_FPoint scale = platform.PixelScale();
            input.SetPixelScale(scale.x, scale.y);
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
            if (!options.fixedDt)
            {
                // Real pacing: each frame takes at least one refresh of the display (or one step of
                // a lower target frame rate), with a sleep where presenting does not wait for the
                // display (a virtual display, some drivers), so that the loop never spins.
                const int refresh = platform.RefreshRate();
                const int fps = State::DisplaySettings::targetFrameRate > 0
                                    ? std::min(State::DisplaySettings::targetFrameRate, refresh)
                                    : refresh;
                auto next = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(next);
            }
        }

        if (options.screenshot)
        {
            if (frames == 0)
            {
                runtime.Step(0.0);
            }
            if (!platform.SaveScreenshot(*options.screenshot, ui.Draws(), clearColor, error))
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
