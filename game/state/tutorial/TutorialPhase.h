#pragma once

#include "game/foundation/EnumInfo.h"

#include <array>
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

// The named values of TutorialPhase, in ascending order.
constexpr auto EnumEntries(TutorialPhase)
{
    using E = Utility::EnumEntry<TutorialPhase>;
    return std::array{E{TutorialPhase::Start, "Start"},
                      E{TutorialPhase::Battle1, "Battle1"},
                      E{TutorialPhase::UpgradeHero, "UpgradeHero"},
                      E{TutorialPhase::Battle2, "Battle2"},
                      E{TutorialPhase::UpgradeWeapon, "UpgradeWeapon"},
                      E{TutorialPhase::Battle3, "Battle3"},
                      E{TutorialPhase::Battle4, "Battle4"},
                      E{TutorialPhase::Shop, "Shop"},
                      E{TutorialPhase::End, "End"}};
}

} // namespace State
