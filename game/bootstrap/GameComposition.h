#pragma once

#include "engine/scene/Runtime.h"

#include <functional>
#include <string>

namespace Bootstrap
{

// Puts the game together: the project set-up's steps in their fixed order, what runs after
// start-up, the start-up scenes and the state snapshot's members. The only place that knows every
// service and manager, so that no lower layer has to include a higher one.
class GameComposition
{
public:
    // The scene the application starts with.
    static constexpr const char* startScene = "InitialLoader";
    // Whether the store stand-in asks in a dialog (the desktop) rather than following its script.
    static inline bool storeDialog = false;
    // Whether the main scene holds the developer console and its toggle button, and how the
    // console finds its font file.
    static inline bool debugConsole = false;
    static inline std::function<std::string()> debugConsoleFont;

    // Registers everything with the start-up sequencer, the runtime and the snapshot.
    static void Register(Engine::Runtime& runtime);
    // Starts reading the content tables start-up checks on another thread (once the resource
    // folder is set): the check then finds them read.
    static void ReadContentAhead();
    // The project set-up's steps, in order (part of Register).
    static void RegisterProjectSetup();
    // The builders of "InitialLoader", "SceneLoader" and "Main" (part of Register).
    static void RegisterScenes(Engine::Runtime& runtime);
    // The snapshot's members (part of Register).
    static void RegisterSnapshot();
};

} // namespace Bootstrap
