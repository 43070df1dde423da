#pragma once

#include "game/presentation/core/Hideable.h"

namespace Presentation
{

// A bar that also raises a signal of its own while hidden (chainBlock) and another while shown
// (chainUnblock), so that hiding it can hide or reveal other bars.
class ChainHideable : public Hideable
{
public:
    // Raised while this bar is hidden.
    HideableSignal chainBlock = HideableSignal::None;
    // Raised while this bar is shown.
    HideableSignal chainUnblock = HideableSignal::None;

    void OnInit() override;
    void OnRegister() override;
    void OnDeregister() override;
    void Block(HideableSignal targetBlock, int count) override;
    void Unblock(HideableSignal targetBlock, int count) override;
    // Raises the bar's first own signal (for trying a bar out by hand).
    void DebugBlockThis();
    // Releases the bar's first own signal.
    void DebugUnblockThis();
    // Raises received minus releases.
    int ActiveBlocks() const { return activeBlocks; }

private:
    int activeBlocks = 0;
};

} // namespace Presentation
