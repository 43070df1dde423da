/*
 * Subscribes to the state exits of the animator on the same node and destroys that node when the
 * named state ends. Start stores the listener id that OnDestroy needs to remove the handler again.
 */
#include "game/presentation/core/DestroyOnExit.h"

#include "engine/anim/AnimatorComponent.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Presentation::Generic
{

void DestroyOnExit::Start()
{
    auto* animator = GetNode().GetComponent<Engine::Anim::AnimatorComponent>();
    if (animator == nullptr)
    {
        return;
    }
    listener = animator->animator.onStateExit.Add([handle = Engine::Ref<DestroyOnExit>(this)](const std::string& state) {
        DestroyOnExit* self = handle.Get();
        // The name is read at each exit, so stateName may still be set after Start.
        if (self != nullptr && state == self->stateName)
        {
            // Deferred to the end of the frame, so the animator finishes its step first.
            self->GetNode().Destroy();
        }
    });
}

void DestroyOnExit::OnDestroy()
{
    if (auto* animator = GetNode().GetComponent<Engine::Anim::AnimatorComponent>())
    {
        animator->animator.onStateExit.Remove(listener);
    }
}

} // namespace Presentation::Generic
