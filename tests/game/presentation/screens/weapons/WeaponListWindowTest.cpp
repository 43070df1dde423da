#include "game/presentation/screens/stages/StartedGame.h"

#include "game/presentation/screens/weapons/WeaponListWindow.h"

using Presentation::WindowType;
using Presentation::Screens::WeaponListWindow;

namespace
{

class WeaponListWindowTest : public Testing::StartedGame
{
};

} // namespace

TEST_F(WeaponListWindowTest, Opens)
{
    Windows().Open(WindowType::WeaponList, nullptr, 0);
    Settle();
    EXPECT_FALSE(WindowOf<WeaponListWindow>(WindowType::WeaponList).currentWeapons.empty());
}
