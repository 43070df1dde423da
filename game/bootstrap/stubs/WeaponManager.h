#pragma once

// Placeholder of the weapon roster, until it is built.

#include "game/state/core/MonoManager.h"

namespace State
{

// Placeholder of the weapon roster.
class WeaponManager : public MonoManager<WeaponManager>
{
protected:
    void Init() override {}
    void Link() override {}
};

} // namespace State
