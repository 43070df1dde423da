/*
 * Holds the one set of stage hooks in use and lets a caller swap it.
 */
#include "game/state/stages/StageHooks.h"

namespace State
{

namespace
{

std::unique_ptr<StageHooks>& Slot()
{
    static std::unique_ptr<StageHooks> hooks = std::make_unique<StageHooks>();
    return hooks;
}

} // namespace

StageHooks& StageHooks::Current()
{
    return *Slot();
}

std::unique_ptr<StageHooks> StageHooks::Set(std::unique_ptr<StageHooks> hooks)
{
    auto previous = std::move(Slot());
    // A null argument becomes a default object, so Current can dereference the slot.
    Slot() = hooks ? std::move(hooks) : std::make_unique<StageHooks>();
    return previous;
}

} // namespace State
