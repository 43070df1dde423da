#pragma once

#include "engine/ui/Widget.h"
#include "game/presentation/core/SingleBar.h"

#include <string>

namespace State
{
class Weapon;
}

namespace Presentation::Screens
{

// The shard bar of a weapon's tile and popup: the shards held against what the next level needs,
// with the count written across the bar.
class WeaponShardBar
{
public:
    // What the bar shows: its fill as current against max, and its text.
    struct View
    {
        int current = 0;
        int max = 1;
        std::string text;
    };

    // Builds a bar (track, fill and a "Label" across them) and returns its SingleBar.
    static Generic::SingleBar& Build(Engine::UI::Widget& parent, const std::string& name,
                                     Engine::UI::Vec2 anchor, Engine::UI::Vec2 offset, Engine::UI::Vec2 size,
                                     float fontSize);
    // The view for a weapon holding `shards`: against the next level's shard cost while there is one,
    // else the count alone.
    static View Of(const State::Weapon& weapon, int shards);
    // Fills a bar built by Build for a weapon with the shards the inventory holds.
    static void Show(Generic::SingleBar* bar, const State::Weapon& weapon);
};

} // namespace Presentation::Screens
