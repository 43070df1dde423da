/*
 * Picks the icon, background and tint for an item id and fills in its amount. Set calls
 * SetGraphics, which asks the shared roster about weapons first and heroes second, then falls back
 * to names made from the lower-cased id. Sprites are looked up through AssetManager, and widgets
 * that are not bound are skipped. RewardItemDisplay adds marks and an amount colour, with setters
 * that return the object for chaining.
 */
#include "game/presentation/core/ItemDisplay.h"

#include "game/foundation/EnumInfo.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/InlineSpriteTag.h"

#include <cctype>

namespace Presentation::Generic
{

namespace
{
ItemDisplay::Roster& TheRoster()
{
    static ItemDisplay::Roster roster;
    return roster;
}

void ShowSprite(Engine::UI::Image* image, const std::string& id)
{
    if (image == nullptr)
    {
        return;
    }
    // An id the registry lacks leaves the image without a sprite.
    AssetManager* assets = AssetManager::Instance();
    auto sprite = assets != nullptr ? assets->GetSprite(id) : nullptr;
    image->SetSprite(sprite != nullptr ? sprite->catalogueId : std::string());
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        // std::tolower is undefined for most negative values, which a plain char can hold, hence
        // the unsigned char step.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

void Show(const Engine::Ref<Engine::Node>& group, bool state)
{
    if (Engine::Node* node = group.Get())
    {
        node->SetActive(state);
    }
}
} // namespace

void ItemDisplay::SetRoster(Roster roster)
{
    // The roster is read only in SetGraphics, so displays already drawn keep their look until they
    // are set again.
    TheRoster() = std::move(roster);
}

void ItemDisplay::Set(const Content::Common::ItemStack& item)
{
    SetGraphics(item.id);
    if (QOV::Localization::RichTextFontLabel* label = amountLabel.Get())
    {
        label->SetLabelText(InlineSpriteTag::GetItem(item.id) + " " + std::to_string(item.amount));
    }
}

void ItemDisplay::SetGraphics(std::string_view id)
{
    Engine::UI::Image* iconImage = icon.Get();
    Engine::UI::Image* bgImage = bg.Get();
    // An empty std::function throws when called, so an unset lookup counts as not a weapon.
    std::optional<WeaponLook> weapon = TheRoster().findWeapon ? TheRoster().findWeapon(id) : std::nullopt;
    if (weapon)
    {
        ShowSprite(iconImage, weapon->iconId);
        ShowSprite(bgImage, "icon_weapon_mana_normal_" + std::string(Utility::EnumName(weapon->color)));
        if (bgImage != nullptr)
        {
            bgImage->color = Engine::Render::Color{0.8509804f, 0.8509804f, 0.8509804f, 1};
        }
        return;
    }
    if (bgImage != nullptr)
    {
        // Undoes the grey tint left if this display last showed a weapon.
        bgImage->color = Engine::Render::Color::White();
    }
    if (TheRoster().isHero && TheRoster().isHero(id))
    {
        ShowSprite(iconImage, "icon_hero_" + std::string(id));
        ShowSprite(bgImage, "shop_bg_hero");
        return;
    }
    const std::string lower = Lower(id);
    ShowSprite(iconImage, "icon_" + lower);
    AssetManager* assets = AssetManager::Instance();
    // An id Abc looks for shop_bg_abc and takes shop_bg_other when the registry has none.
    const bool ownBackground = assets != nullptr && assets->GetSprite("shop_bg_" + lower) != nullptr;
    ShowSprite(bgImage, ownBackground ? "shop_bg_" + lower : "shop_bg_other");
}

RewardItemDisplay& RewardItemDisplay::SetAwarded(bool state)
{
    Show(claimedGroup, state);
    Show(unclaimedGroup, !state);
    return *this;
}

RewardItemDisplay& RewardItemDisplay::HideAwarded()
{
    Show(claimedGroup, false);
    Show(unclaimedGroup, false);
    return *this;
}

RewardItemDisplay& RewardItemDisplay::SetDoubled(bool state)
{
    Show(doubledGroup, state);
    return *this;
}

RewardItemDisplay& RewardItemDisplay::SetLabelColor(std::optional<Engine::Render::Color> color)
{
    Engine::UI::Label* text = amountText.Get();
    if (text == nullptr)
    {
        return *this;
    }
    // Only the first call that finds the text widget stores its colour. If the text starts white,
    // is set red and then gets no colour, it returns to white.
    if (!baseColor)
    {
        baseColor = text->color;
    }
    text->color = color.value_or(*baseColor);
    return *this;
}

} // namespace Presentation::Generic
