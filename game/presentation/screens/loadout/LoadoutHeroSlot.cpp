/*
 * Shows the arena's current hero in the loadout editor and carries the elements for drops and
 * taps. The slot keeps no hero of its own: each redraw reads the arena again, so it cannot drift
 * from the loadout. Enabling subscribes to the arena's loadout event and redraws; disabling ends
 * the subscription. Init stands apart from this and only hands over the window's drag controller.
 */
#include "game/presentation/screens/loadout/LoadoutHeroSlot.h"

#include "game/battle/ArenaManager.h"
#include "game/presentation/screens/loadout/LoadoutWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/Hero.h"

namespace Presentation::Screens
{

LoadoutHeroSlot& LoadoutHeroSlot::Build(Engine::UI::Widget& parent, Engine::UI::Vec2 size)
{
    auto& root = parent.Add<Engine::UI::Widget>("HeroSlot");
    root.sizeDelta = size;
    auto& slot = root.GetNode().AddComponent<LoadoutHeroSlot>();
    // Both elements sit on the root node, not on the portrait.
    slot.droppable = &root.GetNode().AddComponent<Generic::DragDrop::Droppable>();
    slot.clickable = &root.GetNode().AddComponent<Generic::DragDrop::Clickable>();
    Kit::AddImage(root, "Background", "ui_frame_panel", {0.5f, 0.5f}, {0, 0}, size, true);
    const float side = size.x - 36;
    slot.icon = &Kit::AddImage(root, "Icon", "icon_hero_empty", {0.5f, 1}, {0, -12}, {side, side});
    auto& health = Kit::AddLabel(root, "Health", {0.5f, 0}, {0, 54}, {size.x - 12, 44}, 34, Kit::ink);
    auto& stamina = Kit::AddLabel(root, "Stamina", {0.5f, 0}, {0, 10}, {size.x - 12, 44}, 34, Kit::ink);
    slot.healthGroup = &health.GetNode();
    slot.healthLabel = &Kit::FontLabelOf(health);
    slot.staminaGroup = &stamina.GetNode();
    slot.staminaLabel = &Kit::FontLabelOf(stamina);
    return slot;
}

void LoadoutHeroSlot::Init(LoadoutWindow& parent)
{
    if (auto* controller = parent.dragController.Get())
    {
        if (auto* element = droppable.Get())
        {
            element->Init(*controller);
        }
        if (auto* element = clickable.Get())
        {
            element->Init(*controller);
        }
    }
}

void LoadoutHeroSlot::Refresh()
{
    const auto* arena = State::ArenaManager::Instance();
    // A missing arena is drawn the same way as an empty slot.
    const State::Hero* hero = arena != nullptr ? arena->hero : nullptr;
    Kit::ShowSprite(icon.Get(), hero != nullptr ? "icon_hero_" + hero->Id() : std::string("icon_hero_empty"));
    if (hero != nullptr)
    {
        if (auto* label = healthLabel.Get())
        {
            label->SetLabelText("<sprite name=life> " + std::to_string(hero->HealthMax()));
        }
        if (auto* label = staminaLabel.Get())
        {
            label->SetLabelText("<sprite name=stamina> " + std::to_string(hero->StaminaMax()));
        }
    }
    if (auto* group = healthGroup.Get())
    {
        // The labels keep the last hero's numbers when the slot is emptied, so the groups have to
        // be hidden along with it.
        group->SetActive(hero != nullptr);
    }
    if (auto* group = staminaGroup.Get())
    {
        group->SetActive(hero != nullptr);
    }
}

void LoadoutHeroSlot::OnEnable()
{
    auto* arena = State::ArenaManager::Instance();
    // The flag keeps a repeated enable from subscribing twice. Without an arena it stays false, so
    // the next enable tries again.
    if (arena != nullptr && !subscribed)
    {
        Engine::Ref<LoadoutHeroSlot> self = this;
        loadoutSubscription = arena->EventLoadoutChanged.Subscribe(
            [self]
            {
                if (auto* slot = self.Get())
                {
                    slot->Refresh();
                }
            });
        subscribed = true;
    }
    // Redraws even if nothing was subscribed just now: the loadout may have changed while the slot
    // was disabled and heard no events.
    Refresh();
}

void LoadoutHeroSlot::OnDisable()
{
    if (!subscribed)
    {
        return;
    }
    // The event is a member of the arena, so without an arena there is nothing to unsubscribe
    // from. The flag is cleared in both cases, or the next enable would skip its subscription.
    if (auto* arena = State::ArenaManager::Instance())
    {
        arena->EventLoadoutChanged.Unsubscribe(loadoutSubscription);
    }
    subscribed = false;
}

} // namespace Presentation::Screens
