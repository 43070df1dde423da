#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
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

// A weapon's tile in the weapon list: icon (grey while not owned), level, shards, damage and stamina
// regained; pressing it opens the weapon popup.
class WeaponListElement : public Engine::Component, public IPooledListElement
{
public:
    Engine::Ref<WeaponIcon> weaponIcon;
    Engine::Ref<QOV::Localization::RichTextFontLabel> levelLabel;
    Engine::Ref<Generic::SingleBar> shardBar;
    Engine::Ref<QOV::Localization::RichTextFontLabel> damageLabel;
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
