/*
 * Keeps a reference to one root node in a function-local static that both methods share. Get makes
 * the node when there is none to use, while Sort only rearranges what is already there and never
 * creates it.
 */
#include "game/foundation/PersistentAnchor.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <vector>

namespace Utility
{

namespace
{
Engine::Ref<Engine::Node>& AnchorSlot()
{
    static Engine::Ref<Engine::Node> anchor;
    return anchor;
}
} // namespace

Engine::Node& PersistentAnchor::Get()
{
    Engine::Node* anchor = AnchorSlot().Get();
    // A node already being destroyed can still be reached through the slot, so it is replaced here
    // rather than handed out.
    if (anchor == nullptr || anchor->IsDestroying())
    {
        anchor = &Engine::Runtime::Require().PersistentScene().AddRoot("PersistentAnchor");
        AnchorSlot() = anchor;
    }
    return *anchor;
}

void PersistentAnchor::Sort()
{
    Engine::Node* anchor = AnchorSlot().Get();
    if (anchor == nullptr)
    {
        return;
    }
    // Work on a snapshot, because SetSiblingIndex changes the child order that Child(i) reads.
    std::vector<Engine::Node*> children;
    for (size_t i = 0; i < anchor->ChildCount(); ++i)
    {
        children.push_back(&anchor->Child(i));
    }
    std::vector<Engine::Node*> sorted = children;
    // Ordinal comparison: the order must not depend on the user's locale.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Engine::Node* a, const Engine::Node* b) { return a->Name() < b->Name(); });
    // Pointers are compared, so children already in order are not moved.
    if (sorted == children)
    {
        return;
    }
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        sorted[i]->SetSiblingIndex(i);
    }
}

} // namespace Utility
