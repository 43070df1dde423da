/*
 * Answers the ability descriptions' questions by passing each one straight to a sprite-tag, colour
 * or localization helper and keeping no state, so the state layer needs only its own interface and
 * never includes those helpers.
 */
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
    return Utility::General::FormatHelper::ColorToHex(State::BlockColorExtensions::ToColor(color));
}

std::string GameAbilityTextServices::GetText(const std::string& textId)
{
    return QOV::Localization::LocalizationManager::GetText(textId);
}

} // namespace Bootstrap
