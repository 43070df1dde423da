/*
 * Loads and unloads scenes while keeping the window manager's registrations in step with them.
 * Anchors register their windows and bars here and are remembered by scene key; before a scene is
 * unloaded or replaced, CleanupSceneWindows uses that entry to close and deregister them. The
 * start-up load runs as a task of the Assets phase. Much of the work spans waits, so objects are
 * held by Ref and fetched again afterwards.
 */
#include "game/presentation/core/SceneManager.h"

#include "engine/core/Waits.h"
#include "engine/scene/Runtime.h"
#include "game/presentation/core/LoaderDisplay.h"
#include "game/presentation/core/SceneAnchor.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/InitManager.h"

#include <stdexcept>
#include <vector>

namespace Presentation
{

namespace
{
bool WindowsIdle()
{
    // No window manager means nothing to wait for, so cleanup can go on without one.
    auto* windows = WindowManager::Instance();
    return windows == nullptr || !windows->IsBusy();
}
} // namespace

void SceneManager::Init()
{
    State::InitManager::WaitForAt(State::InitPhase::Assets, InitAsync());
}

void SceneManager::Register(SceneAnchor& anchor)
{
    const Engine::Scene& scene = anchor.GetNode().GetScene();
    // The first anchor of a scene is kept; a second one throws before any of its windows are
    // registered.
    if (!anchorDictionary.emplace(KeyOf(scene), &anchor).second)
    {
        throw std::invalid_argument("the scene '" + scene.Name() + "' already has an anchor");
    }
    auto* windows = WindowManager::Instance();
    if (windows == nullptr)
    {
        return;
    }
    for (const auto& window : anchor.WindowRegister())
    {
        if (Window* w = window.Get())
        {
            windows->Register(*w);
        }
    }
    for (const auto& bar : anchor.HideableRegister())
    {
        if (Hideable* h = bar.Get())
        {
            windows->Register(*h);
        }
    }
}

void SceneManager::Register(LoaderDisplay& display)
{
    loaderDisplay = &display;
    display.GetNode().SetActive(false);
    // Under this object's node the display no longer depends on its former parent to stay alive.
    display.GetNode().SetParent(&GetNode());
}

SceneAnchor* SceneManager::AnchorOf(const Engine::Scene& scene) const
{
    // Null means either that no anchor was registered or that the registered one has since gone.
    auto found = anchorDictionary.find(KeyOf(scene));
    return found == anchorDictionary.end() ? nullptr : found->second.Get();
}

void SceneManager::SetLoaderActive(bool active)
{
    if (LoaderDisplay* display = loaderDisplay.Get())
    {
        display->GetNode().SetActive(active);
    }
}

Engine::Task<> SceneManager::InitAsync()
{
    Engine::Runtime& runtime = Engine::Runtime::Require();
    Engine::CancellationToken token = DestroyToken();
    Engine::Scene* active = runtime.ActiveScene();
    std::string startScene = active != nullptr ? active->Name() : std::string();
    for (std::string_view name : {initialLoaderScene, sceneLoaderScene, mainScene})
    {
        // The scene the game started in is already loaded, so loading it again would duplicate it.
        if (name != startScene)
        {
            co_await runtime.LoadSceneAsync(std::string(name), Engine::SceneLoadMode::Additive);
        }
    }
    co_await Engine::NextFrame(token);
    // Begun, not awaited, and without closing their windows.
    for (std::string_view name : {initialLoaderScene, sceneLoaderScene})
    {
        if (runtime.FindScene(name) != nullptr)
        {
            runtime.UnloadSceneAsync(std::string(name)).Forget();
        }
    }
}

Engine::Task<> SceneManager::LoadSceneAsync(std::string name, Engine::SceneLoadMode mode)
{
    Engine::Runtime& runtime = Engine::Runtime::Require();
    Engine::CancellationToken token = DestroyToken();
    // A Single load replaces the loaded scenes, so their windows must be closed and deregistered
    // while they still exist. An additive load leaves them in place and skips this.
    if (mode == Engine::SceneLoadMode::Single)
    {
        std::vector<Engine::Task<>> cleanups;
        for (Engine::Scene* scene : runtime.Scenes())
        {
            cleanups.push_back(CleanupSceneWindows(scene));
        }
        co_await Engine::WhenAll(std::move(cleanups));
    }
    SetLoaderActive(true);
    co_await runtime.LoadSceneAsync(std::move(name), mode);
    // The load may outlast this object. The token was taken before the wait, so this check throws
    // before the loader member is touched.
    token.ThrowIfCancellationRequested();
    SetLoaderActive(false);
}

Engine::Task<> SceneManager::UnloadSceneAsync(std::string name)
{
    Engine::Scene* scene = Engine::Runtime::Require().FindScene(name);
    if (scene == nullptr)
    {
        throw std::invalid_argument("no loaded scene is named '" + name + "'");
    }
    co_await UnloadSceneAsync(*scene);
}

Engine::Task<> SceneManager::UnloadSceneAsync(Engine::Scene& scene)
{
    // The scene may disappear while its windows close, so it is looked up again through the handle
    // before the unload.
    Engine::Ref<Engine::Scene> handle = &scene;
    Engine::CancellationToken token = DestroyToken();
    co_await CleanupSceneWindows(handle);
    if (Engine::Scene* still = handle.Get())
    {
        co_await Engine::Runtime::Require().UnloadSceneAsync(*still);
    }
    token.ThrowIfCancellationRequested();
}

Engine::Task<> SceneManager::CleanupSceneWindows(Engine::Ref<Engine::Scene> scene)
{
    Engine::Scene* loaded = scene.Get();
    if (loaded == nullptr)
    {
        co_return;
    }
    // The key is copied before the wait, so the entry can be erased at the end even if the scene
    // has gone by then.
    SceneKey key = KeyOf(*loaded);
    auto found = anchorDictionary.find(key);
    if (found == anchorDictionary.end())
    {
        co_return;
    }
    Engine::Ref<SceneAnchor> anchorRef = found->second;
    SceneAnchor* anchor = anchorRef.Get();
    auto* windows = WindowManager::Instance();
    if (anchor != nullptr && windows != nullptr)
    {
        for (const auto& window : anchor->WindowRegister())
        {
            if (Window* w = window.Get())
            {
                // Windows are asked to close by type; the wait below holds until the manager is no
                // longer busy.
                windows->CloseAll(w->Type());
            }
        }
    }
    // This flag is shared by all windows, so both ways out of the wait must reset it, or later
    // windows would find it still set.
    Window::skipAnimation = true;
    try
    {
        co_await Engine::WaitUntil(WindowsIdle, DestroyToken());
    }
    catch (...)
    {
        Window::skipAnimation = false;
        throw;
    }
    Window::skipAnimation = false;
    // Anchor and manager are fetched again because either may have been destroyed during the wait,
    // leaving the earlier pointers dangling.
    anchor = anchorRef.Get();
    windows = WindowManager::Instance();
    if (anchor != nullptr && windows != nullptr)
    {
        for (const auto& window : anchor->WindowRegister())
        {
            if (Window* w = window.Get())
            {
                windows->Deregister(*w);
            }
        }
        for (const auto& bar : anchor->HideableRegister())
        {
            if (Hideable* h = bar.Get())
            {
                windows->Deregister(*h);
            }
        }
    }
    // Erasing by key, not by the iterator found earlier, holds up if the entry was removed during
    // the wait. It also lets a new anchor register under this key without Register throwing.
    anchorDictionary.erase(key);
}

} // namespace Presentation
