#pragma once

#include "engine/scene/Component.h"
#include "game/content/tables/BlockColor.h"

namespace Presentation::Screens
{

// Marks one block colour among a stage's enemy colours.
class EnemyColorDisplay : public Engine::Component
{
public:
    explicit EnemyColorDisplay(Content::BlockColor shown = Content::BlockColor::Colorless) : color(shown) {}
    // The colour it marks.
    Content::BlockColor color;
};

} // namespace Presentation::Screens
