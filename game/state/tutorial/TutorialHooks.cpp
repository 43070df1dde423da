/*
 * Holds the one installed set of tutorial hooks, created with the defaults on first use.
 */
#include "game/state/tutorial/TutorialHooks.h"

namespace State
{

namespace
{

std::unique_ptr<TutorialHooks>& Slot()
{
    static std::unique_ptr<TutorialHooks> hooks = std::make_unique<TutorialHooks>();
    return hooks;
}

} // namespace

TutorialHooks& TutorialHooks::Current()
{
    return *Slot();
}

std::unique_ptr<TutorialHooks> TutorialHooks::Set(std::unique_ptr<TutorialHooks> hooks)
{
    auto previous = std::move(Slot());
    // Null becomes a default object, so Current can dereference the slot.
    Slot() = hooks ? std::move(hooks) : std::make_unique<TutorialHooks>();
    return previous;
}

} // namespace State
