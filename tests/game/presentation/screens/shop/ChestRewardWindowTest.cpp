/*
 * Exercises the popup that presents a chest's rewards: one background tap opens the chest and
 * reveals them, the next closes the popup and calls onClose, and in between an ad can double the
 * rewards. Tests open it with a Data object through the window manager and send taps and back
 * presses the same way. Ads are replaced by assigning the static functions of RewardedAds, which
 * TearDown resets. Time is counted in frames, sixty to the second.
 */
#include "game/presentation/screens/shop/ChestRewardWindow.h"

#include "engine/ui/Label.h"
#include "game/presentation/screens/battle/RewardedAds.h"
#include "game/presentation/screens/stages/StartedGame.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/monetization/ChestManager.h"

using Content::Common::ItemStack;
using Presentation::WindowType;
using Presentation::Battle::RewardedAds;
using Presentation::Shop::ChestRewardWindow;

namespace
{

// A missing node counts as inactive, so callers need no null check of their own.
bool Active(const Engine::Ref<Engine::Node>& node)
{
    return node.Get() != nullptr && node->ActiveInHierarchy();
}

class ChestRewardWindowTest : public Testing::StartedGame
{
protected:
    // The ad functions are static and outlive a test, while some tests install lambdas that hold
    // references to their local variables. Refusing ones are put back here so that a later test
    // cannot call into those dead locals.
    void TearDown() override
    {
        RewardedAds::canShow = [] { return false; };
        RewardedAds::tryShow = [](const std::string&, std::function<void()>) { return false; };
        StartedGame::TearDown();
    }

    ChestRewardWindow& Popup() { return WindowOf<ChestRewardWindow>(WindowType::ChestReward); }

    // Opens the popup for a chest with the given rewards and waits until it stands.
    ChestRewardWindow& Open(const std::string& chestId, std::vector<ItemStack> rewards,
                            std::function<void()> onClose = nullptr)
    {
        auto data = std::make_shared<ChestRewardWindow::Data>();
        data->chestId = chestId;
        data->rewards = std::move(rewards);
        // Most tests pass no callback, so the popup must also close with an empty one.
        data->onClose = std::move(onClose);
        Windows().Open(WindowType::ChestReward, data, 0);
        Settle();
        return Popup();
    }

    // What a reward slot shows: its amount text and whether its doubled mark is up.
    std::pair<std::string, bool> Slot(size_t index)
    {
        // The index counts slots in display order, which can differ from the order the rewards
        // were given in. An index past the last slot throws.
        auto* display = Popup().rewardDisplays.at(index).Get();
        return {display->amountText->Text(), Active(display->doubledGroup)};
    }

    // Goes through the window manager, as a press on the background does, and then waits for the
    // opening or closing to finish.
    void Tap()
    {
        Windows().HandleBackgroundPressed();
        Settle();
    }

