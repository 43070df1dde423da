#pragma once

#include "game/foundation/RecordFields.h"

#include <memory>

namespace State
{

// Placeholders of the managers' saved parts: each area replaces its own with its real record (same
// field name in SaveState, so saved texts keep reading).
struct ArenaState
{
    RC_RECORD(ArenaState)
};
struct ChestManagerState
{
    RC_RECORD(ChestManagerState)
};
struct CurrencyState
{
    RC_RECORD(CurrencyState)
};
struct HeroState
{
    RC_RECORD(HeroState)
};
struct InventoryState
{
    RC_RECORD(InventoryState)
};
struct ShopManagerState
{
    RC_RECORD(ShopManagerState)
};
struct StageState
{
    RC_RECORD(StageState)
};
struct TutorialState
{
    RC_RECORD(TutorialState)
};
struct WeaponState
{
    RC_RECORD(WeaponState)
};

// The whole saved game, one sub-record per manager. A sub-record may be absent in a new record; its
// manager creates it in Init and changes it in place from then on.
struct SaveState
{
    std::shared_ptr<ArenaState> arenaState;
    std::shared_ptr<ChestManagerState> chestState;
    std::shared_ptr<CurrencyState> currencyState;
    std::shared_ptr<HeroState> heroState;
    std::shared_ptr<InventoryState> inventoryState;
    std::shared_ptr<ShopManagerState> shopState;
    std::shared_ptr<StageState> stageState;
    std::shared_ptr<TutorialState> tutorialState;
    std::shared_ptr<WeaponState> weaponState;
    RC_RECORD(SaveState, arenaState, chestState, currencyState, heroState, inventoryState, shopState,
              stageState, tutorialState, weaponState)
};

} // namespace State
