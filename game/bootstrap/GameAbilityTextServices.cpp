#include "game/bootstrap/GameAbilityTextServices.h"

#include "game/battle/Block.h"
#include "game/foundation/FormatHelper.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/InlineSpriteTag.h"

namespace Bootstrap
{

std::string GameAbilityTextServices::StatusTag(Content::BlockStatus status)
{
    return std::string(Presentation::Generic::InlineSpriteTag::GetStatus(status));
}

std::string GameAbilityTextServices::ColorHex(Content::BlockColor color)
{
    // The colour word is read on the dark panels: the battle's pure colour is lifted towards white
    // (pure blue on violet is too dark to read), keeping its hue.
    auto shown = State::BlockColorExtensions::ToColor(color);
    constexpr float lift = 0.45f;
    shown.r += (1 - shown.r) * lift;
    shown.g += (1 - shown.g) * lift;
    shown.b += (1 - shown.b) * lift;
    return Utility::General::FormatHelper::ColorToHex(shown);
}

std::string GameAbilityTextServices::GetText(const std::string& textId)
{
    return QOV::Localization::LocalizationManager::GetText(textId);
}

} // namespace Bootstrap
