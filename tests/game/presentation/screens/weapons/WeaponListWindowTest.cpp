/*
 * Drives the weapon list through its public actions and checks the tabs, the order and look of the
 * tiles, and the step to the popup. Expected ids and order come from the content tables and the
 * roster, and what is on screen is read back from the active tiles. Changes to levels and shards
 * go through the fixture's helpers, which also send out the notices that an open list must follow
 * without being reopened.
 */
#include "WeaponScreensFixture.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/foundation/EnumInfo.h"
#include "game/localization/LocalizationManager.h"

#include <set>

using Content::BlockColor;
using Presentation::WindowType;
using Presentation::Screens::WeaponListElement;

namespace
{

class WeaponListWindowTest : public Testing::WeaponScreens
{
protected:
    // Collects the weapon ids in tile order, which is also the order on screen that the tests
    // compare. Tiles that are switched off or have no weapon are skipped, so instances kept from a
    // fuller tab don't count.
    std::vector<std::string> ShownIds(const WeaponListWindow& list)
    {
        std::vector<std::string> ids;
        for (const auto& tile : list.weapons.Instances())
        {
            if (tile.Get() != nullptr && tile->GetNode().ActiveSelf() && tile->weapon != nullptr)
            {
                ids.push_back(tile->weapon->Id());
            }
        }
        return ids;
    }
};

} // namespace

TEST_F(WeaponListWindowTest, OneTabPerWeaponColourOpensOnRedAndOnlyOtherTabsCanBePressed)
{
    // A set, so several weapons of one colour still ask for a single tab.
    std::set<BlockColor> contentColors;
    for (const auto& weapon : Content::ContentWeapons::Instance()->data)
    {
        contentColors.insert(weapon.type);
    }
    auto& list = OpenList();
    ASSERT_EQ(list.categories.size(), contentColors.size());
    EXPECT_EQ(list.currentCategory, BlockColor::Red);
    for (const auto& tab : list.categories)
    {
        EXPECT_TRUE(contentColors.count(tab->category)) << Utility::EnumName(tab->category);
        // The current tab shows its active group and can't be pressed; every other tab is the
        // exact opposite.
        const bool current = tab->category == BlockColor::Red;
        EXPECT_EQ(tab->activeGroup->ActiveSelf(), current);
        EXPECT_EQ(tab->inactiveGroup->ActiveSelf(), !current);
        EXPECT_EQ(tab->button->IsInteractable(), !current);
    }

    // Pressing another tab shows its weapons; reopening the screen starts on Red again.
    list.categories.back()->ActionSelect();
    EXPECT_EQ(list.currentCategory, list.categories.back()->category);
    EXPECT_FALSE(list.categories.back()->button->IsInteractable());
    for (const std::string& id : ShownIds(list))
    {
        // The list is filtered by colour, so one weapon of another colour among the tiles fails
        // here with its id.
        EXPECT_EQ(Weapon(id).Color(), list.currentCategory) << id;
    }
    // Another window is opened in between, so that the list is opened again rather than just kept.
    // The window is then taken afresh from OpenList instead of through the earlier reference.
    Windows().Open(WindowType::StageList, nullptr, 0);
    Settle();
    EXPECT_EQ(OpenList().currentCategory, BlockColor::Red);
}

TEST_F(WeaponListWindowTest, TilesShowTheTabsWeaponsHighestLevelFirstAndFollowUpgrades)
{
    auto& list = OpenList();
    for (const auto& tab : list.categories)
    {
        // Calls the action directly, not through the button, so the tab that is already current
        // can be run through the same checks.
        list.ActionCategorySelected(tab->category);
        std::vector<std::string> expected;
        for (auto* weapon : WeaponListWindow::WeaponsOf(Roster().weapons, tab->category))
        {
            expected.push_back(weapon->Id());
        }
        EXPECT_EQ(ShownIds(list), expected) << Utility::EnumName(tab->category);
        // Starts at 1 because each weapon is compared with the one before it; a tab with one
        // weapon or none is passed over. Equal levels are allowed, hence "greater or equal".
        for (size_t i = 1; i < list.currentWeapons.size(); ++i)
        {
            EXPECT_GE(list.currentWeapons[i - 1]->Level(), list.currentWeapons[i]->Level());
        }
    }
    // A colour no weapon has shows no tiles.
    list.ActionCategorySelected(BlockColor::Colorless);
    EXPECT_TRUE(ShownIds(list).empty());

    // Equal levels keep roster order; a weapon raised above the others moves to the front.
    list.ActionCategorySelected(BlockColor::Red);
    // Holds pointers into the roster's own vector, collected in roster order. With every red
    // weapon at level 1 the sort has nothing to tell them apart by, so the list must equal this
    // vector exactly.
    std::vector<State::Weapon*> red;
    for (auto& weapon : Roster().weapons)
    {
        if (weapon.Color() == BlockColor::Red)
        {
            SetLevel(weapon, 1);
            red.push_back(&weapon);
        }
    }
    // With a single red weapon, front and back would be the same and the move to the front would
    // prove nothing.
    ASSERT_GE(red.size(), 2u);
    EXPECT_EQ(list.currentWeapons, red);
    // The last weapon goes to 3 while the others stay at 1, so it has to pass all of them.
    // SetLevel raises the change event, and the list is checked without being reopened.
    SetLevel(*red.back(), 3);
    EXPECT_EQ(list.currentWeapons.front(), red.back());
    EXPECT_EQ(ShownIds(list).front(), red.back()->Id());
}

