/*
 * Passes a component's changes of state to its node and the runtime: switching it syncs at once,
 * while destroying only queues it for later.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace Engine
{

Component::~Component()
{
    ReleaseHandle();
}

Runtime& Component::GetRuntime() const
{
    return node->GetRuntime();
}

void Component::SetEnabled(bool value)
{
    if (enabled == value)
    {
        return;
    }
    enabled = value;
    node->GetRuntime().Sync(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return enabled && node->ActiveInHierarchy();
}

void Component::Destroy()
{
    if (destroying)
    {
        return;
    }
    // Set before queueing, so repeated calls add the component to the pending list only once.
    destroying = true;
    node->GetRuntime().pendingComponents.emplace_back(this);
}

bool Component::IsDestroying() const
{
    return destroying || node->IsDestroying();
}

CancellationToken Component::DestroyToken() const
{
    return node->DestroyToken();
}

} // namespace Engine
