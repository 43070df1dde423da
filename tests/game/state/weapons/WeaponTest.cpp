/*
 * Checks how a weapon turns its ability into a text id and parameters. Fake text services wrap
 * every looked-up value in a recognisable form, so an expected string shows which service supplied
 * each part. The fixture installs them before a test and puts the previous ones back afterwards,
 * on which the last test relies to see the defaults.
 */
#include "game/state/weapons/Weapon.h"

#include "game/state/StateTestContent.h"
#include "game/state/weapons/AbilityTextServices.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using Content::AbilityTarget;
using Content::BlockColor;
using Content::BlockStatus;
using State::AbilityText;
using State::Weapon;
using State::WeaponState;
using StateTest::MakeWeapon;

// Recognisable stand-ins for the sprite tags, colours and language texts.
class FakeTexts : public State::AbilityTextServices
{
public:
    std::string StatusTag(BlockStatus status) override
    {
        // The tag carries the enum's number, so Mana (5) gives "<st5>" and Freeze (3) gives
        // "<st3>".
        return "<st" + std::to_string(static_cast<int>(status)) + ">";
    }
    std::string ColorHex(BlockColor color) override
    {
        // Blue has its own value and every other colour shares one, which is enough for the two
        // colours tested here.
        return color == BlockColor::Blue ? "0000FF" : "FF0000";
    }
    // The brackets prove that an id went through the language lookup and was not used directly.
    std::string GetText(const std::string& textId) override { return "[" + textId + "]"; }
};

class WeaponTest : public ::testing::Test
{
protected:
    void SetUp() override { previous = State::AbilityTextServices::Set(std::make_unique<FakeTexts>()); }
    void TearDown() override { State::AbilityTextServices::Set(std::move(previous)); }

    std::unique_ptr<State::AbilityTextServices> previous;
};

TEST_F(WeaponTest, AbilityTextsByKind)
{
    struct Case
    {
        std::string kind;
        BlockColor color;
        BlockStatus status;
        AbilityTarget target;
        std::vector<std::string> parameters;
    };
    // The order of parameters depends on the kind: "add" puts the status tag first, "convert" puts
    // it last after power and colour. Kinds without target or colour give the power alone, and an
    // unknown kind such as "teleport" gives none.
    const std::vector<Case> cases = {
        {"dmg", BlockColor::Red, BlockStatus::None, AbilityTarget::All, {"12", "[ability_dmg_all]"}},
        {"mana_regen",
         BlockColor::Red,
         BlockStatus::None,
         AbilityTarget::Random,
         {"12", "[ability_mana_regen_random]"}},
        {"dmg", BlockColor::Red, BlockStatus::None, AbilityTarget::First, {"12", "[ability_dmg_first]"}},
        {"add",
         BlockColor::Blue,
         BlockStatus::Mana,
         AbilityTarget::First,
         {"<st5>", "<#0000FF>12 [color_blue]</color>"}},
        {"convert",
         BlockColor::Red,
         BlockStatus::Freeze,
         AbilityTarget::First,
         {"12", "<#FF0000>[color_red]</color>", "<st3>"}},
        {"cleanse", BlockColor::Red, BlockStatus::None, AbilityTarget::First, {"12"}},
        {"life_regen", BlockColor::Red, BlockStatus::None, AbilityTarget::First, {"12"}},
        {"stamina_regen", BlockColor::Red, BlockStatus::None, AbilityTarget::First, {"12"}},
        {"teleport", BlockColor::Red, BlockStatus::None, AbilityTarget::First, {}},
    };
    for (const auto& c : cases)
    {
        // The single row is level 1 with power 12, the source of every "12" above.
        auto content = MakeWeapon("axe", {{1, 5, 4, 12}}, c.color, c.kind);
        content.abilityStatus = c.status;
        content.abilityTarget = c.target;
        WeaponState roster{{{"axe", 1}}};
        Weapon weapon(content, roster, 0);

        auto text = weapon.GetAbilityTranslation();
        // The id is built from the kind without checking it, so even "teleport" gets one.
        EXPECT_EQ(text.textId, "ability_" + c.kind) << c.kind;
        EXPECT_EQ(text.parameters, c.parameters) << c.kind;
    }
}

TEST_F(WeaponTest, PowerOverrideAndLockedRow)
{
    auto content = MakeWeapon("axe", {{2, 6, 4, 15}, {1, 5, 4, 3}}, BlockColor::Blue, "add");
    content.abilityStatus = BlockStatus::Mana;
    WeaponState roster{{{"axe", 0}}};
    Weapon weapon(content, roster, 0);

    // Locked: the level-1 row (found by its level, though it is the second row).
    EXPECT_EQ(weapon.GetAbilityTranslation().parameters[1], "<#0000FF>3 [color_blue]</color>");
    // A power passed in replaces the row's 3 and needs no unlocked weapon.
    EXPECT_EQ(weapon.GetAbilityTranslation(20).parameters[1], "<#0000FF>20 [color_blue]</color>");
    // At level 0 the display shows what level 1 would give, 3, while the power that counts is 0.
    // The first row would have given 15.
    EXPECT_EQ(weapon.AbilityPowerDisplay(), 3);
    EXPECT_EQ(weapon.AbilityPower(), 0);
    EXPECT_EQ(weapon.IconId(), "icon_weapon_axe");

    // The static form for any row; no row counts as power 0.
    EXPECT_EQ(Weapon::GetAbilityTranslation(content, &content.levels[0]).parameters[1],
              "<#0000FF>15 [color_blue]</color>");
    EXPECT_EQ(Weapon::GetAbilityTranslation(content, nullptr).parameters[1],
              "<#0000FF>0 [color_blue]</color>");
}

// Runs without the fixture, so no fakes are installed. The default lookup returns the id itself,
// without brackets.
TEST(AbilityTextServicesTest, DefaultsStandInForMissingServices)
{
    auto& defaults = State::AbilityTextServices::Current();
    EXPECT_EQ(defaults.GetText("ability_dmg_all"), "ability_dmg_all");
}

} // namespace
