#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/SingleBar.h"

#include <string>

namespace State
{
class Hero;
}

namespace Presentation::Screens
{

// The bar of a hero's shards on its tile and in its popup: the shards held against the next level's
// shard cost, or against one at the last level, with a label of the same numbers.
class HeroShardBar
{
public:
    Engine::Ref<Generic::SingleBar> bar;
    Engine::Ref<QOV::Localization::RichTextFontLabel> label;

    // Builds a bar `size` units large under a parent, its pivot and anchors at `anchor`.
    static HeroShardBar Build(Engine::UI::Widget& parent, Engine::UI::Vec2 anchor, Engine::UI::Vec2 offset,
                              Engine::UI::Vec2 size, float fontSize);
    // The shards of the next level's price, or 0 at the last level or when the price has none.
    static int ShardCost(const State::Hero& hero);
    // The shards the player holds for the hero.
    static int Shards(const State::Hero& hero);
    // "<shard> s / c" while a next level asks for shards, else "<shard> s".
    static std::string Text(const State::Hero& hero, int shards);

    // Fills the bar and writes the label for the hero.
    void Show(const State::Hero& hero) const;
};

} // namespace Presentation::Screens
