/*
 * Shows how many shards the player holds for a hero against the price of its next level. Build
 * makes the widgets and returns a small value object with handles to them; Show reads the amounts
 * and writes the label and the fill. A hero's shards are the inventory item with the hero's own
 * id, and the same id picks the shard part out of an upgrade price.
 */
#include "game/presentation/screens/heroes/HeroShardBar.h"

#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/Hero.h"
#include "game/state/inventory/InventoryManager.h"

namespace Presentation::Screens
{

HeroShardBar HeroShardBar::Build(Engine::UI::Widget& parent, Engine::UI::Vec2 anchor, Engine::UI::Vec2 offset,
                                 Engine::UI::Vec2 size, float fontSize)
{
    auto& root = parent.Add<Engine::UI::Widget>("ShardBar");
    Kit::Place(root, anchor, offset, size);
    auto& singleBar = root.GetNode().AddComponent<Generic::SingleBar>();
    auto& track = root.Add<Engine::UI::Image>("Track");
    track.Stretch();
    track.SetSprite("ui_bar_bg");
    track.type = Engine::UI::Image::Type::Sliced;
    auto& full = root.Add<Engine::UI::Widget>("Full");
    full.Stretch(6, 6, 6, 6);
    auto& fill = full.Add<Engine::UI::Image>("Fill");
    // The fill is pinned to the left edge at full height and zero width, so it starts empty and
    // grows to the right once it is given a width.
    fill.anchorMin = {0, 0};
    fill.anchorMax = {0, 1};
    fill.pivot = {0, 0.5f};
    fill.sizeDelta = {0, 0};
    fill.SetSprite("ui_bar_fill_blue");
    fill.type = Engine::UI::Image::Type::Sliced;
    singleBar.barFull = &full;
    singleBar.barFill = &fill;
    auto& text = Kit::AddLabel(root, "Label", {0.5f, 0.5f}, {0, 2}, size, fontSize);
    text.Stretch(0, 0, 0, 0);
    text.bold = true;
    HeroShardBar view;
    view.bar = &singleBar;
    view.label = &Kit::FontLabelOf(text);
    return view;
}

int HeroShardBar::ShardCost(const State::Hero& hero)
{
    if (!hero.CanUpgrade())
    {
        return 0;
    }
    // A price can list several items. With 500 of another item and 20 under the hero's id, the
    // result is 20; the first match wins.
    for (const auto& cost : hero.Costs())
    {
        if (cost.id == hero.Id())
        {
            return cost.amount;
        }
    }
    return 0;
}

int HeroShardBar::Shards(const State::Hero& hero)
{
    auto* inventory = State::InventoryManager::Instance();
    return inventory != nullptr ? inventory->GetItem(hero.Id()).GetAmount() : 0;
}

std::string HeroShardBar::Text(const State::Hero& hero, int shards)
{
    const std::string tag(Generic::InlineSpriteTag::Shard);
    const int cost = ShardCost(hero);
    // With 12 shards and a cost of 20 the tag is followed by "12 / 20"; without a shard cost, by
    // "12" alone.
    if (cost > 0)
    {
        return tag + " " + std::to_string(shards) + " / " + std::to_string(cost);
    }
    return tag + " " + std::to_string(shards);
}

void HeroShardBar::Show(const State::Hero& hero) const
{
    const int shards = Shards(hero);
    const int cost = ShardCost(hero);
    // The label needs no layout, so it is written first and stays right even when the fill has to
    // wait.
    if (auto* text = label.Get())
    {
        text->SetLabelText(Text(hero, shards));
    }
    Generic::SingleBar* shown = bar.Get();
    if (shown == nullptr || shown->barFull.Get() == nullptr)
    {
        return;
    }
    // The fill is sized from the bar's laid-out width: a bar not laid out since it was shown is laid
    // out first; one not on the screen is filled when its screen refreshes after its layout.
    if (!shown->barFull->LaidOut())
    {
        if (!shown->barFull->ActiveInHierarchy())
        {
            return;
        }
        Kit::LayoutNow();
    }
    // Without a shard cost the shards are set against 1, so the limit passed on is never zero: 7
    // shards give Set(7, 1).
    shown->Set(shards, cost > 0 ? cost : 1);
}

} // namespace Presentation::Screens
