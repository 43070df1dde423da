/*
 * Lays out a row of the level table and fills it from content data, comparing its level with the
 * one before. Build creates the widgets and keeps references to them; Init stores the weapon and
 * level and calls Refresh, which writes the texts and then decides which groups are visible.
 * Visibility is set both ways, so a row can be filled again by another Init.
 */
#include "game/presentation/screens/weapons/WeaponLevelElement.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/CurrencyType.h"
#include "game/foundation/FormatHelper.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/weapons/Weapon.h"

#include <algorithm>

namespace Presentation::Screens
{

namespace
{

using Engine::UI::Vec2;

// Also the row's preferred size in a layout and the base of the ability's width, so a change here
// moves both.
constexpr Vec2 rowSize{820, 118};

// A number under its icon, left of the row's centre by `x`.
Engine::Node& AddColumn(Engine::UI::Widget& row, const std::string& name, const std::string& sprite, float x,
                        Engine::Ref<QOV::Localization::RichTextFontLabel>& amount)
{
    // `x` counts from the row's left edge to the column's centre. At 192 a 90 wide column covers
    // 147 to 237, and the next one, at 282, starts right there.
    auto& group = row.Add<Engine::UI::Widget>(name);
    Kit::Place(group, {0, 0.5f}, {x, 0}, {90, 104});
    group.pivot = {0.5f, 0.5f};
    Kit::AddImage(group, "Icon", sprite, {0.5f, 1}, {0, 0}, {44, 44});
    auto& label = Kit::AddLabel(group, "Amount", {0.5f, 0}, {0, 0}, {90, 56}, 36);
    label.bold = true;
    amount = &Kit::FontLabelOf(label);
    return group.GetNode();
}

QOV::Localization::RichTextFontLabel& AddCost(Engine::UI::Widget& row, const std::string& name, float y)
{
    // Anchored to the right edge, with 14 units of margin. At 50 high, the offsets 24 and -26 make
    // the two cost lines meet at -1 without overlapping.
    auto& label = Kit::AddLabel(row, name, {1, 0.5f}, {-14, y}, {150, 50}, 32);
    label.horizontal = Engine::UI::Label::HAlign::Right;
    label.bold = true;
    return Kit::FontLabelOf(label);
}

void ShowIf(const Engine::Ref<Engine::Node>& group, bool shown)
{
    if (auto* node = group.Get())
    {
        node->SetActive(shown);
    }
}

} // namespace

Engine::Node& WeaponLevelElement::Build(Engine::Node& holder)
{
    // The holder must carry a Widget, as the row is added to it directly.
    auto& row = Kit::AddImage(*holder.GetComponent<Engine::UI::Widget>(), "Level", "ui_frame_dark", {0.5f, 1},
                              {0, 0}, rowSize, true);
    // Tells a layout to give the row its full size rather than one worked out from its contents.
    row.Element().preferredWidth = rowSize.x;
    row.Element().preferredHeight = rowSize.y;
    auto& element = row.GetNode().AddComponent<WeaponLevelElement>();
    auto& level = Kit::AddLocalizedLabel(row, "Number", {0, 0.5f}, {14, 0}, {126, 100}, 32, Kit::gold);
    if (auto* label = level.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
        // One line in every row: a longer title shrinks rather than putting its number on a line of its own.
        label->wrap = false;
    }
    level.SetLocalizationId("weapon_level");
    element.levelLabel = &level;
    element.damageUpgrade = &AddColumn(row, "Damage", "attack_enemy_dmg", 192, element.damageUpgradeLabel);
    element.manaUpgrade = &AddColumn(row, "Mana", "st_mana", 282, element.manaUpgradeLabel);
    element.staminaUpgrade = &AddColumn(row, "Stamina", "stamina", 372, element.staminaUpgradeLabel);
    // The ability's text between the numbers and the costs.
    constexpr float abilityLeft = 424;
    // What remains between the columns and the costs: 820 - 424 - 14 - 150 = 232, so the text ends
    // at 656, where the cost labels begin.
    constexpr float abilityWidth = rowSize.x - abilityLeft - 14 - 150;
    auto& ability = row.Add<Engine::UI::Widget>("Ability");
    Kit::Place(ability, {0, 0.5f}, {abilityLeft, 0}, {abilityWidth, 110});
    element.abilityUpgrade = &ability.GetNode();
    auto& text = Kit::AddLocalizedLabel(ability, "Text", {0.5f, 0.5f}, {0, 0}, {abilityWidth, 110}, 26);
    if (auto* label = text.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->horizontal = Engine::UI::Label::HAlign::Left;
    }
    element.abilityUpgradeLabel = &text;
    element.costSoftLabel = &AddCost(row, "CostSoft", 24);
    element.costShardLabel = &AddCost(row, "CostShards", -26);
    return row.GetNode();
}

void WeaponLevelElement::Init(const ParsedWeapon& weapon, const ParsedWeaponLevel& level)
{
    // Both are kept by address, so the content must outlive the row's use of it. The level should
    // belong to this weapon, since Refresh searches the weapon's levels for its predecessor.
    contentWeapon = &weapon;
    contentLevel = &level;
    Refresh();
}

void WeaponLevelElement::Refresh()
{
    if (contentWeapon == nullptr || contentLevel == nullptr)
    {
        return;
    }
    const ParsedWeaponLevel& row = *contentLevel;
    const auto& levels = contentWeapon->levels;
    // The predecessor is found by its number, not its position, so the levels needn't be sorted: a
    // row for level 5 looks for level 4.
    auto before =
        std::find_if(levels.begin(), levels.end(),
                     [&row](const ParsedWeaponLevel& candidate) { return candidate.level == row.level - 1; });
    // Null when there is no such level, as for the first one; the row then shows all its values.
    const ParsedWeaponLevel* previous = before != levels.end() ? &*before : nullptr;

    if (auto* label = levelLabel.Get())
    {
        label->Refresh("weapon_level", {std::to_string(row.level)});
    }
    if (auto* label = damageUpgradeLabel.Get())
    {
        label->SetLabelText(std::to_string(row.damage));
    }
    if (auto* label = manaUpgradeLabel.Get())
    {
        label->SetLabelText(std::to_string(row.mana));
    }
    if (auto* label = staminaUpgradeLabel.Get())
    {
        label->SetLabelText(Utility::General::FormatHelper::Prefixed("+", std::to_string(row.stamina)));
    }
    if (auto* label = abilityUpgradeLabel.Get())
    {
        // Built from the content row and this level, not from a player's weapon, so it can
        // describe levels not reached yet.
        const State::AbilityText text = State::Weapon::GetAbilityTranslation(*contentWeapon, &row);
        label->Refresh(text.textId, text.parameters);
    }
    // If damage stays at 40 while mana goes from 10 to 12, the damage column is hidden and the
    // mana column shown. The others keep their places, as the columns have fixed offsets.
    ShowIf(damageUpgrade, previous == nullptr || previous->damage != row.damage);
    ShowIf(manaUpgrade, previous == nullptr || previous->mana != row.mana);
    ShowIf(staminaUpgrade, previous == nullptr || previous->stamina != row.stamina);
    // Compares the ability's power, not its wording.
    ShowIf(abilityUpgrade, previous == nullptr || previous->power != row.power);

    const std::string& shardId = contentWeapon->id;
    // Shard costs carry the weapon's id, so the first stack with another id is taken as the price
    // in coins.
    auto soft = std::find_if(row.costs.begin(), row.costs.end(),
                             [&shardId](const auto& stack) { return stack.id != shardId; });
    if (auto* label = costSoftLabel.Get())
    {
        label->GetNode().SetActive(soft != row.costs.end());
        if (soft != row.costs.end())
        {
            // The sprite comes from the soft currency, not from the stack's own id, so the table
            // relies on that price being in soft currency.
            const std::string softId = Content::CurrencyTypeExtensions::ToItemId(Content::CurrencyType::Soft);
            label->SetLabelText(Generic::InlineSpriteTag::GetItem(softId) + std::to_string(soft->amount));
        }
    }
    auto shards = std::find_if(row.costs.begin(), row.costs.end(),
                               [&shardId](const auto& stack) { return stack.id == shardId; });
    if (auto* label = costShardLabel.Get())
    {
        // A level without a shard cost hides the label, and the end iterator isn't read.
        label->GetNode().SetActive(shards != row.costs.end());
        if (shards != row.costs.end())
        {
            label->SetLabelText(Generic::InlineSpriteTag::GetItem(shardId) + std::to_string(shards->amount));
        }
    }
}

} // namespace Presentation::Screens
