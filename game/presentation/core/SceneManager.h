#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/foundation/MonoSingleton.h"
#include "game/presentation/core/LoaderDisplay.h"
#include "game/presentation/core/SceneAnchor.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Presentation
{

// The game's scene service: keeps each loaded scene's anchor, loads the start-up scenes during the
// Assets phase, and loads and unloads scenes with the loading overlay shown and the scene's windows
// closed first.
class SceneManager : public Utility::MonoSingleton<SceneManager>
{
public:
    // The start-up scenes, loaded in this order.
    static constexpr std::string_view initialLoaderScene = "InitialLoader";
    static constexpr std::string_view sceneLoaderScene = "SceneLoader";
    static constexpr std::string_view mainScene = "Main";

    // Joins the Assets phase with the start-up scene loading; called by the project set-up.
    void Init();
    // Adds a scene's anchor and registers its windows and bars with the window manager; throws
    // std::invalid_argument when the scene already has an anchor (nothing is registered then).
    void Register(SceneAnchor& anchor);
    // Keeps the loading overlay: deactivates it and moves it under this service's object.
    void Register(LoaderDisplay& display);
    // Loads a scene (single mode first cleans up every registered scene) with the overlay shown.
    Engine::Task<> LoadSceneAsync(std::string name, Engine::SceneLoadMode mode);
    // Closes and deregisters the scene's windows, then unloads it.
    Engine::Task<> UnloadSceneAsync(std::string name);
    // As above, for a loaded scene.
    Engine::Task<> UnloadSceneAsync(Engine::Scene& scene);
    // The anchor of a loaded scene, or null.
    SceneAnchor* AnchorOf(const Engine::Scene& scene) const;
    // The registered loading overlay, or null.
    LoaderDisplay* GetLoaderDisplay() const { return loaderDisplay.Get(); }

private:
    using SceneKey = std::pair<uint32_t, uint32_t>;
    static SceneKey KeyOf(const Engine::Scene& scene)
    {
        return {scene.HandleIndex(), scene.HandleGeneration()};
    }

    Engine::Task<> InitAsync();
    Engine::Task<> CleanupSceneWindows(Engine::Ref<Engine::Scene> scene);
    void SetLoaderActive(bool active);

    std::map<SceneKey, Engine::Ref<SceneAnchor>> anchorDictionary;
    Engine::Ref<LoaderDisplay> loaderDisplay;
};

} // namespace Presentation
