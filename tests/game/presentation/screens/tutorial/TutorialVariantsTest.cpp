/*
 * Plays the tutorial headless through pointer taps and drags, checking along the way what the
 * overlay points at, which text it speaks, which windows are open and which phase and step the
 * tutorial is in. The first fixture adds short queries over the overlay, the window manager and
 * the tutorial state; the second builds on it and walks the third battle's phase up to the open
 * loadout editor. Tests jump to a phase, act on the pointed widget and let frames run until the
 * windows are idle, because state read earlier could belong to a transition still under way.
 */
#include "TutorialGame.h"
#include "engine/ui/Label.h"
#include "game/battle/ArenaManager.h"
#include "game/presentation/screens/heroes/HeroDetailsWindow.h"
#include "game/presentation/screens/loadout/LoadoutHeroSlot.h"
#include "game/presentation/screens/loadout/LoadoutWeapon.h"
#include "game/presentation/screens/loadout/LoadoutWeaponSlot.h"
#include "game/presentation/screens/tutorial/TutorialHeroListWindow.h"
#include "game/presentation/screens/tutorial/TutorialLoadoutWindow.h"
#include "game/presentation/screens/tutorial/TutorialShopWindow.h"
#include "game/presentation/screens/tutorial/TutorialStageDetailsWindow.h"
#include "game/presentation/screens/tutorial/TutorialStageListWindow.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/stages/StageManager.h"

using Presentation::WindowType;
using namespace Presentation::Tutorial;

