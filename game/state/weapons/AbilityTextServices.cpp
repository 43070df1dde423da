/*
 * Keeps one process-wide services object in a function-local static that is created with the
 * defaults on first use, so there is no moment at which Current has nothing to dereference.
 */
#include "game/state/weapons/AbilityTextServices.h"

namespace State
{

namespace
{

std::unique_ptr<AbilityTextServices>& Slot()
{
    static std::unique_ptr<AbilityTextServices> services = std::make_unique<AbilityTextServices>();
    return services;
}

} // namespace

std::string AbilityTextServices::StatusTag(Content::BlockStatus)
{
    return {};
}

std::string AbilityTextServices::ColorHex(Content::BlockColor)
{
    return "FFFFFF";
}

std::string AbilityTextServices::GetText(const std::string& textId)
{
    return textId;
}

AbilityTextServices& AbilityTextServices::Current()
{
    return *Slot();
}

std::unique_ptr<AbilityTextServices> AbilityTextServices::Set(std::unique_ptr<AbilityTextServices> services)
{
    // The old object has to leave the slot before the assignment, which would otherwise destroy
    // it; references taken from Current earlier live only as long as the returned pointer.
    auto previous = std::move(Slot());
    Slot() = services ? std::move(services) : std::make_unique<AbilityTextServices>();
    return previous;
}

} // namespace State
