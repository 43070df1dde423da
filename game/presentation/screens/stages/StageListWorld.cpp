/*
 * Reads a page's state from its nodes on each call, keeping no totals of its own; nodes that are
 * gone or unbound count as neither done nor unlocked.
 */
#include "game/presentation/screens/stages/StageListWorld.h"

#include "engine/ui/Widget.h"
#include "game/state/stages/Stage.h"

namespace Presentation::Screens
{

void StageListWorld::SetLines()
{
    // The callback is set before Remake, so the lines made there can be placed by it.
    lines.Init([this](StageListLine& element, const int& index) { InitLine(element, index); });
    std::vector<int> indices;
    // Signed arithmetic keeps an empty page from wrapping: 0 or 1 nodes give no lines, 12 nodes
    // give 11.
    for (int i = 0; i + 1 < static_cast<int>(stages.size()); ++i)
    {
        indices.push_back(i);
    }
    lines.Remake(indices);
}

void StageListWorld::InitLine(StageListLine& element, int index)
{
    // The index must leave room for a following node, as at() throws past the end.
    auto* start = stages.at(static_cast<size_t>(index)).Get();
    auto* end = stages.at(static_cast<size_t>(index) + 1).Get();
    if (start == nullptr || end == nullptr)
    {
        return;
    }
    auto* a = start->GetNode().GetComponent<Engine::UI::Widget>();
    auto* b = end->GetNode().GetComponent<Engine::UI::Widget>();
    if (a != nullptr && b != nullptr)
    {
        element.LinkTo(*a, *b);
    }
}

void StageListWorld::Refresh()
{
    int done = 0;
    for (const auto& node : stages)
    {
        const StageListElement* element = node.Get();
        if (element != nullptr && element->stage != nullptr && element->stage->Done())
        {
            ++done;
        }
    }
    if (auto* label = completionLabel.Get())
    {
        // The total counts nodes, bound or not: 5 done of 12 nodes reads "5 / 12".
        label->SetLabelText(std::to_string(done) + " / " + std::to_string(stages.size()));
    }
}

bool StageListWorld::HasUnlocked() const
{
    for (const auto& node : stages)
    {
        const StageListElement* element = node.Get();
        if (element != nullptr && element->stage != nullptr && element->stage->Unlocked())
        {
            return true;
        }
    }
    return false;
}

} // namespace Presentation::Screens
