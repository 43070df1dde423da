#pragma once

#include <cstdint>

namespace State
{

// The phases of the scripted tutorial; End means finished.
enum class TutorialPhase : int32_t
{
    Start = 0,
    Battle1 = 1,
    UpgradeHero = 2,
    Battle2 = 3,
    UpgradeWeapon = 4,
    Battle3 = 5,
    Battle4 = 6,
    Shop = 7,
    End = 8,
};

} // namespace State
