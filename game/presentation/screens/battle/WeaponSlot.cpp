/*
 * Shows one weapon of the arena as a button with its icon, damage and mana. Build lays out the
 * widgets and must come first, since Init writes through the pointers it stores. Init binds the
 * slot to an arena and draws what depends on the weapon itself, then calls Refresh for the mana.
 * The weapon is looked up by index on each call, not kept.
 */
#include "game/presentation/screens/battle/WeaponSlot.h"

#include "game/battle/ArenaManager.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/screens/battle/ValueBar.h"
#include "game/state/weapons/Weapon.h"

namespace Presentation::Battle::Arena
{

void WeaponSlot::Build(int slotIndex, std::function<void(int)> use)
{
    index = slotIndex;
    SetName("Weapon-" + std::to_string(slotIndex));
    auto& bg = Add<Engine::UI::Image>("Background");
    bg.Stretch(0, 40, 0, 0);
    bg.SetSprite("icon_weapon_empty_bg");
    background = &bg;
    targetGraphic = &bg;
    auto& art = bg.Add<Engine::UI::Image>("Icon");
    art.Stretch(14, 14, 14, 14);
    art.preserveAspect = true;
    art.raycastTarget = false;
    icon = &art;
    auto& full = bg.Add<Engine::UI::Image>("Full");
    full.SetSprite("fx_spark");
    full.anchorMin = full.anchorMax = full.pivot = {1, 1};
    full.sizeDelta = {56, 56};
    full.anchoredPosition = {6, 6};
    full.raycastTarget = false;
    full.SetActive(false);
    manaFull = &full;
    auto& dmg = bg.Add<Engine::UI::Label>("Damage");
    // Left of the colour's symbol in the frame's lower right corner.
    dmg.anchorMin = {0, 0};
    dmg.anchorMax = {0.7f, 0};
    dmg.pivot = {0.5f, 0};
    dmg.sizeDelta = {0, 40};
    dmg.anchoredPosition = {0, 4};
    dmg.fontSize = 30;
    dmg.bold = true;
    dmg.color = Engine::Render::Color::Rgb(0xFFF8E8);
    dmg.shadowColor = Engine::Render::Color::Rgb(0x2A1F3D).WithAlpha(0.9f);
    dmg.horizontal = Engine::UI::Label::HAlign::Center;
    dmgLabel = &dmg;
    auto& bar = Add<ValueBar>("Mana");
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {0, 32};
    // The Red sprites only start the bar off; Init puts those of the weapon's colour in their
    // place.
    bar.Build("icon_weapon_mana_normal_Red", "icon_weapon_mana_change_Red", 22);
    manaBar = &bar;
    // The index is read at the press, through `this`, not copied into the handler.
    onClick.Add([this, use = std::move(use)] { use(index); });
}

void WeaponSlot::Init(State::ArenaManager& owner)
{
    arena = &owner;
    const State::Weapon* weapon = arena->weapons[index];
    if (weapon == nullptr)
    {
        background->SetSprite("icon_weapon_empty_bg");
        icon->SetSprite("icon_weapon_empty");
        dmgLabel->SetText("");
        return;
    }
    // The enum's name becomes part of the sprite names, so both must match: a colour named Red
    // gives icon_weapon_background_Red.
    const std::string color(Utility::EnumName(weapon->Color()));
    background->SetSprite("icon_weapon_background_" + color);
    icon->SetSprite(weapon->IconId());
    manaBar->SetSprites("icon_weapon_mana_normal_" + color, "icon_weapon_mana_change_" + color);
    dmgLabel->SetText("<sprite name=life> " + std::to_string(weapon->Damage()));
    Refresh();
}

void WeaponSlot::Refresh()
{
    // Before Init, or with no weapon at the index, there is nothing to redraw.
    const State::Weapon* weapon = arena != nullptr ? arena->weapons[index] : nullptr;
    if (weapon == nullptr)
    {
        return;
    }
    manaBar->Set(weapon->manaCurrent, weapon->manaNext, weapon->ManaMax());
    manaBar->label->SetText(std::to_string(weapon->manaCurrent) + "/" + std::to_string(weapon->ManaMax()));
    // Without the second test a weapon with a ManaMax of 0 would count as full, since 0 >= 0; 5 of
    // 5 shows the mark, 4 of 5 does not.
    manaFull->SetActive(weapon->manaCurrent >= weapon->ManaMax() && weapon->ManaMax() > 0);
}

} // namespace Presentation::Battle::Arena
