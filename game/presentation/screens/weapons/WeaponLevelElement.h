#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/IPooledListElement.h"

namespace Presentation::Screens
{

// A row of the weapon level table: one level's numbers and ability, each shown only where it differs
// from the level before, and the level's price in coins and shards.
class WeaponLevelElement : public Engine::Component, public IPooledListElement
{
public:
    using ParsedWeapon = Content::ContentWeapons::ParsedWeapon;
    using ParsedWeaponLevel = Content::ContentWeapons::ParsedWeaponLevel;

    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> levelLabel;
    Engine::Ref<Engine::Node> damageUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> damageUpgradeLabel;
    Engine::Ref<Engine::Node> manaUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> manaUpgradeLabel;
    Engine::Ref<Engine::Node> staminaUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaUpgradeLabel;
    Engine::Ref<Engine::Node> abilityUpgrade;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> abilityUpgradeLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> costSoftLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> costShardLabel;
    const ParsedWeaponLevel* contentLevel = nullptr;
    const ParsedWeapon* contentWeapon = nullptr;

    // Builds a row under a holder (the table's template) and returns its root node.
    static Engine::Node& Build(Engine::Node& holder);

    // Keeps the weapon's content row and the level, then refreshes.
    void Init(const ParsedWeapon& weapon, const ParsedWeaponLevel& level);
    // Redraws the row against the level before it.
    void Refresh() override;
};

} // namespace Presentation::Screens
