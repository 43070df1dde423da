#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/IPooledListElement.h"
#include "game/presentation/screens/heroes/HeroShardBar.h"

#include <memory>

namespace State
{
class Hero;
}

namespace Presentation
{
class Blueprint;
}

namespace Presentation::Screens
{

class HeroListWindow;

// A hero's tile on the hero list: its picture (grey while locked), level, shards, health and
// stamina; a press opens the hero's popup.
class HeroListElement : public Engine::Component, public IPooledListElement
{
public:
    // The tile's template, `width` by `height` units.
    static std::shared_ptr<const Blueprint> Template(float width, float height);

    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<QOV::Localization::RichTextFontLabel> levelLabel;
    HeroShardBar shardBar;
    Engine::Ref<QOV::Localization::RichTextFontLabel> healthLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaLabel;
    State::Hero* hero = nullptr;
    // The list the tile sits in (it outlives its tiles).
    HeroListWindow* parent = nullptr;

    // Binds the tile to its list and hero.
    void Init(HeroListWindow* list, State::Hero* shown);
    void Refresh() override;
    // The press handler: the list opens the hero's popup.
    void ActionSelected();
};

} // namespace Presentation::Screens
