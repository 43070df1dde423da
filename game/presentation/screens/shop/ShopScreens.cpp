#include "game/presentation/screens/shop/ShopScreens.h"

#include "game/presentation/core/ItemDisplay.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/shop/ChestRewardWindow.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/weapons/Weapon.h"
#include "game/state/weapons/WeaponManager.h"

namespace Presentation::Shop
{

namespace
{

// The reward displays learn from the player's rosters which ids are weapons and heroes.
void GiveDisplaysTheRoster()
{
    Generic::ItemDisplay::Roster roster;
    roster.findWeapon = [](std::string_view id) -> std::optional<Generic::ItemDisplay::WeaponLook>
    {
        auto* weapons = State::WeaponManager::Instance();
        const State::Weapon* weapon = weapons != nullptr ? weapons->Find(std::string(id)) : nullptr;
        if (weapon == nullptr)
        {
            return std::nullopt;
        }
        return Generic::ItemDisplay::WeaponLook{weapon->IconId(), weapon->Color()};
    };
    roster.isHero = [](std::string_view id)
    {
        auto* heroes = State::HeroManager::Instance();
        return heroes != nullptr && heroes->Find(std::string(id)) != nullptr;
    };
    Generic::ItemDisplay::SetRoster(std::move(roster));
}

} // namespace

void RegisterShopScreens(Engine::UI::Widget& windows)
{
    GiveDisplaysTheRoster();
    auto& chest = ChestRewardWindow::Build(windows);
    WindowManager::Instance()->Register(chest);
}

} // namespace Presentation::Shop