TEST_F(WeaponListWindowTest, ATileShowsLevelShardsAndNumbersGreyWhileNotOwned)
{
    auto& list = OpenList();
    // The loop picks one tile of each kind, the last one found. Both must exist on the tab that
    // opens first, or the test stops at the asserts before following a null pointer.
    const WeaponListElement* locked = nullptr;
    const WeaponListElement* owned = nullptr;
    for (const auto& tile : list.weapons.Instances())
    {
        (tile->weapon->Level() == 0 ? locked : owned) = tile.Get();
    }
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(owned, nullptr);
    using Material = Engine::UI::Image::Material;
    EXPECT_EQ(locked->weaponIcon->icon->material, Material::Grey);
    EXPECT_EQ(locked->weaponIcon->background->material, Material::Grey75);
    EXPECT_EQ(owned->weaponIcon->icon->material, Material::Normal);
    EXPECT_EQ(owned->weaponIcon->icon->Sprite(), "icon_weapon_" + owned->weapon->Id());

    // Not owned: level 0 and the first level's numbers, with the name and what the skill does.
    const auto& first = locked->weapon->content->levels.front();
    EXPECT_EQ(TextOf(locked->levelLabel), "0");
    EXPECT_EQ(TextOf(locked->damageLabel), std::to_string(first.damage));
    EXPECT_EQ(TextOf(locked->manaLabel), std::to_string(first.mana));
    EXPECT_EQ(TextOf(locked->staminaLabel), "+" + std::to_string(first.stamina));
    using QOV::Localization::LocalizationManager;
    EXPECT_EQ(TextOf(locked->nameLabel), LocalizationManager::GetText(locked->weapon->Id()));
    const auto ability = locked->weapon->GetAbilityTranslation();
    EXPECT_EQ(TextOf(locked->abilityLabel), LocalizationManager::GetText(ability.textId, ability.parameters));
    // The bar's right-hand number is the first cost of the first level, the price of unlocking the
    // weapon.
    const int unlockShards = first.costs.front().amount;
    EXPECT_EQ(BarText(locked->shardBar), "<sprite name=shard> 0 / " + std::to_string(unlockShards));

    // Shards found while the list is open are counted at once.
    Give(locked->weapon->Id(), 3);
    // Give changes the inventory and then runs frames, so the notice has gone out by now. The
    // count went from 0 to 3 while the price stayed the same.
    EXPECT_EQ(BarText(locked->shardBar), "<sprite name=shard> 3 / " + std::to_string(unlockShards));
    EXPECT_EQ(TextOf(owned->levelLabel), std::to_string(owned->weapon->Level()));
    EXPECT_EQ(TextOf(owned->damageLabel), std::to_string(owned->weapon->Damage()));
}

TEST_F(WeaponListWindowTest, ATileOpensThePopupLeafingThroughTheTabAsOrdered)
{
    auto& list = OpenList();
    ASSERT_GE(list.currentWeapons.size(), 2u);
    // The second weapon is pressed, not the first, so a popup that simply started at the front of
    // its list would fail.
    State::Weapon* pressed = list.currentWeapons[1];
    // A copy taken before the press, so the popup's list is compared with the order as it was at
    // that moment.
    const auto order = list.currentWeapons;
    list.weapons.Instances()[1]->ActionSelected();
    Settle();
    ASSERT_TRUE(Windows().IsOpen(WindowType::WeaponDetails));
    auto& popup = WindowOf<WeaponDetailsWindow>(WindowType::WeaponDetails);
    EXPECT_EQ(popup.weapon, pressed);
    EXPECT_EQ(popup.list, order);
}
