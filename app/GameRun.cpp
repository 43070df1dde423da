#include "app/GameRun.h"

#include "app/GameDriver.h"
#include "app/GameHost.h"
#include "app/QuitPath.h"
#include "app/SdlPlatform.h"
#include "app/automation/ScriptCommand.h"
#include "app/automation/ScriptRunner.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/ApplicationEvents.h"
#include "engine/core/Random.h"
#include "engine/gui/GuiHost.h"
#include "engine/gui/sdl/SdlGuiDrawer.h"
#include "engine/gui/sdl/SdlGuiInput.h"
#include "engine/io/DataFolders.h"
#include "engine/io/Resources.h"
#include "engine/render/sdl/SdlFontLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/sdl/SdlInput.h"
#include "game/bootstrap/GameComposition.h"
#include "game/debug/DebugButton.h"
#include "game/foundation/PrefsHandlerPrefs.h"
#include "game/localization/FontconfigFontSource.h"
#include "game/localization/sdl/SdlLocales.h"
#include "game/presentation/core/BackKey.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/DisplaySettings.h"
#include "game/state/core/InitManager.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>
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
        // A folder opens as a stream on Linux and reads as nothing: refused like any unreadable file.
        std::error_code ignored;
        std::ifstream in(script);
        if (!in || std::filesystem::is_directory(script, ignored))
        {
            error = "cannot read the script '" + script + "'";
            return false;
        }
        std::string line;
        while (std::getline(in, line))
        {
            lines.push_back(line);
        }
        if (in.bad())
        {
            error = "cannot read the script '" + script + "'";
            return false;
        }
        name = script;
        return true;
    }

    // How a wait for the next line ended.
    enum class Read
    {
        Line,
        End,
        Interrupted,
    };

    // The next line and its number; End at the end, Interrupted when a signal arrived while
    // standard input was awaited.
    Read Next(std::string& line, int& number)
    {
        if (interactive)
        {
            if (!NextInputLine(line))
            {
                return QuitPath::ReceivedSignal() != 0 ? Read::Interrupted : Read::End;
            }
            number = ++read;
            return Read::Line;
        }
        if (static_cast<size_t>(read) >= lines.size())
        {
            return Read::End;
        }
        line = lines[static_cast<size_t>(read)];
        number = ++read;
        return Read::Line;
    }

    bool Interactive() const { return interactive; }
    const std::string& Name() const { return name; }

private:
    // A line of standard input, waiting for it and for a signal at once (a signal between a check
    // and a blocking read would otherwise go unseen until the next line).
    bool NextInputLine(std::string& line)
    {
        for (;;)
        {
            if (auto end = pending.find('\n'); end != std::string::npos)
            {
                line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return true;
            }
            if (inputEnded || QuitPath::ReceivedSignal() != 0)
            {
                if (inputEnded && !pending.empty())
                {
                    line = std::move(pending);
                    pending.clear();
                    return true;
                }
                return false;
            }
            pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {QuitPath::SignalDescriptor(), POLLIN, 0}};
            if (poll(waits, waits[1].fd >= 0 ? 2 : 1, -1) < 0)
            {
                if (errno == EINTR)
                {
                    continue;
                }
                inputEnded = true;
                continue;
            }
            if ((waits[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            {
                continue;
            }
            char buffer[4096];
            ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got > 0)
            {
                pending.append(buffer, static_cast<size_t>(got));
            }
            else if (got == 0 || (errno != EINTR && errno != EAGAIN))
            {
                inputEnded = true;
            }
        }
    }

    bool interactive = false;
    std::string name;
    std::vector<std::string> lines;
    int read = 0;
    std::string pending;
    bool inputEnded = false;
};

// The colour behind every frame (where no screen draws).
constexpr Engine::Render::Color clearColor = Engine::Render::Color::Rgb(0x120d22);

// The mixer the sound service plays through: SDL's audio device in a window, a silent one headless (no
// sound device) or when the device cannot be opened.
void InstallSound(bool headless)
{
    // Registers a loader instead of building the mixer here; the audio device is opened when the
    // loader is called.
    Presentation::SoundManager::SetMixerLoader(
        [headless](std::string_view) -> std::shared_ptr<Engine::Audio::Mixer>
        {
            // Keeps the backend alive as long as the mixer that was built on it. Members are
            // destroyed in reverse order, so the mixer has to stay declared after the backend.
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
            // Reached with no backend either in a headless run or after the device failed to open.
            // The game then plays silently instead of stopping.
            if (!holder->backend)
            {
                holder->backend = std::make_unique<Engine::Audio::NullAudioBackend>();
            }
            holder->mixer = Engine::Audio::Mixer::CreateDefault(*holder->backend);
            // This shared pointer points at the mixer but owns the whole holder, so the backend
            // goes away only with the last user of the mixer.
            return std::shared_ptr<Engine::Audio::Mixer>(holder, holder->mixer.get());
        });
}

