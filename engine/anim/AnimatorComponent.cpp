/*
 * Hands the frame's delta time as a float to the node's animator.
 */
#include "engine/anim/AnimatorComponent.h"

#include "engine/scene/Runtime.h"

namespace Engine::Anim
{

void AnimatorComponent::Update() { animator.Update(static_cast<float>(GetRuntime().Clock().DeltaTime())); }

} // namespace Engine::Anim