namespace
{

class TutorialVariantsTest : public Testing::TutorialGame
{
protected:
    TutorialStageListWindow& Map() { return WindowOf<TutorialStageListWindow>(WindowType::StageList); }
    // What the overlay points at now (its arrow's target), or null.
    Engine::UI::Widget* Pointed()
    {
        // The arrow is optional and the record may be absent, so both are tested before the target
        // is read. A closed overlay gives null as well.
        if (!OverlayOpen() || Overlay().data == nullptr || !Overlay().data->arrow)
        {
            return nullptr;
        }
        return Overlay().data->arrow->target.Get();
    }
    // Text id of the advisor's speech. A closed overlay and a record without an advisor both give
    // an empty string, so an expected "" only says that nothing is spoken.
    std::string Speech()
    {
        return OverlayOpen() && Overlay().data != nullptr && Overlay().data->advisor
                   ? Overlay().data->advisor->textId
                   : "";
    }
    bool Open(WindowType type) { return Windows().IsOpen(type); }
    bool At(Phase phase, int step) { return Tutorial().Phase() == phase && Tutorial().Step() == step; }
    State::ArenaManager& Arena() { return *State::ArenaManager::Instance(); }
};

// One row per battle phase: the node to press, the speech expected beside it, and whether the
// press opens the stage popup or goes straight into battle. The rows share one running game, so
// each round first puts the windows back to the map.
TEST_F(TutorialVariantsTest, TheFirstBattlesStartFromTheirNodeAndTheLaterOnesFromTheStagePopup)
{
    struct Case
    {
        Phase phase;
        size_t node;
        std::string speech;
        bool popup;
    };
    for (const Case& c :
         {Case{Phase::Battle1, 0, "tutorial_menu_2", false}, Case{Phase::Battle2, 1, "", false},
          Case{Phase::Battle3, 2, "", true}, Case{Phase::Battle4, 3, "tutorial_menu_10", true}})
    {
        SCOPED_TRACE(static_cast<int>(c.phase));
        // The previous round ended in a battle or in the stage popup; both are closed before the
        // map is opened again.
        Windows().CloseAll(WindowType::Battle);
        Windows().CloseAll(WindowType::StageDetails);
        Windows().Open(WindowType::StageList, nullptr, 0);
        Settle();
        // Earlier stages won, as the tutorial would have them.
        auto& stages = State::StageManager::Instance()->stages;
        // Wins only the stages before the pointed one: node 2 marks stages 0 and 1, node 0 marks
        // none.
        for (size_t i = 0; i < c.node; ++i)
        {
            stages[i].Saved().done = true;
        }
        Jump(c.phase);
        ASSERT_EQ(Pointed(), Map().NodeWidget(c.node));
        EXPECT_EQ(Speech(), c.speech);
        // A press beside the pointed node is taken by the cover.
        Tap(*Map().NodeWidget(c.node + 1));
        EXPECT_TRUE(At(c.phase, 0));
        Tap(*Map().NodeWidget(c.node));
        Settle();
        // The press on the node completes step 0 whichever window it opens.
        EXPECT_TRUE(At(c.phase, 1));
        EXPECT_EQ(Open(WindowType::StageDetails), c.popup);
        EXPECT_EQ(Open(WindowType::Battle), !c.popup);
    }
}

// Follows the phase step by step: the list's hub button (0), the hero's tile (1), the upgrade
// button in the popup (2) and the way back to the map (3), after which the second battle's phase
// begins.
TEST_F(TutorialVariantsTest, TheHeroUpgradeRunsThroughTheListAndAPopupOfThatHeroAlone)
{
    Jump(Phase::UpgradeHero);
    // Looked up while the map is still showing, since the hub button that step 0 points at is a
    // member of the list window.
    auto* list = dynamic_cast<TutorialHeroListWindow*>(Windows().FindWindow(WindowType::HeroList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Pointed(), &WidgetOf(*list->hubButton));
    EXPECT_EQ(Speech(), "tutorial_menu_3");
    Tap(*list->hubButton);
    Settle();
    // The list's opening is step 0; it points at the tutorial's hero at once.
    ASSERT_TRUE(At(Phase::UpgradeHero, 1));
    ASSERT_EQ(Pointed(), list->TileOf("sir_gawl"));
    Tap(*Pointed());
    Settle();
    ASSERT_TRUE(At(Phase::UpgradeHero, 2));
    auto& popup = WindowOf<Presentation::Screens::HeroDetailsWindow>(WindowType::HeroDetails);
    ASSERT_TRUE(Open(WindowType::HeroDetails));
    EXPECT_EQ(popup.hero->Id(), "sir_gawl");
    // The popup's list holds this one hero, so it offers no other to switch to.
    EXPECT_EQ(popup.list, std::vector<State::Hero*>{popup.hero});
    ASSERT_EQ(Pointed(), popup.upgradeButton.Get());
    const int level = popup.hero->Level();
    // Grants exactly the price of the next level. The popup is already open by then, so it is
    // refreshed before its button is pressed.
    State::InventoryManager::Instance()->AddAmount(popup.hero->Costs());
    popup.Refresh();
    Tap(*popup.upgradeButton);
    Settle();
    EXPECT_EQ(popup.hero->Level(), level + 1);
    EXPECT_FALSE(Open(WindowType::HeroDetails));
    EXPECT_TRUE(At(Phase::UpgradeHero, 3));
    EXPECT_EQ(Speech(), "tutorial_menu_4");
    // Back on the map, the phase ends by itself.
    Tap(*Pointed());
    Settle();
    EXPECT_TRUE(At(Phase::Battle2, 0));
}

class TutorialLoadoutTest : public TutorialVariantsTest
{
protected:
    // Brings the third battle's phase to step 3 with the editor open. The weapon is owned and the
    // first two stages are won before the jump, so the phase starts from the state it expects. A
    // failed assertion here keeps the test body from running.
    void SetUp() override
    {
        TutorialVariantsTest::SetUp();
        Own("eq_1");
        State::StageManager::Instance()->stages[0].Saved().done = true;
        State::StageManager::Instance()->stages[1].Saved().done = true;
        Jump(Phase::Battle3);
        Tap(*Map().NodeWidget(2));
        Settle();
        ASSERT_TRUE(At(Phase::Battle3, 1));
        Tap(*Overlay().advisorButton);
        Settle();
        ASSERT_TRUE(At(Phase::Battle3, 2));
        EXPECT_EQ(Speech(), "tutorial_menu_7");
        // The pointed weapon opens the editor.
        Tap(*Pointed());
        Settle();
        ASSERT_TRUE(At(Phase::Battle3, 3));
        ASSERT_TRUE(Open(WindowType::Loadout));
    }

    TutorialLoadoutWindow& Editor() { return WindowOf<TutorialLoadoutWindow>(WindowType::Loadout); }
    Presentation::Screens::LoadoutWeaponSlot& Slot(size_t i) { return *Editor().weaponSlots[i]; }
    // Index of the first slot holding a red weapon, or -1 when there is none; empty slots are
    // passed over.
    int RedSlot()
    {
        for (int i = 0; i < 4; ++i)
        {
            if (Arena().weapons[static_cast<size_t>(i)] != nullptr &&
                Arena().weapons[static_cast<size_t>(i)]->Color() == Content::BlockColor::Red)
            {
                return i;
            }
        }
        return -1;
    }
    // The editor's card for a weapon id, or null when the list shows no such card.
    Presentation::Screens::LoadoutWeapon* Card(const std::string& id)
    {
        for (const auto& held : Editor().weapons.Instances())
        {
            if (held.Get() != nullptr && held->weapon != nullptr && held->weapon->Id() == id)
            {
                return held.Get();
            }
        }
        return nullptr;
    }
};

TEST_F(TutorialLoadoutTest, OnlyTheGuidedDropChangesTheLoadout)
{
    const Content::BlockColor color = TutorialLoadoutWindow::GuidedColor();
    ASSERT_NE(Pointed(), nullptr);
    Tap(*Pointed());
    Settle();
    ASSERT_TRUE(At(Phase::Battle3, 4));
    EXPECT_EQ(Editor().currentCategory, color);
    EXPECT_EQ(Speech(), "tutorial_menu_8");
    EXPECT_TRUE(Editor().swipeFocus->ActiveSelf());
    // Held by value, so the later comparison is against the loadout as it was before the refused
    // gestures.
    const auto before = Arena().weapons;
    const int red = RedSlot();
    ASSERT_GE(red, 0);
    // The next slot, wrapping round: red in slot 3 gives slot 0.
    const int other = (red + 1) % 4;
    // Refused while the drop is awaited: a tap that would empty a slot, a slot dropped on a slot,
    // another tab, and the guided card dropped on a slot of another colour.
    Tap(Slot(static_cast<size_t>(red)));
    Drag(*Slot(static_cast<size_t>(other)).draggable, Slot(static_cast<size_t>(red)));
    Tap(*Editor().categories.front());
    ASSERT_NE(Card("eq_1"), nullptr);
    Drag(*Card("eq_1")->draggable, Slot(static_cast<size_t>(other)));
    EXPECT_EQ(Arena().weapons, before);
    EXPECT_TRUE(At(Phase::Battle3, 4));
    EXPECT_EQ(Editor().currentCategory, color);
    // Every other card stays put.
    for (const auto& held : Editor().weapons.Instances())
    {
        // Only the guided card may be dragged; the weapon's id is printed for a card that breaks
        // this.
        EXPECT_EQ(held->draggable->interactable, held->weapon->Id() == "eq_1") << held->weapon->Id();
    }
    // The guided drop equips the weapon and moves on to the close button.
    Drag(*Card("eq_1")->draggable, Slot(static_cast<size_t>(red)));
    Settle();
    ASSERT_NE(Arena().weapons[static_cast<size_t>(red)], nullptr);
    EXPECT_EQ(Arena().weapons[static_cast<size_t>(red)]->Id(), "eq_1");
    ASSERT_TRUE(At(Phase::Battle3, 5));
    EXPECT_FALSE(Editor().swipeFocus->ActiveSelf());
    ASSERT_EQ(Pointed(), Editor().buttonClose.Get());
    Tap(*Pointed());
    Settle();
    EXPECT_FALSE(Open(WindowType::Loadout));
    EXPECT_TRUE(At(Phase::Battle3, 6));
    EXPECT_EQ(Speech(), "tutorial_menu_9");
    EXPECT_EQ(Pointed(), WindowOf<TutorialStageDetailsWindow>(WindowType::StageDetails).button.Get());
}

// Buying the pointed chest is the last act of the tutorial: the phase becomes End, and the map and
// the chest's reward are both open.
TEST_F(TutorialVariantsTest, TheTutorialShopSellsItsChestOnTheThirdCardAndEndsTheTutorial)
{
    Jump(Phase::Shop);
    EXPECT_EQ(Speech(), "tutorial_menu_12");
    ASSERT_NE(Pointed(), nullptr);
    Tap(*Pointed());
    Settle();
    ASSERT_TRUE(At(Phase::Shop, 1));
    auto& shop = WindowOf<TutorialShopWindow>(WindowType::Shop);
    EXPECT_FALSE(shop.specialOfferGroup->ActiveSelf());
    auto& card = *shop.normalChestOffers[2];
    // Fetched only to print the shown name if the id check fails.
    auto* name = card.nameLabel->GetNode().GetComponent<Engine::UI::Label>();
    EXPECT_EQ(card.nameLabel->LocalizationId(), "tutorial_03_name") << name->Text();
    ASSERT_EQ(Pointed(), &WidgetOf(card));
    EXPECT_EQ(Speech(), "tutorial_menu_13");
    // Enough soft currency for the purchase, added once the shop is already open.
    State::InventoryManager::Instance()->AddAmount(Content::Common::ItemStack{"soft", 100000});
    Tap(*card.button);
    Settle();
    EXPECT_EQ(Tutorial().Phase(), Phase::End);
    EXPECT_TRUE(Open(WindowType::StageList));
    EXPECT_TRUE(Open(WindowType::ChestReward));
    // The same window type is looked up again after the end and identified by its node's name.
    EXPECT_EQ(Windows().FindWindow(WindowType::Shop)->GetNode().Name(), "Shop");
}

} // namespace
