#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/content/tables/ContentStages.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/IPooledListElement.h"

namespace Presentation::Screens
{

// A main objective in the stage popup: the enemy kind's head on its colour's badge and the count.
class StageObjectiveEntry : public Engine::Component, public IPooledListElement
{
public:
    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<QOV::Localization::RichTextFontLabel> amountLabel;

    // Shows the objective.
    void Init(const Content::ContentStages::ParsedObjective& objective);
    // Does nothing.
    void Refresh() override {}
};

} // namespace Presentation::Screens
