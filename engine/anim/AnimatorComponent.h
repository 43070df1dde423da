#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

namespace Engine::Anim
{

// Runs an animator on a node: it advances with the frame's scaled time in the Update stage, so
// that a character's state machine lives and dies with its figure.
class AnimatorComponent : public Engine::Component
{
public:
    // The state machine (clips, states and triggers are set up by whoever builds the figure).
    Animator animator;

protected:
    void Update() override;
};

} // namespace Engine::Anim
