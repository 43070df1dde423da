/*
 * Fills one objective badge from a parsed objective, building both sprite ids by appending to
 * fixed prefixes: an objective id of "a" asks for "icon_enemy_head_a".
 */
#include "game/presentation/screens/stages/StageObjectiveEntry.h"

#include "game/foundation/EnumInfo.h"
#include "game/foundation/FormatHelper.h"
#include "game/presentation/screens/popups/ScreenKit.h"

namespace Presentation::Screens
{

void StageObjectiveEntry::Init(const Content::ContentStages::ParsedObjective& objective)
{
    Kit::ShowSprite(icon.Get(), "icon_enemy_head_" + objective.id);
    Kit::ShowSprite(background.Get(), "bg_obj_" + std::string(Utility::EnumName(objective.color)));
    // An entry without an amount label still gets its two sprites.
    if (auto* label = amountLabel.Get())
    {
        label->SetLabelText(Utility::General::FormatHelper::Prefixed("x", std::to_string(objective.amount)));
    }
}

} // namespace Presentation::Screens
