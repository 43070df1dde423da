#pragma once

#include "game/state/weapons/AbilityTextServices.h"

namespace Bootstrap
{

// Ability descriptions in the running game: status tags from the inline sprite-tag table, block
// colours from the battle's display colours, texts from the localization service.
class GameAbilityTextServices final : public State::AbilityTextServices
{
public:
    // The inline sprite tag of a block status.
    std::string StatusTag(Content::BlockStatus status) override;
    // The display colour of a block colour as six upper-case hex digits.
    std::string ColorHex(Content::BlockColor color) override;
    // The localized text of a text id.
    std::string GetText(const std::string& textId) override;
};

} // namespace Bootstrap
