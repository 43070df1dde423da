#include "game/presentation/screens/weapons/WeaponShardBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/weapons/Weapon.h"

#include <algorithm>

namespace Presentation::Screens
{

Generic::SingleBar& WeaponShardBar::Build(Engine::UI::Widget& parent, const std::string& name,
                                          Engine::UI::Vec2 anchor, Engine::UI::Vec2 offset,
                                          Engine::UI::Vec2 size, float fontSize)
{
    auto& track = Kit::AddImage(parent, name, "ui_bar_bg", anchor, offset, size, true);
    // The fill is sized against the track's rectangle, which a new tile has not been laid out with yet.
    track.SetSize(size);
    auto& bar = track.GetNode().AddComponent<Generic::SingleBar>();
    const float inset = std::min(6.0f, size.y / 6);
    // Drawn simple, not sliced: the fill's rounded borders are taller than a thin bar.
    const Engine::UI::Vec2 fillSize{size.x - 2 * inset, size.y - 2 * inset};
    auto& fill = Kit::AddImage(track, "Fill", "ui_bar_fill_blue", {0, 0.5f}, {inset, 0}, fillSize);
    fill.pivot = {0, 0.5f};
    fill.SetSize(fillSize);
    fill.raycastTarget = false;
    auto& label = Kit::AddLabel(track, "Label", {0.5f, 0.5f}, {0, 2}, size, fontSize);
    label.bold = true;
    label.raycastTarget = false;
    // The fill measures its share against the inner width, the track minus its insets.
    auto& inner = track.Add<Engine::UI::Widget>("Inner");
    Kit::Place(inner, {0, 0.5f}, {inset, 0}, fillSize);
    inner.SetSize(fillSize);
    bar.barFull = &inner;
    bar.barFill = &fill;
    return bar;
}

WeaponShardBar::View WeaponShardBar::Of(const State::Weapon& weapon, int shards)
{
    const std::string tag(Generic::InlineSpriteTag::Shard);
    if (weapon.CanUpgrade())
    {
        const auto& costs = weapon.Costs();
        auto shardCost = std::find_if(costs.begin(), costs.end(),
                                      [&weapon](const auto& stack) { return stack.id == weapon.Id(); });
        // A next level priced without shards shows the count alone, as the last level does.
        if (shardCost != costs.end())
        {
            return {shards, shardCost->amount,
                    tag + " " + std::to_string(shards) + " / " + std::to_string(shardCost->amount)};
        }
    }
    return {shards, 1, tag + " " + std::to_string(shards)};
}

void WeaponShardBar::Show(Generic::SingleBar* bar, const State::Weapon& weapon)
{
    auto* inventory = State::InventoryManager::Instance();
    if (bar == nullptr || inventory == nullptr)
    {
        return;
    }
    const View view = Of(weapon, inventory->GetItem(weapon.Id()).GetAmount());
    bar->Set(view.current, view.max);
    auto* widget = bar->GetNode().GetComponent<Engine::UI::Widget>();
    auto* label = widget != nullptr ? dynamic_cast<Engine::UI::Label*>(widget->Find("Label")) : nullptr;
    if (label != nullptr)
    {
        Kit::FontLabelOf(*label).SetLabelText(view.text);
    }
}

} // namespace Presentation::Screens
