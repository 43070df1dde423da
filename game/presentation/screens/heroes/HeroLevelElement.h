#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/IPooledListElement.h"

#include <memory>

namespace Presentation
{
class Blueprint;
}

namespace Presentation::Screens
{

// One row of a hero's level table: the level, the values it brings (marked only where they change
// from the level before) and its price in soft currency and shards.
class HeroLevelElement : public Engine::Component, public IPooledListElement
{
public:
    using ParsedHero = Content::ContentHeroes::ParsedHero;
    using ParsedHeroLevel = Content::ContentHeroes::ParsedHeroLevel;

    // The row's template, `width` by `height` units.
    static std::shared_ptr<const Blueprint> Template(float width, float height);

    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> levelLabel;
    Engine::Ref<Engine::Node> healthUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> healthUpgradeLabel;
    Engine::Ref<Engine::Node> staminaUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaUpgradeLabel;
    Engine::Ref<Engine::Node> abilityUpgrade;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> abilityUpgradeLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> costSoftLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> costShardLabel;
    const ParsedHero* contentHero = nullptr;
    const ParsedHeroLevel* contentLevel = nullptr;

    // Keeps the hero's content row and the level, then refreshes.
    void Init(const ParsedHero& hero, const ParsedHeroLevel& level);
    void Refresh() override;
};

} // namespace Presentation::Screens
