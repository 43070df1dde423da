/*
 * Checks how the hero and weapon choice is saved, linked to live objects and changed. The saved
 * record holds ids; Build attaches the arena to a save, and LinkLoadout then resolves the ids
 * through two lookup functions. Later changes go through the arena, which updates the record along
 * with its own pointers.
 */
#include "BattleFixture.h"

#include "game/foundation/RecordJson.h"

namespace Testing
{
namespace
{

using Utility::Serialization::RecordJson;

class ArenaStateTest : public BattleFixture
{
};

TEST_F(ArenaStateTest, TheSavedLoadoutWritesEmptySlotsAsEmptyTexts)
{
    ArenaState state = RecordJson::Read<ArenaState>(R"({"hero":"knight","weapons":["w0",null,"w2","w3"]})");
    EXPECT_EQ(state.hero, "knight");
    ASSERT_EQ(state.weapons.size(), 4u);
    EXPECT_FALSE(state.weapons[1].has_value());
    // The save record writes an absent text as "", which links as no hero or weapon.
    EXPECT_EQ(RecordJson::Write(state), R"({"hero":"knight","weapons":["w0","","w2","w3"]})");
    ArenaState empty;
    EXPECT_EQ(RecordJson::Write(empty), R"({"hero":"","weapons":[]})");
    for (const char* bad : {R"([])", R"({"hero":3})", R"({"weapons":{}})", R"({"weapons":[1]})"})
    {
        EXPECT_FALSE(RecordJson::TryRead<ArenaState>(bad).has_value()) << bad;
    }
}

TEST_F(ArenaStateTest, LinkClosesUpUnknownAndEmptySlots)
{
    SaveState save;
    save.arenaState = std::make_shared<ArenaState>(
        RecordJson::Read<ArenaState>(R"({"hero":"knight","weapons":["w0","","gone","w3"]})"));
    // This reference stays bound to the save's record, so the final check sees what linking wrote
    // back into it.
    ArenaState& state = *save.arenaState;
    arena->Build(save);
    arena->LinkLoadout(
        [&](const std::string& id) { return id == "knight" ? heroes[0].get() : nullptr; },
        [&](const std::string& id) -> Weapon* {
            for (auto& weapon : weaponObjects)
            {
                if (weapon->Id() == id)
                {
                    return weapon.get();
                }
            }
            // A null result marks the id as unknown. Here "" and "gone" drop out, so w3 moves from
            // slot 3 to slot 1 and the rest become empty.
            return nullptr;
        });
    EXPECT_EQ(arena->hero, heroes[0].get());
    EXPECT_EQ(arena->weapons[0], weaponObjects[0].get());
    EXPECT_EQ(arena->weapons[1], weaponObjects[3].get());
    EXPECT_EQ(arena->weapons[2], nullptr);
    EXPECT_EQ(RecordJson::Write(state), R"({"hero":"knight","weapons":["w0","w3","",""]})");
}

TEST_F(ArenaStateTest, ALoadoutHoldsOneWeaponPerColour)
{
    SaveState save;
    arena->Build(save);
    // The save came without a loadout record, so Build has to create one.
    ASSERT_TRUE(save.arenaState);
    ArenaState& state = *save.arenaState;
    int changes = 0;
    arena->EventLoadoutChanged.Subscribe([&] { ++changes; });
    Weapon& red = SetWeapon(3, BlockColor::Red, "none", BlockStatus::None, AbilityTarget::First, 1, 1, 0, 0);
    arena->weapons[3] = weaponObjects[3].get();
    arena->SetWeapon(&red, 2);
    EXPECT_EQ(arena->weapons[0], nullptr); // the other red weapon left slot 0
    EXPECT_EQ(arena->weapons[2], &red);
    EXPECT_EQ(state.weapons[2], red.Id());
    arena->SetHero(nullptr);
    EXPECT_FALSE(state.hero.has_value());
    // One SetWeapon and one SetHero make two events and two saves; clearing the other red slot
    // adds none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(hooks.saves, 2);
}

} // namespace
} // namespace Testing