bool PrepareFolders(const AppOptions& options, std::string& error)
{
    std::error_code code;
    // The error-code overload reports failure without throwing, and a folder that already exists
    // is no error.
    std::filesystem::create_directories(options.dataDir, code);
    if (code || !std::filesystem::is_directory(options.dataDir))
    {
        error = "cannot create the data folder '" + options.dataDir.string() + "': " + code.message();
        return false;
    }
    Engine::DataFolders::SetPersistentData(options.dataDir);
    if (options.resources)
    {
        // The resource folder must exist already; unlike the data folder, it is not created.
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
    // The fonts' configuration takes longest of what start-up reads, and the first frame's text
    // waits for it: it loads, and the fonts are found, from here on, while SDL starts, the content
    // is read and the save opens.
    QOV::Localization::FontconfigFontSource::PrepareInBackground();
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

    // Our own handlers, so that SIGTERM and SIGINT leave through the quit path wherever the run waits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!QuitPath::InstallSignalHandlers(error))
    {
        std::cerr << "runechain: " << error << "\n";
        return 1;
    }
    // The content is read, and the save opens, on threads of their own meanwhile.
    Bootstrap::GameComposition::ReadContentAhead();
    Utility::PrefsHandlerPrefs::OpenAhead(Engine::DataFolders::PrefsFile());
    SdlPlatform platform;
    if (!platform.Open(options.headless, error, options.width, options.height,
                       Engine::Resources::PathOf("sprites")))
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
        // The developer tools' GUI runs its pass once the screens are laid out and draws over them.
        Engine::Gui::GuiHost gui;
        Engine::Gui::SdlGuiInput guiInput(gui);
        Engine::Gui::SdlGuiDrawer guiDrawer(gui, platform.Renderer().Handle());
        platform.Renderer().SetOverlay([&guiDrawer] { guiDrawer.Draw(); },
                                       [&gui] { return gui.DrawData() != nullptr; });
        // Start-up's frames follow each other without waiting (see the loop below), many more than the
        // display shows: until start-up is done a frame is built and drawn at most once a refresh of
        // the display, the first at once. A screenshot builds and draws the frame it takes when it
        // was not.
        std::optional<std::chrono::steady_clock::time_point> lastPresented;
        ui.SetFrameWanted(
            [&platform, &gui, &lastPresented]
            {
                const bool starting = State::InitManager::Current() != State::InitPhase::Completed &&
                                      !State::InitManager::Failed();
                return !starting || !lastPresented || gui.DrawData() != nullptr ||
                       std::chrono::steady_clock::now() - *lastPresented >=
                           std::chrono::duration<double>(1.0 / platform.RefreshRate());
            });
        ui.SetPresenter(
            [&platform, &gui, &runtime, &lastPresented](const Engine::Render::DrawList& list)
            {
                const auto size = platform.Renderer().OutputSize();
                gui.Frame(size.x, size.y, static_cast<float>(runtime.Clock().UnscaledDeltaTime()));
                lastPresented = std::chrono::steady_clock::now();
                platform.Renderer().Render(list, clearColor);
            });
        Engine::UI::SdlInput input(ui);
        InstallSound(options.headless);
        GameDriver::Register(ui, [&platform, &ui](const std::filesystem::path& file, std::string& reason)
                             { return platform.SaveScreenshot(file, ui.FrameDraws(), clearColor, reason); });
        Bootstrap::GameComposition::storeDialog = !options.headless;
#ifndef NDEBUG
        Bootstrap::GameComposition::debugConsole = true;
#else
        Bootstrap::GameComposition::debugConsole = options.debugConsole;
#endif
        Bootstrap::GameComposition::debugConsoleFont = []
        {
            const auto found = Engine::Render::SdlFontLibrary::FindFamily("DejaVu Sans");
            return found ? found->first : std::string();
        };
        Bootstrap::GameComposition::Register(runtime);
        runtime.SetActiveScene(runtime.LoadScene(Bootstrap::GameComposition::startScene));

        QuitPath quit;
        // The game's own quit (the back key's quit question) ends the run after its frame.
        Presentation::WindowManager::SetQuitHandler([&quit] { quit.Request(QuitPath::Reason::GameQuit); });

        GameHost host;
        ScriptRunner runner(host);
        bool scriptDone = !options.script.has_value();
        int failures = 0;
        int lineNumber = 0;
        std::string currentLine;
        int64_t frames = 0;
        bool screenSaverOff = false;
        auto lastFrame = std::chrono::steady_clock::now();

        PlatformEventHandlers handlers;
        handlers.quit = [&quit] { quit.Request(QuitPath::Reason::WindowClosed); };
        handlers.back = [] { Presentation::BackKey::Pressed().Raise(); };
        handlers.paused = [](bool paused) { Engine::ApplicationEvents::Paused().Raise(paused); };
        handlers.focused = [](bool focused) { Engine::ApplicationEvents::Focused().Raise(focused); };
        handlers.other = [&input, &guiInput](const SDL_Event& event)
        {
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12 &&
                Bootstrap::GameComposition::debugConsole)
            {
                Debugs::DebugButton::Toggle();
                return;
            }
            // The console takes the pointer and keyboard first while it is under the pointer.
            if (!guiInput.Handle(event))
            {
                input.Handle(event);
            }
        };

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
                    quit.Request(QuitPath::Reason::ScriptFailed);
                }
            }
        };

        // When the next frame is due: a frame's pacing waits just before the next frame, once the
        // commands that need no frame have been answered, so that a run whose script has ended
        // leaves at once instead of after a frame's time.
        bool paced = false;
        auto nextFrameDue = std::chrono::steady_clock::now();
        while (!quit.RequestOnSignal())
        {
            SDL_FPoint scale = platform.PixelScale();
            input.SetPixelScale(scale.x, scale.y);
            guiInput.SetPixelScale(scale.x, scale.y);
            platform.PumpEvents(handlers);
            if (quit.Requested())
            {
                break;
            }

            // Script commands that need no frame are answered before the next frame runs.
            while (!scriptDone && !quit.Requested())
            {
                if (runner.Idle())
                {
                    std::string line;
                    auto read = script.Next(line, lineNumber);
                    if (read == ScriptSource::Read::Interrupted)
                    {
                        quit.RequestOnSignal();
                        break;
                    }
                    if (read == ScriptSource::Read::End)
                    {
                        scriptDone = true;
                        quit.Request(QuitPath::Reason::ScriptEnded);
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
            if (quit.Requested())
            {
                break;
            }
            if (options.frames && frames >= *options.frames)
            {
                quit.Request(QuitPath::Reason::FramesEnded);
                break;
            }

            if (paced)
            {
                std::this_thread::sleep_until(nextFrameDue);
                paced = false;
                // What arrived during the wait reaches this frame.
                platform.PumpEvents(handlers);
                if (quit.RequestOnSignal() || quit.Requested())
                {
                    break;
                }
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
            if (quit.Requested())
            {
                break;
            }

            if (!screenSaverOff && State::DisplaySettings::sleepTimeout == State::DisplaySettings::neverSleep)
            {
                SDL_DisableScreenSaver();
                screenSaverOff = true;
            }
            // Start-up's frames follow each other at once: each moves the loading on by a step, and
            // waiting a frame's time between them would be most of the time to the first screen.
            // A start-up that waits for something outside (or has failed) keeps the pace again.
            constexpr int unpacedStartFrames = 60;
            const bool starting = State::InitManager::Current() != State::InitPhase::Completed &&
                                  !State::InitManager::Failed() && frames < unpacedStartFrames;
            if (!options.fixedDt && !starting)
            {
                // Real pacing: each frame takes at least one refresh of the display (or one step of
                // a lower target frame rate), with a sleep where presenting does not wait for the
                // display (a virtual display, some drivers), so that the loop never spins.
                const int refresh = platform.RefreshRate();
                const int fps = State::DisplaySettings::targetFrameRate > 0
                                    ? std::min(State::DisplaySettings::targetFrameRate, refresh)
                                    : refresh;
                paced = true;
                nextFrameDue = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(1.0 / fps));
            }
        }

        // Every ending leaves here: a queued save is written before anything is torn down.
        quit.Leave();
        Presentation::WindowManager::SetQuitHandler(nullptr);

        switch (*quit.Why())
        {
        case QuitPath::Reason::WindowClosed:
            if (!scriptDone)
            {
                std::cerr << "runechain: the window was closed before the script ended\n";
                exitCode = 1;
            }
            break;
        case QuitPath::Reason::GameQuit:
            if (!scriptDone)
            {
                // Quitting is the player's answer, not a failure of the script.
                std::cerr << "runechain: the game quit before the script's end\n";
            }
            break;
        case QuitPath::Reason::ScriptEnded:
        case QuitPath::Reason::ScriptFailed:
            break;
        case QuitPath::Reason::FramesEnded:
            if (!scriptDone)
            {
                std::cerr << "runechain: stopped after " << frames << " frames, before the script ended\n";
                exitCode = 1;
            }
            break;
        case QuitPath::Reason::Signal:
            if (!scriptDone)
            {
                std::cerr << "runechain: stopped by " << QuitPath::SignalName(QuitPath::ReceivedSignal())
                          << " before the script ended\n";
            }
            exitCode = 128 + QuitPath::ReceivedSignal();
            break;
        }
        if (failures > 0)
        {
            if (script.Interactive())
            {
                std::cerr << "runechain: " << failures << " script command(s) failed\n";
            }
            exitCode = exitCode != 0 ? exitCode : 1;
        }

        if (options.screenshot)
        {
            if (frames == 0)
            {
                runtime.Step(0.0);
            }
            if (!platform.SaveScreenshot(*options.screenshot, ui.FrameDraws(), clearColor, error))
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