    int Amount(const std::string& id) { return State::InventoryManager::Instance()->GetItem(id).GetAmount(); }
};

TEST_F(ChestRewardWindowTest, ChestSpritesFollowKindAndTierAndEveryContentChestHasBoth)
{
    const auto* chests = State::ChestManager::Instance();
    const struct
    {
        const char* id;
        const char* closed;
    } cases[] = {{"iron_chest", "chest_normal_2"},
                 {"hot_red_small", "chest_red_1"},
                 {"hot_heroes", "chest_colorless_3"},
                 {"tutorial_01", "chest_colorless_0"}};
    // The open sprite is the closed name with a suffix: hot_red_small gives chest_red_1 and
    // chest_red_1_open.
    for (const auto& c : cases)
    {
        const auto* chest = chests->GetChestData(c.id);
        ASSERT_NE(chest, nullptr) << c.id;
        EXPECT_EQ(ChestRewardWindow::ChestSprite(*chest, false), c.closed);
        EXPECT_EQ(ChestRewardWindow::ChestSprite(*chest, true), std::string(c.closed) + "_open");
    }
    // Walks all chests of the loaded content, so a new chest that lacks either picture fails here.
    for (const auto& chest : chests->chests)
    {
        for (bool open : {false, true})
        {
            EXPECT_TRUE(sprites.Contains(ChestRewardWindow::ChestSprite(chest, open)))
                << ChestRewardWindow::ChestSprite(chest, open);
        }
    }
}

TEST_F(ChestRewardWindowTest, FirstTapOpensTheChestAndTheNextClosesThePopupOnce)
{
    int closed = 0;
    // The rewards are given out of display order on purpose. The hero fennic moves from last to
    // first and eq_1 to second, while soft stays ahead of hard because the sort keeps the given
    // order within a group.
    auto& popup = Open("royal_chest", {{"soft", 500}, {"eq_1", 15}, {"hard", 15}, {"fennic", 10}},
                       [&closed] { ++closed; });
    // Heroes, then weapons, then the rest in their given order.
    ASSERT_EQ(popup.rewards.size(), 4u);
    EXPECT_EQ(popup.rewards[0].id, "fennic");
    EXPECT_EQ(popup.rewards[1].id, "eq_1");
    EXPECT_EQ(popup.rewards[2].id, "soft");
    EXPECT_EQ(popup.rewards[3].id, "hard");
    EXPECT_EQ(popup.chest->Sprite(), "chest_normal_3");
    EXPECT_FALSE(Active(popup.rewardGroup));
    EXPECT_FALSE(Active(popup.doubleAvailableGroup));
    EXPECT_TRUE(Active(popup.closedHint));
    // The slots are filled while their group is still hidden, so their own flag is checked: 0 to 3
    // are on for the four rewards and the rest are off.
    for (size_t i = 0; i < popup.rewardDisplays.size(); ++i)
    {
        EXPECT_EQ(popup.rewardDisplays[i]->GetNode().ActiveSelf(), i < 4) << i;
    }

    Tap();
    EXPECT_TRUE(popup.chestOpened);
    EXPECT_EQ(popup.chest->Sprite(), "chest_normal_3_open");
    EXPECT_TRUE(Active(popup.rewardGroup));
    EXPECT_TRUE(popup.particle->IsPlaying());
    EXPECT_TRUE(Active(popup.doubleAvailableGroup));
    EXPECT_FALSE(Active(popup.closedHint));
    EXPECT_EQ(Slot(2).first, "<sprite name=soft> 500");
    EXPECT_TRUE(Windows().IsOpen(WindowType::ChestReward));
    EXPECT_EQ(closed, 0);

    Tap();
    EXPECT_FALSE(Windows().IsOpen(WindowType::ChestReward));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup.particle->IsPlaying());
}

TEST_F(ChestRewardWindowTest, OpeningItAgainWithASecondChestShowsTheSecondChest)
{
    auto& popup = Open("royal_chest", {{"soft", 500}, {"hard", 15}});
    Tap();
    ASSERT_TRUE(popup.chestOpened);
    // The first popup is still open with its chest opened. The same window object is used again,
    // so its opened state, sprite and groups must all be reset.
    Open("wooden_chest", {{"soft", 80}});
    EXPECT_EQ(&Popup(), &popup);
    EXPECT_FALSE(popup.chestOpened);
    EXPECT_EQ(popup.chest->Sprite(), "chest_normal_1");
    EXPECT_FALSE(Active(popup.rewardGroup));
    EXPECT_TRUE(Active(popup.closedHint));
    EXPECT_TRUE(popup.rewardDisplays[0]->GetNode().ActiveSelf());
    // This slot held the hard reward of the first chest and must be switched off, as the second
    // chest has one reward.
    EXPECT_FALSE(popup.rewardDisplays[1]->GetNode().ActiveSelf());
    Tap();
    EXPECT_EQ(popup.chest->Sprite(), "chest_normal_1_open");
    EXPECT_EQ(Slot(0).first, "<sprite name=soft> 80");
}

TEST_F(ChestRewardWindowTest, BackKeyOpensThenCloses)
{
    auto& popup = Open("wooden_chest", {{"soft", 80}});
    Windows().PressBack();
    Frames();
    Settle();
    EXPECT_TRUE(popup.chestOpened);
    EXPECT_TRUE(Windows().IsOpen(WindowType::ChestReward));
    Windows().PressBack();
    Frames();
    Settle();
    EXPECT_FALSE(Windows().IsOpen(WindowType::ChestReward));
}

