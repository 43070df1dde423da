#pragma once

#include <cstdint>

namespace Presentation
{

// The screens, numbered by area: 1 popups, 1xx stages, 2xx heroes, 3xx weapons, 4xx shop,
// 5xx battle, 600 settings, 3000 tutorial, 9000 debug.
enum class WindowType : int32_t
{
    None = 0,
    GenericPopup = 1,
    StageList = 100,
    StageDetails = 101,
    EnemyDetails = 102,
    Loadout = 103,
    HeroList = 200,
    HeroDetails = 201,
    HeroLevels = 202,
    WeaponList = 300,
    WeaponDetails = 301,
    WeaponLevels = 302,
    Shop = 400,
    ChestReward = 401,
    HotOfferPopup = 402,
    SpecialOfferPopup = 403,
    Battle = 500,
    Summary = 501,
    Revive = 502,
    BattleAbilityDetails = 503,
    Settings = 600,
    Tutorial = 3000,
    Debug = 9000,
};

} // namespace Presentation
