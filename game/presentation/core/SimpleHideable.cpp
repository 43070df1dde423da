/*
 * Turns a count of raised signals into hiding or showing the bar.
 */
#include "game/presentation/core/SimpleHideable.h"

#include "engine/scene/Node.h"

namespace Presentation
{

void SimpleHideable::OnInit()
{
    GetNode().SetActive(activeBlocks == 0);
}

void SimpleHideable::Block(HideableSignal, int count)
{
    if (count == 0)
    {
        return;
    }
    const int before = activeBlocks;
    activeBlocks += count;
    // Until init is set only the count changes, and OnInit applies it; a raise on top of another
    // does not hide again.
    if (before <= 0 && init)
    {
        Hide();
    }
}

void SimpleHideable::Unblock(HideableSignal, int count)
{
    if (count == 0)
    {
        return;
    }
    activeBlocks -= count;
    // After a Block of 2, one Unblock of 1 leaves 1 and the bar stays hidden; the next one shows
    // it.
    if (activeBlocks <= 0 && init)
    {
        Show();
    }
}

} // namespace Presentation
