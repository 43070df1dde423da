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
    icon.raycastTarget = false;
    auto& amount = Kit::AddLabel(group, "Amount", {0, 0.5f}, {54, 0}, {70, 56}, 38, Kit::ink);
    amount.pivot = {0, 0.5f};
    amount.bold = true;
    amount.horizontal = Engine::UI::Label::HAlign::Left;
    amount.raycastTarget = false;
    return Kit::FontLabelOf(amount);
}

} // namespace

Engine::Node& WeaponListElement::Build(Engine::Node& holder)
{
    constexpr Engine::UI::Vec2 size{260, 370};
    auto& tile = Kit::AddButton(*holder.GetComponent<Engine::UI::Widget>(), "Weapon", "ui_frame_panel",
                                {0.5f, 0.5f}, {0, 0}, size, nullptr);
    tile.Element().preferredWidth = size.x;
    tile.Element().preferredHeight = size.y;
    auto& element = tile.GetNode().AddComponent<WeaponListElement>();
    auto& icon = WeaponIcon::Build(tile, "Icon", 190);
    if (auto* widget = icon.GetNode().GetComponent<Engine::UI::Widget>())
    {
        Kit::Place(*widget, {0.5f, 1}, {0, -22}, {190, 190});
    }
    element.weaponIcon = &icon;
    auto& badge = Kit::AddImage(tile, "LevelBadge", "ui_button_yellow", {0, 1}, {8, -8}, {72, 72}, true);
    badge.raycastTarget = false;
    auto& level = Kit::AddLabel(badge, "Level", {0.5f, 0.5f}, {0, 3}, {72, 72}, 40);
    level.bold = true;
    level.raycastTarget = false;
    element.levelLabel = &Kit::FontLabelOf(level);
    element.shardBar = &WeaponShardBar::Build(tile, "Shards", {0.5f, 1}, {0, -226}, {224, 50}, 32);
    element.damageLabel = &AddStat(tile, "Damage", "attack_enemy_dmg", {0, 0}, {12, 22});
    element.staminaLabel = &AddStat(tile, "Stamina", "stamina", {1, 0}, {-10, 22});
    Engine::Ref<WeaponListElement> handle = &element;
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
    WeaponShardBar::Show(shardBar.Get(), *weapon);
    if (auto* label = damageLabel.Get())
    {
        label->SetLabelText(std::to_string(weapon->DamageDisplay()));
    }
    if (auto* label = staminaLabel.Get())
    {
        label->SetLabelText(
            Utility::General::FormatHelper::Prefixed("+", std::to_string(weapon->StaminaRegenDisplay())));
    }
}

void WeaponListElement::ActionSelected()
{
    if (parent != nullptr && weapon != nullptr)
    {
        parent->ActionWeaponSelected(*weapon);
    }
}

} // namespace Presentation::Screens
