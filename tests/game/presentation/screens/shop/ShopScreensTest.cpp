/*
 * Runs the shop window, the hot and special offer popups, the price and countdown formatters and
 * the first launch's offers against a started game. The fixture replaces the game's clock with one
 * that reads its own time member, so an offer ends when a test moves that member and then runs
 * frames. Windows open through the window manager and are read after Settle, while purchases go
 * through the widgets' own press methods. The clock and the rewarded ad hooks are shared by the
 * whole program, so teardown puts neutral ones back before the base fixture shuts down.
 */
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/OfferTimer.h"
#include "game/presentation/screens/battle/RewardedAds.h"
#include "game/presentation/screens/shop/OfferPopups.h"
#include "game/presentation/screens/shop/ShopWindow.h"
#include "game/presentation/screens/stages/StartedGame.h"
#include "game/state/core/TimeManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/monetization/ShopManager.h"

#include <algorithm>

using Content::Common::ItemStack;
using Presentation::WindowType;
using Presentation::Battle::RewardedAds;
using Presentation::Shop::HotOfferWindow;
using Presentation::Shop::ShopWindow;
using Presentation::Shop::SpecialOfferWindow;
using State::ShopManager;

namespace
{

std::string TextOf(const Engine::Ref<QOV::Localization::RichTextFontLabel>& label)
{
    auto* text = label.Get() != nullptr ? label->GetNode().GetComponent<Engine::UI::Label>() : nullptr;
    return text != nullptr ? text->Text() : std::string("<none>");
}

// Same lookup for a component of another type. The extra template keyword is required because the
// node's type depends on T.
template <typename T> std::string TextOfNode(const Engine::Ref<T>& component)
{
    auto* text = component.Get() != nullptr ? component->GetNode().template GetComponent<Engine::UI::Label>()
                                            : nullptr;
    return text != nullptr ? text->Text() : std::string("<none>");
}

class ShopScreensTest : public Testing::StartedGame
{
protected:
    void SetUp() override
    {
        StartedGame::SetUp();
        // The lambda reads the member at each call, so assigning to it is enough to move the
        // game's time.
        State::TimeManager::SetClock([this] { return now; });
    }

    void TearDown() override
    {
        // A test may have installed hooks that capture its own locals by reference. Replacing them
        // here keeps a later test from calling into a stack frame that is gone.
        RewardedAds::canShow = [] { return false; };
        RewardedAds::tryShow = [](const std::string&, std::function<void()>) { return false; };
        // The clock lambda holds this fixture's address, so it has to go before the fixture does.
        State::TimeManager::SetClock(nullptr);
        StartedGame::TearDown();
    }

    ShopManager& Shop() { return *ShopManager::Instance(); }
    void GiveHard(int amount)
    {
        State::InventoryManager::Instance()->AddAmount(std::vector<ItemStack>{{"hard", amount}});
    }
    // One second of game time, with the clock moved along.
    void Second()
    {
        // The clock moves before the frames run, so checks made during those frames already see
        // the new time.
        now = now.AddSeconds(1);
        Frames(61);
    }
    std::shared_ptr<State::TimedOffer> Running(const std::string& id)
    {
        return Shop().FindOngoingTimedOffer(id);
    }

    // Initialised when the fixture is constructed, before SetUp installs the lambda, so the first
    // value comes from the clock in force until then.
    Utility::DateTime now = State::TimeManager::Now();
};

} // namespace

TEST(ShopPrices, AStruckOutPriceOnlyForADiscountBelowOneHundredPercent)
{
    using Presentation::Shop::StruckPrice;
    // The undiscounted price is worked back from the discounted one: 4.00 / (1 - 0.20) = 5.00. The
    // closing line break puts it above the real price.
    EXPECT_EQ(StruckPrice("USD", 4.0f, 20), "<s><size=70%>USD 5.00</size></s>\n");
    // Values on and beyond both ends of the range. At 0 there is nothing to strike out, at 100 the
    // formula would divide by zero, and at 150 it would turn negative.
    for (int discount : {-1, 0, 100, 150})
    {
        EXPECT_FALSE(StruckPrice("USD", 4.0f, discount)) << discount;
    }
}

