#pragma once

#include "engine/scene/Component.h"

namespace Presentation
{

// The progress bar of start-up. When created it moves under the start-up sequencer's object (so it
// outlives the scene that brought it); each frame its fill is the current phase's number / 11, and
// it removes itself when the phase Completed begins. When start-up stops on a failed task it stays
// where it stopped and shows that start-up failed.
class InitialDisplay : public Engine::Component
{
public:
    // What the display shows.
    enum class DisplayState
    {
        Loading,
        Failed,
    };

    // How many steps the bar has: one per phase after Start.
    static constexpr int steps = 11;

    // The bar's fill amount, 0 to 1.
    float Progress() const { return progressBar; }
    // Whether start-up is running or has failed.
    DisplayState GetState() const { return state; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    float progressBar = 0.0f;
    DisplayState state = DisplayState::Loading;
};

} // namespace Presentation
