#pragma once

#include "game/battle/ArenaState.h"
#include "game/foundation/RecordFields.h"
#include "game/state/currency/CurrencyState.h"
#include "game/state/heroes/HeroState.h"
#include "game/state/inventory/InventoryState.h"
#include "game/state/monetization/ChestState.h"
#include "game/state/monetization/ShopState.h"
#include "game/state/stages/StageState.h"
#include "game/state/tutorial/TutorialState.h"
#include "game/state/weapons/WeaponState.h"

#include <memory>

namespace State
{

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
