#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/presentation/core/Hideable.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowType.h"

#include <vector>

namespace Presentation
{

// The one anchor of a scene with screens: when created it hands the scene's windows and bars to
// the window manager (through the scene service); before its first frame it starts the start-up
// sequence and joins Cleanup with the opening of its initial window.
class SceneAnchor : public Engine::Component
{
public:
    // The scene's windows, bars and the window to open at Cleanup (None for none).
    SceneAnchor(std::vector<Engine::Ref<Window>> windows, std::vector<Engine::Ref<Hideable>> hideables,
                WindowType initialWindow = WindowType::None);

    // The scene's windows.
    const std::vector<Engine::Ref<Window>>& WindowRegister() const { return windowRegister; }
    // The scene's hideable bars.
    const std::vector<Engine::Ref<Hideable>>& HideableRegister() const { return hideableRegister; }
    // The window opened at Cleanup.
    WindowType InitialWindowType() const { return initialWindowType; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Task<> StartAsync();

    std::vector<Engine::Ref<Window>> windowRegister;
    std::vector<Engine::Ref<Hideable>> hideableRegister;
    WindowType initialWindowType;
};

} // namespace Presentation