TEST_F(ChestRewardWindowTest, TapWhileTheWindowManagerIsBusyLeavesTheChestClosed)
{
    // Open would settle the window and the busy phase would be over, so the data is built by hand
    // and a single step of frames leaves the opening under way.
    auto data = std::make_shared<ChestRewardWindow::Data>();
    data->chestId = "wooden_chest";
    data->rewards = {{"soft", 80}};
    Windows().Open(WindowType::ChestReward, data, 0);
    Frames();
    ASSERT_TRUE(Windows().IsBusy());
    // Calls the popup's handler directly, past the window manager, so it is the popup itself that
    // has to ignore the tap.
    Popup().BackgroundCustomBehaviour();
    EXPECT_FALSE(Popup().chestOpened);
    Settle();
    // The ignored tap must leave nothing behind: once the window has settled, the same input opens
    // the chest.
    Tap();
    EXPECT_TRUE(Popup().chestOpened);
}

TEST_F(ChestRewardWindowTest, ClosedChestShakesUntilOpenedAndComesBackToRest)
{
    auto& popup = Open("wooden_chest", {{"soft", 80}});
    // Taken before the first shake moves the chest. IsShaking covers the whole cycle including its
    // pauses, while IsShakeMoving is true during a shake alone, hence true and false here.
    const Engine::UI::Vec2 rest = popup.chest->anchoredPosition;
    EXPECT_TRUE(popup.IsShaking());
    EXPECT_FALSE(popup.IsShakeMoving());
    // The frames on which shakes start and end, over the next four seconds.
    std::vector<int> starts;
    std::vector<int> ends;
    bool moved = false;
    bool wasMoving = false;
    // Four seconds are enough for two starts: the first comes by frame 42 and the second at most
    // 97 frames later, at 139.
    for (int frame = 0; frame < 240; ++frame)
    {
        Frames();
        const bool moving = popup.IsShakeMoving();
        // A change of state marks an edge: the frame goes to starts when movement begins and to
        // ends when it stops.
        if (moving != wasMoving)
        {
            (moving ? starts : ends).push_back(frame);
        }
        wasMoving = moving;
        const Engine::UI::Vec2 at = popup.chest->anchoredPosition;
        moved = moved || at.x != rest.x || at.y != rest.y;
    }
    EXPECT_TRUE(moved);
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(ends.size(), 1u);
    // The first shake comes 0.7 s after the opening (the opening took part of it), lasts 0.7 s, and
    // the next begins 1 to 1.6 s after the first began.
    EXPECT_LE(starts[0], 42);
    // 0.7 s at sixty frames a second is 42 frames, with one frame of tolerance.
    EXPECT_NEAR(ends[0] - starts[0], 42, 1);
    // 1 s is 60 frames and 1.6 s is 96; one frame of slack on either side gives 59 and 97.
    EXPECT_GE(starts[1] - starts[0], 59);
    EXPECT_LE(starts[1] - starts[0], 97);

    // The tap may land at any point of the cycle, so the chest has to be put back exactly at rest
    // and not left where a shake had moved it.
    Tap();
    EXPECT_FALSE(popup.IsShaking());
    EXPECT_FALSE(popup.IsShakeMoving());
    EXPECT_EQ(popup.chest->anchoredPosition.x, rest.x);
    EXPECT_EQ(popup.chest->anchoredPosition.y, rest.y);
    Frames(40); // the open animation ends at its own size
    EXPECT_FLOAT_EQ(popup.chest->scale.x, 1.0f);
}

TEST_F(ChestRewardWindowTest, DoublingGrantsEveryRewardButOrbsOnceMore)
{
    std::string askedFor;
    int shows = 0;
    RewardedAds::tryShow = [&](const std::string& type, std::function<void()> reward)
    {
        askedFor = type;
        ++shows;
        // The reward arrives before tryShow returns, so the popup has to cope with being doubled
        // in the middle of its own request.
        reward();
        return true;
    };
    const int soft = Amount("soft");
    const int orbs = Amount("orbs");
    auto& popup = Open("royal_chest", {{"orbs", 5}, {"soft", 100}});
    Tap();
    popup.ActionDouble();
    EXPECT_EQ(askedFor, "double");
    // The balance was read before the popup opened, yet it grows by 100 and not 200: showing the
    // rewards grants nothing, and doubling adds one extra copy.
    EXPECT_EQ(Amount("soft"), soft + 100);
    EXPECT_EQ(Amount("orbs"), orbs);
    // Orbs keep their amount and get no doubled mark, while soft is drawn as 100 * 2 = 200 with
    // the mark.
    EXPECT_EQ(Slot(0), std::make_pair(std::string("<sprite name=orbs> 5"), false));
    EXPECT_EQ(Slot(1), std::make_pair(std::string("<sprite name=soft> 200"), true));
    EXPECT_TRUE(Active(popup.doubleUsedGroup));
    EXPECT_FALSE(Active(popup.doubleAvailableGroup));

    // Neither the button nor a late second reward doubles again.
    popup.ActionDouble();
    // Calls the grant directly, as a second ad callback would. It must notice that the rewards are
    // already doubled, since the check in the button's action is not passed here.
    popup.DoubleRewards();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Amount("soft"), soft + 100);
}

