/*
 * Lays out one weapon's tile as a single large button and fills it from the weapon it is bound to.
 * Build creates the widgets once and keeps references to the parts that change. Init only stores
 * the list and the weapon, and Refresh copies the weapon's present values into those parts, so a
 * pooled tile can be bound to another weapon without being rebuilt. A press goes through
 * ActionSelected to the list, which decides what to open.
 */
#include "game/presentation/screens/weapons/WeaponListElement.h"

#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/FormatHelper.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/presentation/screens/weapons/WeaponListWindow.h"
#include "game/presentation/screens/weapons/WeaponShardBar.h"
#include "game/state/weapons/Weapon.h"

namespace Presentation::Screens
{

namespace
{

// An icon and a number side by side, the number left-aligned after the icon.
QOV::Localization::RichTextFontLabel& AddStat(Engine::UI::Widget& parent, const std::string& name,
                                              const std::string& sprite, Engine::UI::Vec2 anchor,
                                              Engine::UI::Vec2 offset)
{
    auto& group = parent.Add<Engine::UI::Widget>(name);
    Kit::Place(group, anchor, offset, {120, 56});
    auto& icon = Kit::AddImage(group, "Icon", sprite, {0, 0.5f}, {0, 0}, {48, 48});
    // The icon and the number ignore pointer hits, so a press on them reaches the tile's button
    // underneath.
    icon.raycastTarget = false;
    auto& amount = Kit::AddLabel(group, "Amount", {0, 0.5f}, {54, 0}, {70, 56}, 38, Kit::ink);
    amount.pivot = {0, 0.5f};
    amount.bold = true;
    amount.horizontal = Engine::UI::Label::HAlign::Left;
    amount.raycastTarget = false;
    return Kit::FontLabelOf(amount);
}

} // namespace

// The holder must carry a Widget, since the button is added to it without a check.
Engine::Node& WeaponListElement::Build(Engine::Node& holder)
{
    // One wide row a weapon: the icon on the left; the name, shards, numbers and what the weapon
    // does beside it (a colour has few weapons, and the player picks between them by their skill).
    auto& tile = Kit::AddButton(*holder.GetComponent<Engine::UI::Widget>(), "Weapon", "ui_frame_panel",
                                {0.5f, 0.5f}, {0, 0}, tileSize, nullptr);
    // The preferred size repeats the tile size for a layout group that asks the element how much
    // room it wants.
    tile.Element().preferredWidth = tileSize.x;
    tile.Element().preferredHeight = tileSize.y;
    auto& element = tile.GetNode().AddComponent<WeaponListElement>();
    auto& icon = WeaponIcon::Build(tile, "Icon", 230);
    if (auto* widget = icon.GetNode().GetComponent<Engine::UI::Widget>())
    {
        Kit::Place(*widget, {0, 0.5f}, {28, 0}, {230, 230});
    }
    element.weaponIcon = &icon;
    auto& badge = Kit::AddImage(tile, "LevelBadge", "ui_button_yellow", {0, 1}, {8, -8}, {72, 72}, true);
    badge.raycastTarget = false;
    auto& level = Kit::AddLabel(badge, "Level", {0.5f, 0.5f}, {0, 3}, {72, 72}, 40);
    level.bold = true;
    level.raycastTarget = false;
    element.levelLabel = &Kit::FontLabelOf(level);

    constexpr float textLeft = 290;
    // The text column is what the icon and a right margin of 30 leave: 900 - 290 - 30 = 580 units.
    constexpr float textWidth = tileSize.x - textLeft - 30;
    auto& name = Kit::AddLocalizedLabel(tile, "Name", {0, 1}, {textLeft, -26}, {textWidth, 64}, 46, Kit::ink);
    if (auto* label = name.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
        label->horizontal = Engine::UI::Label::HAlign::Left;
        label->raycastTarget = false;
    }
    element.nameLabel = &name;
    element.shardBar = &WeaponShardBar::Build(tile, "Shards", {0, 1}, {textLeft, -100}, {230, 50}, 32);
    // The three numbers share a line with the shard bar. The bar is 230 wide from 290, so it ends
    // at 520; the numbers follow at 530, 645 and 760, a step of 115.
    element.damageLabel = &AddStat(tile, "Damage", "attack_enemy_dmg", {0, 1}, {textLeft + 240, -97});
    element.manaLabel = &AddStat(tile, "Mana", "st_mana", {0, 1}, {textLeft + 355, -97});
    element.staminaLabel = &AddStat(tile, "Stamina", "stamina", {0, 1}, {textLeft + 470, -97});
    // The skill on a dark band: its colour words are drawn light, for dark panels.
    auto& band = Kit::AddImage(tile, "AbilityBand", "ui_frame_dark", {0, 1}, {textLeft - 6, -166},
                               {textWidth + 12, 150}, true);
    band.raycastTarget = false;
    auto& ability = Kit::AddLocalizedLabel(band, "Ability", {0.5f, 0.5f}, {0, 0}, {textWidth - 24, 130}, 34);
    if (auto* label = ability.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->horizontal = Engine::UI::Label::HAlign::Left;
        label->raycastTarget = false;
    }
    element.abilityLabel = &ability;
    Engine::Ref<WeaponListElement> handle = &element;
    // Added after the component exists, so the handler can hold a Ref to it. It looks up the
    // weapon at the moment of the press, which keeps it right when the tile is bound to another
    // one.
    tile.onClick.Add(
        [handle]
        {
            if (auto* pressed = handle.Get())
            {
                pressed->ActionSelected();
            }
        });
    return tile.GetNode();
}

void WeaponListElement::Init(WeaponListWindow* list, State::Weapon* shown)
{
    // Draws nothing by itself: the tile shows its earlier values until Refresh runs. Both pointers
    // are borrowed, so the list and the weapon must outlive their use here.
    parent = list;
    weapon = shown;
}

void WeaponListElement::Refresh()
{
    if (weapon == nullptr)
    {
        return;
    }
    if (auto* icon = weaponIcon.Get())
    {
        icon->Set(*weapon);
        icon->SetGray(weapon->Level() > 0);
    }
    if (auto* label = levelLabel.Get())
    {
        label->SetLabelText(std::to_string(weapon->Level()));
    }
    if (auto* label = nameLabel.Get())
    {
        label->Refresh(weapon->Id());
    }
    if (auto* label = abilityLabel.Get())
    {
        // The skill text comes as a text id with parameters, and the label needs both to fill the
        // weapon's numbers into the translated sentence.
        const State::AbilityText text = weapon->GetAbilityTranslation();
        label->Refresh(text.textId, text.parameters);
    }
    // No check on the bar is needed here: Show returns at once on a null bar.
    WeaponShardBar::Show(shardBar.Get(), *weapon);
    if (auto* label = damageLabel.Get())
    {
        label->SetLabelText(std::to_string(weapon->DamageDisplay()));
    }
    if (auto* label = manaLabel.Get())
    {
        label->SetLabelText(std::to_string(weapon->ManaMaxDisplay()));
    }
    if (auto* label = staminaLabel.Get())
    {
        label->SetLabelText(
            Utility::General::FormatHelper::Prefixed("+", std::to_string(weapon->StaminaRegenDisplay())));
    }
}

void WeaponListElement::ActionSelected()
{
    // A tile that has not been bound yet ignores the press.
    if (parent != nullptr && weapon != nullptr)
    {
        parent->ActionWeaponSelected(*weapon);
    }
}

} // namespace Presentation::Screens