TEST_F(ShopScreensTest, TheShopShowsItsOffersAndBuysThroughTheManagers)
{
    Windows().Open(WindowType::Shop, nullptr, 0);
    Settle();
    auto& shop = WindowOf<ShopWindow>(WindowType::Shop);
    // Every simple offer of a currency has its card, in content order.
    EXPECT_EQ(TextOfNode(shop.hardOffers[0]->nameLabel), "Handful of Gems");
    EXPECT_EQ(TextOfNode(shop.softOffers[2]->nameLabel), "Cart of Gold");
    EXPECT_NE(TextOf(shop.softOffers[0]->priceLabel).find("20"), std::string::npos);
    // No special pair runs: the strip is hidden; once one starts, the shop shows one card for it.
    EXPECT_FALSE(shop.specialOfferGroup->ActiveSelf());
    // The first win of stage 5 starts a special pair. The explicit Refresh then rebuilds the strip
    // in the window that is already open.
    Shop().StageFirstDone("5");
    shop.Refresh();
    ASSERT_EQ(shop.specialOffers.size(), 1u);
    EXPECT_TRUE(shop.specialOfferGroup->ActiveSelf());
    // A store price with its undiscounted price struck out above it.
    EXPECT_EQ(TextOf(shop.specialOffers[0]->subofferGroupLow.priceLabel),
              "<s><size=70%>USD 3.98</size></s>\nUSD 1.99");
    shop.Refresh();
    EXPECT_EQ(shop.specialOffers.size(), 1u) << "one card per shown pair, never more";

    // A chest off cooldown that an ad can buy says so, and pressing it asks for the ad first.
    auto& wooden = *shop.normalChestOffers[0].Get();
    EXPECT_EQ(TextOfNode(wooden.priceLabel), "Watch ad");
    std::string asked;
    std::function<void()> reward;
    // The hook stores the reward callback instead of running it, which lets the test look at the
    // state between the press and the end of the ad. Returning true reports that the ad was shown.
    RewardedAds::tryShow = [&](const std::string& type, std::function<void()> onReward)
    {
        asked = type;
        reward = std::move(onReward);
        return true;
    };
    wooden.ActionPressed();
    EXPECT_EQ(asked, "buy_chest");
    // Asking for the ad must not open the chest yet; that waits for the reward callback below.
    EXPECT_FALSE(Windows().IsOpen(WindowType::ChestReward));
    reward();
    Settle();
    EXPECT_TRUE(Windows().IsOpen(WindowType::ChestReward));
}

TEST_F(ShopScreensTest, ACountdownNamesItsUnitInTheGamesLanguage)
{
    using Presentation::Generic::OfferTimer;
    using QOV::Localization::LocalizationManager;
    struct Case
    {
        std::string language;
        int32_t seconds;
        std::string shown;
    };
    // Whole units are cut, not rounded: 86399 seconds are 23:59:59 and show 23 hours, while 86400
    // is exactly one day and already uses the day unit. Below an hour, 61 seconds read as minutes
    // and padded seconds, 1:01.
    for (const Case& c : {Case{"en", 86399, "23 H"}, Case{"en", 172800, "2 D"}, Case{"en", 61, "1:01"},
                          Case{"ru", 7200, "2 ч"}, Case{"ja", 86400, "1日"}, Case{"ja", 59, "0:59"}})
    {
        LocalizationManager::ForceLanguage(c.language);
        EXPECT_EQ(OfferTimer::TimeText(c.seconds), c.shown) << c.language << " " << c.seconds;
    }
    // The forced language is global state, so it is set back for code that compares English texts.
    LocalizationManager::ForceLanguage("en");
}

TEST_F(ShopScreensTest, TheScrolledColumnIsCutOffBelowTheTitle)
{
    Windows().Open(WindowType::Shop, nullptr, 0);
    Settle();
    Engine::UI::Widget* title = Find("Shop/Title");
    Engine::UI::Widget* scroll = Find("Shop/Scroll");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(scroll, nullptr);
    // World y grows upwards: the viewport's top edge lies below the title's bottom edge, and the
    // viewport clips what scrolls past it.
    const auto titleCorners = title->WorldCorners();
    const auto scrollCorners = scroll->WorldCorners();
    // Taking the minimum and maximum of two opposite corners gives the bottom and top edges
    // whichever corner is the upper one.
    const float titleBottom = std::min(titleCorners[0].y, titleCorners[2].y);
    const float scrollTop = std::max(scrollCorners[0].y, scrollCorners[2].y);
    EXPECT_LE(scrollTop, titleBottom);
    EXPECT_TRUE(scroll->clipsChildren);
}

