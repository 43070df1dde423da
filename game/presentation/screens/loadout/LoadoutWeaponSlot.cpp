/*
 * Builds and redraws a single weapon slot of the loadout. Build creates the widgets and fixes the
 * slot's index, and Init connects the drag elements to the editor's controller. While enabled, the
 * slot listens to the arena's loadout event, and each change runs Refresh, which reads the weapon
 * at its index anew. The slot stores no weapon of its own, so the arena's array stays the one
 * source of what is shown.
 */
#include "game/presentation/screens/loadout/LoadoutWeaponSlot.h"

#include "game/battle/ArenaManager.h"
#include "game/foundation/FormatHelper.h"
#include "game/presentation/screens/loadout/LoadoutWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/weapons/Weapon.h"

namespace Presentation::Screens
{

namespace
{
// A small picture and a number beside it, centred in a row.
Engine::UI::Widget& AddStat(Engine::UI::Widget& parent, const std::string& name, const std::string& sprite,
                            float y, float width, QOV::Localization::RichTextFontLabel*& label)
{
    auto& group = parent.Add<Engine::UI::Widget>(name);
    Kit::Place(group, {0.5f, 0}, {0, y}, {width, 44});
    auto& picture = Kit::AddImage(group, "Icon", sprite, {0, 0.5f}, {0, 0}, {38, 38});
    picture.raycastTarget = false;
    // The number takes the row less 40 units, which leaves room for the 38-unit picture and a gap
    // of 2. `label` returns the font label to the caller.
    auto& text = Kit::AddLabel(group, "Value", {1, 0.5f}, {0, 0}, {width - 40, 44}, 32, Kit::ink);
    label = &Kit::FontLabelOf(text);
    return group;
}
} // namespace

LoadoutWeaponSlot& LoadoutWeaponSlot::Build(Engine::UI::Widget& parent, int slotIndex, Engine::UI::Vec2 size)
{
    auto& root = parent.Add<Engine::UI::Widget>("WeaponSlot-" + std::to_string(slotIndex));
    root.sizeDelta = size;
    auto& slot = root.GetNode().AddComponent<LoadoutWeaponSlot>();
    slot.index = slotIndex;
    // Drops and taps are taken by the whole slot, while dragging starts on the picture alone,
    // where the draggable is added below.
    slot.droppable = &root.GetNode().AddComponent<Generic::DragDrop::Droppable>();
    slot.clickable = &root.GetNode().AddComponent<Generic::DragDrop::Clickable>();
    Kit::AddImage(root, "Background", "ui_frame_panel", {0.5f, 0.5f}, {0, 0}, size, true);
    const float side = size.x - 24;
    auto& icon = WeaponIcon::Build(root, "WeaponIcon", side);
    if (auto* widget = icon.GetNode().GetComponent<Engine::UI::Widget>())
    {
        Kit::Place(*widget, {0.5f, 1}, {0, -12}, {side, side});
    }
    // The weapon's picture is what is picked up to move it to another slot.
    if (auto* art = icon.icon.Get())
    {
        slot.draggable = &art->GetNode().AddComponent<Generic::DragDrop::Draggable>();
    }
    QOV::Localization::RichTextFontLabel* damage = nullptr;
    QOV::Localization::RichTextFontLabel* stamina = nullptr;
    // The stamina row starts at 10 and is 44 high, so damage at 54 sits directly on top of it.
    slot.damageGroup = &AddStat(root, "Damage", "attack_enemy_dmg", 54, size.x - 16, damage).GetNode();
    slot.staminaGroup = &AddStat(root, "Stamina", "icon_stamina", 10, size.x - 16, stamina).GetNode();
    slot.damageLabel = damage;
    slot.staminaLabel = stamina;
    slot.weaponIcon = &icon;
    return slot;
}

// Connects the elements without redrawing; drawing is left to OnEnable and the loadout event.
// Elements that Build could not create are skipped.
void LoadoutWeaponSlot::Init(LoadoutWindow& parent)
{
    if (auto* controller = parent.dragController.Get())
    {
        if (auto* element = draggable.Get())
        {
            element->Init(*controller);
        }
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

void LoadoutWeaponSlot::Refresh()
{
    const auto* arena = State::ArenaManager::Instance();
    // Checked before the cast, since -1 as a size_t would become a huge index. An index of 4 or a
    // missing arena manager gives no weapon, and the slot is drawn empty.
    const bool inRange = index >= 0 && index < 4;
    const State::Weapon* weapon =
        arena != nullptr && inRange ? arena->weapons[static_cast<size_t>(index)] : nullptr;
    if (auto* icon = weaponIcon.Get())
    {
        if (weapon != nullptr)
        {
            icon->Set(*weapon);
        }
        else
        {
            icon->SetEmpty();
        }
    }
    // An empty slot keeps its last numbers in the labels; hiding the two groups below takes them
    // off the screen.
    if (weapon != nullptr)
    {
        if (auto* label = damageLabel.Get())
        {
            label->SetLabelText(std::to_string(weapon->Damage()));
        }
        if (auto* label = staminaLabel.Get())
        {
            label->SetLabelText(
                Utility::General::FormatHelper::Prefixed("+", std::to_string(weapon->StaminaRegen())));
        }
    }
    if (auto* group = damageGroup.Get())
    {
        group->SetActive(weapon != nullptr);
    }
    if (auto* group = staminaGroup.Get())
    {
        group->SetActive(weapon != nullptr);
    }
}

void LoadoutWeaponSlot::OnEnable()
{
    auto* arena = State::ArenaManager::Instance();
    // Without an arena manager the slot stays unsubscribed and tries again the next time it is
    // enabled. The flag prevents a second subscription, whose id would replace the first.
    if (arena != nullptr && !subscribed)
    {
        // The callback holds a Ref, so an event that comes after the slot is destroyed finds
        // nothing to refresh.
        Engine::Ref<LoadoutWeaponSlot> self = this;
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
    // Runs even when already subscribed: changes made while the slot was disabled sent it no
    // event, so it has to catch up here.
    Refresh();
}

void LoadoutWeaponSlot::OnDisable()
{
    if (!subscribed)
    {
        return;
    }
    // The arena manager may be gone by now, in which case there is nothing to unsubscribe from.
    // The flag is cleared either way, so the next OnEnable can subscribe to the manager it finds
    // then.
    if (auto* arena = State::ArenaManager::Instance())
    {
        arena->EventLoadoutChanged.Unsubscribe(loadoutSubscription);
    }
    subscribed = false;
}

} // namespace Presentation::Screens
