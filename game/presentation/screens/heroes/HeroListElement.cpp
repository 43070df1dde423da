/*
 * Builds the tiles of the hero list and fills them from a hero. The template's lambda makes the
 * widget tree and stores handles to its parts in the component; Init then binds a hero, and
 * Refresh copies that hero's state into the picture, level, shard bar and stat labels. A press
 * goes from the tile's button through ActionSelected to the owning list, which decides what to
 * open. Init has to come before Refresh, since a tile without a hero draws nothing.
 */
#include "game/presentation/screens/heroes/HeroListElement.h"

#include "engine/ui/Selectable.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/Blueprint.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/screens/heroes/HeroListWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/Hero.h"

namespace Presentation::Screens
{

namespace
{

// The material of a locked hero's picture: the registry's "gray100", else the built-in grey.
Engine::UI::Image::Material LockedMaterial()
{
    auto* assets = AssetManager::Instance();
    // A missing asset manager and an unknown material name both end in the built-in grey, so a
    // locked hero is greyed either way.
    auto material = assets != nullptr ? assets->GetMaterial("gray100", false) : nullptr;
    return material != nullptr ? material->material : Engine::UI::Image::Material::Grey;
}

} // namespace

std::shared_ptr<const Blueprint> HeroListElement::Template(float width, float height)
{
    return std::make_shared<Blueprint>(
        "hero_list_element",
        [width, height](Engine::Node& holder) -> Engine::Node&
        {
            auto& tile = Kit::AddButton(*holder.GetComponent<Engine::UI::Widget>(), "Hero", "ui_frame_panel",
                                        {0.5f, 0.5f}, {0, 0}, {width, height}, nullptr);
            tile.Element().preferredWidth = width;
            tile.Element().preferredHeight = height;
            auto& element = tile.GetNode().AddComponent<HeroListElement>();
            // The picture is a square 130 units shorter than the tile: at a height of 330 it is
            // 200 by 200.
            auto& icon = Kit::AddImage(tile, "Icon", "", {0.5f, 1}, {0, -14}, {height - 130, height - 130});
            element.icon = &icon;
            auto& badge = Kit::AddImage(tile, "Level", "ui_button_yellow", {0, 1}, {12, -12}, {84, 84}, true);
            auto& level = Kit::AddLabel(badge, "Label", {0.5f, 0.5f}, {0, 3}, {84, 84}, 44);
            level.bold = true;
            element.levelLabel = &Kit::FontLabelOf(level);
            // Each stat label takes half the tile less its margin of 16, so the two meet in the
            // middle without overlapping: at a width of 390 each is 179 wide.
            auto& health =
                Kit::AddLabel(tile, "Health", {0, 0}, {16, 62}, {width / 2 - 16, 56}, 38, Kit::ink);
            health.bold = true;
            health.pivot = {0, 0};
            health.horizontal = Engine::UI::Label::HAlign::Left;
            element.healthLabel = &Kit::FontLabelOf(health);
            auto& stamina =
                Kit::AddLabel(tile, "Stamina", {1, 0}, {-16, 62}, {width / 2 - 16, 56}, 38, Kit::ink);
            stamina.bold = true;
            stamina.pivot = {1, 0};
            stamina.horizontal = Engine::UI::Label::HAlign::Right;
            element.staminaLabel = &Kit::FontLabelOf(stamina);
            element.shardBar = HeroShardBar::Build(tile, {0.5f, 0}, {0, 12}, {width - 32, 46}, 30);
            // The handler keeps a Ref and checks it at each press, so a press after the component
            // is gone does nothing.
            Engine::Ref<HeroListElement> handle = &element;
            tile.onClick.Add(
                [handle]
                {
                    if (HeroListElement* pressed = handle.Get())
                    {
                        pressed->ActionSelected();
                    }
                });
            return tile.GetNode();
        });
}

// Only stores the binding; drawing is left to Refresh.
void HeroListElement::Init(HeroListWindow* list, State::Hero* shown)
{
    parent = list;
    hero = shown;
    // Named after its hero, so that a tile can be found by path.
    if (hero != nullptr)
    {
        GetNode().SetName("Hero-" + hero->Id());
    }
}

void HeroListElement::Refresh()
{
    if (hero == nullptr)
    {
        return;
    }
    Kit::ShowSprite(icon.Get(), "icon_hero_" + hero->Id());
    if (auto* image = icon.Get())
    {
        // The normal material is set back explicitly: a hero going from level 0 to 1 would
        // otherwise keep its grey picture.
        image->material = hero->Level() <= 0 ? LockedMaterial() : Engine::UI::Image::Material::Normal;
    }
    if (auto* label = levelLabel.Get())
    {
        label->SetLabelText(std::to_string(hero->Level()));
    }
    shardBar.Show(*hero);
    if (auto* label = healthLabel.Get())
    {
        label->SetLabelText(std::string(Generic::InlineSpriteTag::Life) + " " +
                            std::to_string(hero->HealthMaxDisplay()));
    }
    if (auto* label = staminaLabel.Get())
    {
        label->SetLabelText(std::string(Generic::InlineSpriteTag::Stamina) + " " +
                            std::to_string(hero->StaminaMaxDisplay()));
    }
}

void HeroListElement::ActionSelected()
{
    if (parent != nullptr && hero != nullptr)
    {
        parent->ActionHeroSelected(*hero);
    }
}

} // namespace Presentation::Screens
