#pragma once

#include "game/content/tables/BlockColor.h"
#include "game/content/tables/BlockStatus.h"

#include <memory>
#include <string>

namespace State
{

// What ability descriptions need from the presentation side: status sprite tags, block colours as
// hex and localized texts. The defaults stand in until those services exist: no tag, white, and
// the text id itself.
class AbilityTextServices
{
public:
    virtual ~AbilityTextServices() = default;
    // The inline sprite tag of a block status (empty when it has none).
    virtual std::string StatusTag(Content::BlockStatus status);
    // The display colour of a block colour as six upper-case hex digits.
    virtual std::string ColorHex(Content::BlockColor color);
    // The localized text of a text id.
    virtual std::string GetText(const std::string& textId);

    // The services in use.
    static AbilityTextServices& Current();
    // Replaces the services (start-up, tests); none restores the defaults. Returns the previous ones.
    static std::unique_ptr<AbilityTextServices> Set(std::unique_ptr<AbilityTextServices> services);
};

} // namespace State
