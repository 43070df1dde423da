#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/IPooledListElement.h"
#include "game/presentation/core/SingleBar.h"
#include "game/presentation/screens/weapons/WeaponIcon.h"

namespace State
{
class Weapon;
}

namespace Presentation::Screens
{

class WeaponListWindow;

// A weapon's row in the weapon list: icon (grey while not owned), level, name, shards, damage, the
// mana that charges it, stamina regained and what its skill does; pressing it opens the weapon popup.
class WeaponListElement : public Engine::Component, public IPooledListElement
{
public:
    // The row's size in the screen's units.
    static constexpr Engine::UI::Vec2 tileSize{900, 350};

    Engine::Ref<WeaponIcon> weaponIcon;
    Engine::Ref<QOV::Localization::RichTextFontLabel> levelLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> nameLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> abilityLabel;
    Engine::Ref<Generic::SingleBar> shardBar;
    Engine::Ref<QOV::Localization::RichTextFontLabel> damageLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> manaLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaLabel;
    State::Weapon* weapon = nullptr;
    WeaponListWindow* parent = nullptr;

    // Builds a tile under a holder (the list's template) and returns its root node.
    static Engine::Node& Build(Engine::Node& holder);

    // Keeps the list and the weapon shown.
    void Init(WeaponListWindow* list, State::Weapon* shown);
    // Redraws the tile from its weapon.
    void Refresh() override;
    // The press handler: tells the list which weapon was chosen.
    void ActionSelected();
};

} // namespace Presentation::Screens
