/*
 * Builds and fills one row of a hero's level table. Template wraps the layout in a Blueprint whose
 * function creates the widgets and a HeroLevelElement with its Refs already set. Init then ties
 * the row to a hero and a level and calls Refresh, which compares the level with the one before it
 * and hides the values that stay the same. Since rows are pooled, Refresh sets each group and
 * price both on and off and relies on nothing from an earlier use.
 */
#include "game/presentation/screens/heroes/HeroLevelElement.h"

#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/Blueprint.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/screens/popups/ScreenKit.h"

#include <algorithm>

namespace Presentation::Screens
{

namespace
{

using Engine::UI::Vec2;

// An icon with a number beside it; returns the number's label and the group.
QOV::Localization::RichTextFontLabel& AddMark(Engine::UI::Widget& row, const std::string& name,
                                              const std::string& sprite, float x,
                                              Engine::Ref<Engine::Node>& group)
{
    auto& root = row.Add<Engine::UI::Widget>(name);
    Kit::Place(root, {0, 1}, {x, -8}, {150, 60});
    Kit::AddImage(root, "Icon", sprite, {0, 0.5f}, {0, 0}, {52, 52}).pivot = {0, 0.5f};
    auto& amount = Kit::AddLabel(root, "Amount", {1, 0.5f}, {0, 0}, {96, 60}, 38);
    amount.pivot = {1, 0.5f};
    amount.bold = true;
    amount.horizontal = Engine::UI::Label::HAlign::Left;
    // The caller keeps the node of the whole mark, so that Refresh can hide icon and number
    // together.
    group = &root.GetNode();
    return Kit::FontLabelOf(amount);
}

const Content::Common::ItemStack* FindCost(const HeroLevelElement::ParsedHero& hero,
                                           const HeroLevelElement::ParsedHeroLevel& level, bool shards)
{
    // One test serves both prices: a cost counts as shards when its id is the hero's id, and
    // comparing that with `shards` picks either the shards or the first other cost. The result
    // points into level.costs and is valid only as long as that list is; null means there is no
    // such cost.
    auto found =
        std::find_if(level.costs.begin(), level.costs.end(),
                     [&](const Content::Common::ItemStack& cost) { return (cost.id == hero.id) == shards; });
    return found != level.costs.end() ? &*found : nullptr;
}

void ShowCost(QOV::Localization::RichTextFontLabel* label, const Content::Common::ItemStack* cost,
              const std::string& tag)
{
    if (label == nullptr)
    {
        return;
    }
    // A level without this cost hides the label, and the text below then falls back to 0, which is
    // not seen.
    label->GetNode().SetActive(cost != nullptr);
    label->SetLabelText(tag + std::to_string(cost != nullptr ? cost->amount : 0));
}

} // namespace

std::shared_ptr<const Blueprint> HeroLevelElement::Template(float width, float height)
{
    // Width and height are captured by value because the function may run after Template has
    // returned.
    return std::make_shared<Blueprint>(
        "hero_level_element",
        [width, height](Engine::Node& holder) -> Engine::Node&
        {
            // The holder must carry a Widget, since the row is added to it without a check.
            auto& row = Kit::AddImage(*holder.GetComponent<Engine::UI::Widget>(), "Level", "ui_frame_dark",
                                      {0.5f, 0.5f}, {0, 0}, {width, height}, true);
            // States the row's size for a layout group, next to the size given to the image
            // itself.
            row.Element().preferredWidth = width;
            row.Element().preferredHeight = height;
            auto& element = row.GetNode().AddComponent<HeroLevelElement>();
            auto& level = Kit::AddLocalizedLabel(row, "Number", {0, 1}, {20, -8}, {200, 60}, 38, Kit::gold);
            level.SetLocalizationId("hero_level_number");
            if (auto* text = level.GetNode().GetComponent<Engine::UI::Label>())
            {
                text->horizontal = Engine::UI::Label::HAlign::Left;
                text->bold = true;
            }
            element.levelLabel = &level;
            element.healthUpgradeLabel = &AddMark(row, "Health", "life", 230, element.healthUpgrade);
            element.staminaUpgradeLabel = &AddMark(row, "Stamina", "stamina", 390, element.staminaUpgrade);
            auto& soft = Kit::AddLabel(row, "CostSoft", {1, 1}, {-150, -8}, {170, 60}, 36);
            soft.pivot = {1, 1};
            soft.horizontal = Engine::UI::Label::HAlign::Right;
            element.costSoftLabel = &Kit::FontLabelOf(soft);
            auto& shard = Kit::AddLabel(row, "CostShard", {1, 1}, {-16, -8}, {130, 60}, 36);
            shard.pivot = {1, 1};
            shard.horizontal = Engine::UI::Label::HAlign::Right;
            element.costShardLabel = &Kit::FontLabelOf(shard);
            auto& ability = row.Add<Engine::UI::Widget>("Ability");
            // The skill text takes what the top line leaves. The width loses 20 on each side; the
            // height loses 8 above the marks, their 60 and 6 at the bottom, 74 in all. A row of
            // 840 by 122 leaves 800 by 48.
            Kit::Place(ability, {0, 0}, {20, 6}, {width - 40, height - 74});
            ability.pivot = {0, 0};
            auto& abilityText =
                Kit::AddLocalizedLabel(ability, "Text", {0, 0}, {0, 0}, {width - 40, height - 74}, 32);
            abilityText.GetNode().GetComponent<Engine::UI::Widget>()->Stretch();
            if (auto* text = abilityText.GetNode().GetComponent<Engine::UI::Label>())
            {
                text->horizontal = Engine::UI::Label::HAlign::Left;
            }
            element.abilityUpgrade = &ability.GetNode();
            element.abilityUpgradeLabel = &abilityText;
            return row.GetNode();
        });
}

void HeroLevelElement::Init(const ParsedHero& hero, const ParsedHeroLevel& level)
{
    // Only the addresses are kept, so the hero's content must outlive the row or be replaced by
    // another Init.
    contentHero = &hero;
    contentLevel = &level;
    // Named after its level, so that a row can be found by path.
    GetNode().SetName("Level-" + std::to_string(level.level));
    Refresh();
}

void HeroLevelElement::Refresh()
{
    // A row that has not been through Init has nothing to show yet.
    if (contentHero == nullptr || contentLevel == nullptr)
    {
        return;
    }
    const ParsedHeroLevel& row = *contentLevel;
    const auto& levels = contentHero->levels;
    // The level before is found by its number, not by its place, so the order of the list does not
    // matter. If there is none, as for the lowest level, previous is null and all three values are
    // shown.
    auto previousRow =
        std::find_if(levels.begin(), levels.end(),
                     [&row](const ParsedHeroLevel& other) { return other.level == row.level - 1; });
    const ParsedHeroLevel* previous = previousRow != levels.end() ? &*previousRow : nullptr;
    if (auto* label = levelLabel.Get())
    {
        label->Refresh("hero_level_number", {std::to_string(row.level)});
    }
    if (auto* label = healthUpgradeLabel.Get())
    {
        label->SetLabelText(std::to_string(row.health));
    }
    if (auto* label = staminaUpgradeLabel.Get())
    {
        label->SetLabelText(std::to_string(row.stamina));
    }
    if (auto* label = abilityUpgradeLabel.Get())
    {
        label->Refresh("hero_" + contentHero->id + "_skill_desc", {std::to_string(row.passivePower)});
    }
    if (Engine::Node* group = healthUpgrade.Get())
    {
        // With 100 health at the level before, 100 hides the mark and 120 shows it. The label
        // above is written in both cases.
        group->SetActive(previous == nullptr || previous->health != row.health);
    }
    if (Engine::Node* group = staminaUpgrade.Get())
    {
        group->SetActive(previous == nullptr || previous->stamina != row.stamina);
    }
    if (Engine::Node* group = abilityUpgrade.Get())
    {
        group->SetActive(previous == nullptr || previous->passivePower != row.passivePower);
    }
    ShowCost(costSoftLabel.Get(), FindCost(*contentHero, row, false),
             Generic::InlineSpriteTag::GetItem("soft"));
    // The shards' item id is the hero's id, so the same id finds both the cost and its sprite tag.
    ShowCost(costShardLabel.Get(), FindCost(*contentHero, row, true),
             Generic::InlineSpriteTag::GetItem(contentHero->id));
}

} // namespace Presentation::Screens
