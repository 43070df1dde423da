#pragma once

#include "game/presentation/core/Hideable.h"

namespace Presentation
{

// A bar that counts the raises of its signals: hidden while the count is above 0.
class SimpleHideable : public Hideable
{
public:
    void OnInit() override;
    void Block(HideableSignal targetBlock, int count) override;
    void Unblock(HideableSignal targetBlock, int count) override;
    // Raises received minus releases.
    int ActiveBlocks() const { return activeBlocks; }

protected:
    int activeBlocks = 0;
};

} // namespace Presentation
