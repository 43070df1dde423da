/*
 * Counts the raises it receives and mirrors its own state to other bars through the window
 * manager. OnRegister raises the signal for the current state, Block and Unblock swap the two
 * signals when the bar hides or shows, and OnDeregister releases the one that matches the state at
 * that time.
 */
#include "game/presentation/core/ChainHideable.h"

#include "engine/scene/Node.h"
#include "game/presentation/core/WindowManager.h"

namespace Presentation
{

void ChainHideable::OnInit()
{
    // Raises that arrive before `init` is set are only counted, so the count decides the starting
    // visibility here.
    GetNode().SetActive(activeBlocks == 0);
}

void ChainHideable::OnRegister()
{
    if (WindowManager* manager = WindowManager::Existing())
    {
        manager->Block(activeBlocks == 0 ? chainUnblock : chainBlock);
    }
}

void ChainHideable::OnDeregister()
{
    if (WindowManager* manager = WindowManager::Existing())
    {
        manager->Unblock(activeBlocks == 0 ? chainUnblock : chainBlock);
    }
}

void ChainHideable::Block(HideableSignal, int count)
{
    // A zero count would otherwise pass the test below and hide the bar with activeBlocks still at
    // 0.
    if (count == 0)
    {
        return;
    }
    const int before = activeBlocks;
    activeBlocks += count;
    if (before > 0 || !init)
    {
        return;
    }
    Hide();
    if (WindowManager* manager = WindowManager::Existing())
    {
        // Raising before releasing keeps a count fed by both signals from touching zero in
        // between.
        manager->Block(chainBlock);
        manager->Unblock(chainUnblock);
    }
}

void ChainHideable::Unblock(HideableSignal, int count)
{
    if (count == 0)
    {
        return;
    }
    activeBlocks -= count;
    // After raises totalling 3, releasing 2 leaves 1 and the bar stays hidden; releasing the last
    // one shows it.
    if (activeBlocks > 0 || !init)
    {
        return;
    }
    Show();
    if (WindowManager* manager = WindowManager::Existing())
    {
        manager->Unblock(chainBlock);
        manager->Block(chainUnblock);
    }
}

void ChainHideable::DebugBlockThis()
{
    if (WindowManager* manager = WindowManager::Existing(); manager != nullptr && !blockingSignals.empty())
    {
        manager->Block(blockingSignals.front());
    }
}

void ChainHideable::DebugUnblockThis()
{
    if (WindowManager* manager = WindowManager::Existing(); manager != nullptr && !blockingSignals.empty())
    {
        manager->Unblock(blockingSignals.front());
    }
}

} // namespace Presentation
