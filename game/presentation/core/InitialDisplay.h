#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Engine
{
class Scene;
}

namespace Presentation
{

// The progress bar of start-up. When created it moves under the start-up sequencer's object (so it
// outlives the scene that brought it); each frame its bar's fill is the current phase's number / 11,
// and it removes itself (and its look) when the phase Completed begins. When start-up stops on a
// failed task it stays where it stopped and shows that start-up failed.
class InitialDisplay : public Engine::Component
{
public:
    // What the display shows.
    enum class DisplayState
    {
        Loading,
        Failed,
    };

    // The widgets the display drives: a top-level screen it removes with itself, the filled bar,
    // and the line that tells of a failure.
    struct View
    {
        Engine::Ref<Engine::UI::Widget> screen;
        Engine::Ref<Engine::UI::Image> progressBar;
        Engine::Ref<Engine::UI::Label> status;
    };

    // How many steps the bar has: one per phase after Start.
    static constexpr int steps = 11;
    // The sprites of the bar's fill while loading and after a failure.
    static constexpr const char* loadingFill = "ui_loading_fill";
    static constexpr const char* failedFill = "ui_loading_fill_failed";
    // The text shown under the bar after a failure, by its text id, and the English line used when the
    // texts are not loaded.
    static constexpr const char* failedTextId = "startup_failed";
    static constexpr const char* failedText = "Start-up failed";

    // Builds the look as a top-level screen of `scene` (the persistent one, so that it outlives the
    // start-up scenes): background, title, emblem, framed bar.
    static View BuildView(Engine::Scene& scene);
    // Hands the display its look; shown at once with the current progress.
    void SetView(View look);

    // The look handed over (empty handles before SetView).
    const View& GetView() const { return view; }
    // The bar's fill amount, 0 to 1.
    float Progress() const { return progress; }
    // Whether start-up is running or has failed.
    DisplayState GetState() const { return state; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void ShowState();

    View view;
    float progress = 0.0f;
    DisplayState state = DisplayState::Loading;
};

} // namespace Presentation
