#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Engine
{
class Scene;
}

namespace Presentation
{

// The loading overlay shown while the scene service loads a scene; it registers itself with the
// scene service when created and is inactive otherwise. Its look, a dimmed screen that takes every
// press with a turning ring, shows and hides with it.
class LoaderDisplay : public Engine::Component
{
public:
    // The widgets the overlay drives: a top-level screen and the ring that turns.
    struct View
    {
        Engine::Ref<Engine::UI::Widget> screen;
        Engine::Ref<Engine::UI::Image> ring;
    };

    // How many turns the ring makes each second.
    static constexpr float turnsPerSecond = 0.8f;

    // Builds the look as a top-level screen of `scene` (the persistent one, so that it outlives
    // the scene that brought the overlay), hidden.
    static View BuildView(Engine::Scene& scene);
    // Hands the overlay its look; shown exactly while the overlay is active.
    void SetView(View look);
    // The look handed over (empty handles before SetView).
    const View& GetView() const { return view; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    View view;
    float turn = 0.0f;
};

} // namespace Presentation
