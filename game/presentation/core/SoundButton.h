#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Presentation
{

// Plays a sound when the button on its object is pressed, at once or after a delay in game time.
class SoundButton : public Engine::Component
{
public:
    // The sound played.
    std::string soundId = "menu_button";
    // Seconds of game time between the press and the sound.
    float delay = 0;

    // The press handler.
    void ActionPlay();

protected:
    void Start() override;
};

} // namespace Presentation