TEST_F(ChestRewardWindowTest, DoublingDrawsOnlyTheSlotsButGrantsEveryReward)
{
    RewardedAds::tryShow = [](const std::string&, std::function<void()> reward)
    {
        reward();
        return true;
    };
    // Eight equal stacks against six slots: the stacks are not merged, the grant is 8 * 10 = 80,
    // and a drawn slot shows 10 * 2 = 20.
    auto& popup = Open("royal_chest", std::vector<ItemStack>(8, ItemStack{"soft", 10}));
    const int soft = Amount("soft");
    ASSERT_EQ(popup.rewardDisplays.size(), 6u);
    EXPECT_TRUE(popup.rewardDisplays[5]->GetNode().ActiveSelf());
    Tap();
    popup.ActionDouble();
    EXPECT_EQ(Amount("soft"), soft + 80);
    EXPECT_EQ(Slot(5).first, "<sprite name=soft> 20");
}

TEST_F(ChestRewardWindowTest, RefusedAdEnablesTheButtonAgainAfterTwoSeconds)
{
    int shows = 0;
    RewardedAds::tryShow = [&shows](const std::string&, std::function<void()>)
    {
        ++shows;
        // Refuses without calling the reward, so neither the balance nor the offer may change.
        return false;
    };
    const int soft = Amount("soft");
    auto& popup = Open("royal_chest", {{"soft", 100}});
    Tap();
    popup.ActionDouble();
    EXPECT_FALSE(popup.doubleButton->IsInteractable());
    // The two waits bracket the two seconds, which are 120 frames: the button is still off after
    // 110 and on again after 125.
    Frames(110);
    EXPECT_FALSE(popup.doubleButton->IsInteractable());
    Frames(15);
    EXPECT_TRUE(popup.doubleButton->IsInteractable());
    // This second refusal starts a new wait, which is still running when the popup is closed
    // below.
    popup.ActionDouble();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(Amount("soft"), soft);
    EXPECT_TRUE(Active(popup.doubleAvailableGroup));

    // Closing cancels a pending re-enabling; the next opening starts with the button enabled.
    Tap();
    EXPECT_EQ(popup.DoubleRetryRemaining(), 0);
    Open("royal_chest", {{"soft", 100}});
    Tap();
    EXPECT_TRUE(popup.doubleButton->IsInteractable());
    // The flag belongs to one opening; left set, it would block doubling the next chest.
    EXPECT_FALSE(popup.rewardsDoubled);
}

TEST_F(ChestRewardWindowTest, OnlyChestsThatAllowItOfferTheDouble)
{
    const struct
    {
        const char* id;
        bool offered;
    } cases[] = {{"royal_chest", true},
                 {"hot_red_small", true},
                 {"iron_chest", false},
                 {"tutorial_02", false},
                 {"no_such_chest", false}};
    // A chest id unknown to the content still opens and closes normally and just offers no double.
    // Closing at the end of a round lets the next one start from a fresh opening.
    for (const auto& c : cases)
    {
        auto& popup = Open(c.id, {{"soft", 10}});
        Tap();
        EXPECT_TRUE(popup.chestOpened) << c.id;
        EXPECT_EQ(Active(popup.doubleAvailableGroup), c.offered) << c.id;
        Tap();
        EXPECT_FALSE(Windows().IsOpen(WindowType::ChestReward)) << c.id;
    }
}

} // namespace