TEST_F(ShopScreensTest, AHotOfferPopupClosesWithinASecondOfItsPurchaseOrItsEnd)
{
    // A new game already has hot offers running, so they are cleared to leave just the one started
    // here.
    Shop().DebugClearTimedOffers();
    Shop().DebugStartTimedOffer("hot_hero_1");
    GiveHard(200);
    auto open = [this](const std::string& id)
    {
        auto data = std::make_shared<HotOfferWindow::Data>();
        data->offer = Running(id);
        Windows().Open(WindowType::HotOfferPopup, data, 0);
        Settle();
        // A pointer rather than a reference, because the second half of the test assigns the
        // result of a new opening to the same variable.
        return &WindowOf<HotOfferWindow>(WindowType::HotOfferPopup);
    };
    auto* popup = open("hot_hero_1");
    EXPECT_TRUE(popup->offer->presentedToPlayer);
    // The clock stands still while the window settles, so the full 24 hours remain and show as one
    // day.
    EXPECT_EQ(TextOfNode(popup->display->expireTimer->label), "<sprite name=time> 1 D");
    popup->display->ActionPressed();
    EXPECT_TRUE(popup->offer->bought);
    // The popup does not close inside the press; it notices the purchase during the frames of the
    // following second.
    Second();
    Settle();
    EXPECT_FALSE(Windows().IsOpen(WindowType::HotOfferPopup));

    // An offer whose end passes while it is shown.
    Shop().DebugStartTimedOffer("hot_hero_1");
    popup = open("hot_hero_1");
    // Moves the clock to the offer's end, and the second after it carries it past.
    now = now.AddHours(24);
    Second();
    Settle();
    EXPECT_TRUE(popup->offer->finished);
    EXPECT_FALSE(Windows().IsOpen(WindowType::HotOfferPopup));
}

TEST_F(ShopScreensTest, ASpecialPopupStaysOpenForTheHighSubofferAndClosesForTheLowOne)
{
    Shop().DebugClearTimedOffers();
    // Using this hero starts one pair of suboffers: index 0 is the low one and index 1 the high
    // one, for the press calls as well.
    Shop().StartSpecialOfferForHeroUsage("sir_gawl");
    auto pairs = Shop().GetActiveSpecialOffers();
    ASSERT_EQ(pairs.size(), 1u);
    GiveHard(500);
    auto data = std::make_shared<SpecialOfferWindow::Data>();
    data->offer = pairs[0];
    Windows().Open(WindowType::SpecialOfferPopup, data, 0);
    Settle();
    auto& popup = WindowOf<SpecialOfferWindow>(WindowType::SpecialOfferPopup);
    EXPECT_TRUE(pairs[0].suboffers[1]->presentedToPlayer);
    popup.display->ActionPressed(1);
    Second();
    Settle();
    ASSERT_TRUE(Windows().IsOpen(WindowType::SpecialOfferPopup));
    // Buying the high suboffer swaps its buy button for the bought mark and leaves the low one on
    // sale, so the popup still has something to sell.
    EXPECT_TRUE(popup.display->subofferGroupHigh.boughtGroup->ActiveSelf());
    EXPECT_FALSE(popup.display->subofferGroupHigh.buyButtonGroup->ActiveSelf());
    EXPECT_TRUE(popup.display->subofferGroupLow.buyButtonGroup->ActiveSelf());
    popup.display->ActionPressed(0);
    Second();
    Settle();
    EXPECT_FALSE(Windows().IsOpen(WindowType::SpecialOfferPopup));
}

TEST_F(ShopScreensTest, TheGameContentGivesANewPlayerAHotAndASpecialOfferWithinTheFirstTwelveStages)
{
    // Both hot offers start at the first launch, the ad ladder at its first tier.
    EXPECT_EQ(Shop().GetActiveHotOffers().size(), 2u);
    EXPECT_EQ(Shop().GetAdOfferInfo().currentTier, 0);
    EXPECT_GT(Shop().GetAdOfferInfo().maxTier, 0);
    EXPECT_FALSE(Shop().GetAdOfferInfo().rewards.empty());
    std::string firstSpecial;
    for (int stage = 1; stage <= 12 && firstSpecial.empty(); ++stage)
    {
        // Raises the first-win event directly, without playing a battle. The loop stops at the
        // first stage that leaves a special offer active; an empty string afterwards would mean
        // that none of the twelve did.
        State::StageManager::EventFirstDone.Raise(std::to_string(stage));
        if (!Shop().GetActiveSpecialOffers().empty())
        {
            firstSpecial = std::to_string(stage);
        }
    }
    EXPECT_EQ(firstSpecial, "5");
}
