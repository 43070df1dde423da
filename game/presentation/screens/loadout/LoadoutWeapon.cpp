/*
 * Builds and redraws the weapon cards of the loadout editor. Build makes the widgets and stores
 * references to them; Init then ties a card to a weapon and to the window's drag controller and
 * ends in Refresh. Refresh derives the whole look from the weapon's level and the arena's loadout,
 * so it can be called again whenever either changes.
 */
#include "game/presentation/screens/loadout/LoadoutWeapon.h"

#include "game/battle/ArenaManager.h"
#include "game/foundation/FormatHelper.h"
#include "game/presentation/screens/loadout/LoadoutWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/weapons/Weapon.h"

#include <algorithm>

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
    auto& picture = Kit::AddImage(group, "Icon", sprite, {0, 0.5f}, {4, 0}, {40, 40});
    picture.raycastTarget = false;
    // The number leaves 50 units of the row to the 40-unit picture and the gaps around it. Its
    // font label goes back through `label`, while the returned group is what callers show or hide.
    auto& text = Kit::AddLabel(group, "Value", {1, 0.5f}, {0, 0}, {width - 50, 44}, 34, Kit::ink);
    label = &Kit::FontLabelOf(text);
    return group;
}
} // namespace

LoadoutWeapon& LoadoutWeapon::Build(Engine::UI::Widget& parent, Engine::UI::Vec2 size)
{
    auto& root = parent.Add<Engine::UI::Widget>("Weapon");
    root.sizeDelta = size;
    auto& card = root.GetNode().AddComponent<LoadoutWeapon>();
    card.clickable = &root.GetNode().AddComponent<Generic::DragDrop::Clickable>();
    // The mark of a card in the loadout: a gold rim around the card, behind it.
    auto& selected = Kit::AddImage(root, "Selected", "ui_frame_popup", {0.5f, 0.5f}, {0, 0},
                                   {size.x + 18, size.y + 18}, true);
    selected.color = Kit::gold;
    selected.raycastTarget = false;
    Kit::AddImage(root, "Background", "ui_frame_panel", {0.5f, 0.5f}, {0, 0}, size, true);
    // The picture is a square 20 units short of the card's edge on both sides: a card 200 wide
    // gets one of 160.
    const float side = size.x - 40;
    auto& icon = WeaponIcon::Build(root, "WeaponIcon", side);
    if (auto* widget = icon.GetNode().GetComponent<Engine::UI::Widget>())
    {
        Kit::Place(*widget, {0.5f, 1}, {0, -14}, {side, side});
    }
    // The weapon's picture is what is picked up: the drag's copy shows it under the finger.
    if (auto* art = icon.icon.Get())
    {
        card.draggable = &art->GetNode().AddComponent<Generic::DragDrop::Draggable>();
    }
    QOV::Localization::RichTextFontLabel* damage = nullptr;
    QOV::Localization::RichTextFontLabel* stamina = nullptr;
    // The rows are 44 high, so stamina at 12 and damage at 56 stack without a gap (12 + 44 = 56).
    // AddStat fills the two label pointers, which is why they are stored only after both calls.
    card.damageGroup = &AddStat(root, "Damage", "attack_enemy_dmg", 56, size.x - 24, damage).GetNode();
    card.staminaGroup = &AddStat(root, "Stamina", "icon_stamina", 12, size.x - 24, stamina).GetNode();
    card.damageLabel = damage;
    card.staminaLabel = stamina;
    card.weaponIcon = &icon;
    card.selected = &selected.GetNode();
    return card;
}

void LoadoutWeapon::Init(LoadoutWindow& parent, State::Weapon& shown)
{
    // Kept before the Refresh below, which returns at once while there is no weapon. Without a
    // drag controller the card is still drawn, but its elements are not initialised.
    weapon = &shown;
    if (auto* controller = parent.dragController.Get())
    {
        if (auto* element = clickable.Get())
        {
            element->Init(*controller);
        }
        if (auto* element = draggable.Get())
        {
            element->Init(*controller);
        }
    }
    Refresh();
}

void LoadoutWeapon::Refresh()
{
    if (weapon == nullptr)
    {
        return;
    }
    // Level 0 means not owned; this one test decides the numbers and whether the picture can be
    // dragged.
    const bool owned = weapon->Level() > 0;
    if (auto* icon = weaponIcon.Get())
    {
        icon->Set(*weapon);
        icon->SetGray(owned);
    }
    // An unowned weapon leaves the old texts in the labels. That matters for a reused card, and it
    // does not show because both groups are hidden below.
    if (owned)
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
        group->SetActive(owned);
    }
    if (auto* group = staminaGroup.Get())
    {
        group->SetActive(owned);
    }
    if (auto* element = draggable.Get())
    {
        element->interactable = owned;
    }
    const auto* arena = State::ArenaManager::Instance();
    // Compares addresses, so the card must hold the very weapon object the loadout points to; an
    // equal copy would not be marked. Without an arena manager no card is marked.
    const bool equipped = arena != nullptr && std::find(arena->weapons.begin(), arena->weapons.end(),
                                                        weapon) != arena->weapons.end();
    if (auto* marker = selected.Get())
    {
        marker->SetActive(equipped);
    }
}

// Writes both flags without looking at the weapon's level. The next Refresh sets the drag flag
// again from ownership but leaves the tap flag as it is here.
void LoadoutWeapon::SetInteractable(bool state)
{
    if (auto* element = draggable.Get())
    {
        element->interactable = state;
    }
    if (auto* element = clickable.Get())
    {
        element->interactable = state;
    }
}

} // namespace Presentation::Screens
