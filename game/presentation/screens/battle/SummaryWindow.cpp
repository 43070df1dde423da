/*
 * Shows the result of a battle and settles it when the player confirms. SetData reads the outcome
 * from the arena, rebuilds the objectives, fills the reward lines and works out what an ad may
 * add; RefreshAdRewards then shows those extras and has FitPanel size the panel around the visible
 * rows. Watching the ad only sets adRewardsEarned, and the items reach the inventory in
 * ActionConfirm, which also completes the battle and may present a shop offer. Build has to run
 * before SetData, which otherwise skips the whole display.
 */
#include "game/presentation/screens/battle/SummaryWindow.h"

#include "game/battle/ArenaManager.h"
#include "game/content/tables/CurrencyType.h"
#include "game/foundation/FormatHelper.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/core/OfferPopupData.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/EndWindowParts.h"
#include "game/presentation/screens/battle/ObjectiveEntry.h"
#include "game/presentation/screens/battle/RewardedAds.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/monetization/ShopManager.h"
#include "game/state/stages/Stage.h"
#include "game/state/stages/StageManager.h"
#include "game/state/tutorial/TutorialManager.h"

#include <algorithm>

namespace Presentation::Battle
{

namespace
{

std::string Text(const std::string& id)
{
    return QOV::Localization::LocalizationManager::GetText(id);
}

std::string Reward(const std::vector<Content::Common::ItemStack>& stacks)
{
    // Stacks are joined with three spaces and none at the ends; an empty list gives an empty text.
    std::string text;
    for (const auto& stack : stacks)
    {
        if (!text.empty())
        {
            text += "   ";
        }
        text += Generic::InlineSpriteTag::GetItem(stack.id) + " " + std::to_string(stack.amount);
    }
    return text;
}

} // namespace

WindowSettings SummaryWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::Summary;
    settings.windowLayer = WindowLayer::Top;
    settings.backBehaviour = WindowBackBehaviour::Custom;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Custom;
    return settings;
}

SummaryWindow::SummaryWindow(WindowSettings settings) : Window(std::move(settings))
{
}

State::ArenaManager* SummaryWindow::ArenaOf() const
{
    return arenaOverride != nullptr ? arenaOverride : State::ArenaManager::Instance();
}

void SummaryWindow::Build()
{
    Engine::UI::Widget* root = Rect();
    if (root == nullptr)
    {
        return;
    }
    auto& panel = EndWindowParts::Panel(*root, 940, 1310);
    // Below the middle, so that the victory's burst above the panel stays inside the screen.
    panel.anchoredPosition.y = -90;
    panelImage = &panel;
    // The victory moment: a burst of light behind the hero, three stars and a ribbon under the title.
    auto& moment = panel.Add<Engine::UI::Widget>("Victory");
    moment.SetAnchors({0.5f, 1}, {0.5f, 1});
    // With no size, this widget is a single point at the middle of the panel's top edge. The art
    // is placed relative to it, so a positive y lies above that edge and a negative one inside the
    // panel.
    moment.sizeDelta = {0, 0};
    const auto addArt = [&moment](const std::string& name, const std::string& sprite, Engine::Render::Vec2 at,
                                  Engine::Render::Vec2 size) -> Engine::UI::Image&
    {
        auto& image = moment.Add<Engine::UI::Image>(name);
        image.SetSprite(sprite);
        image.sizeDelta = size;
        image.anchoredPosition = at;
        // The art is decoration and must not catch presses meant for what lies under it.
        image.raycastTarget = false;
        return image;
    };
    victoryBurst = &addArt("Burst", "fx_burst", {0, 90}, {440, 440});
    auto& ribbon = addArt("Ribbon", "ui_banner", {0, -110}, {820, 190});
    ribbon.type = Engine::UI::Image::Type::Sliced;
    victoryHero = &addArt("Hero", "", {0, 70}, {170, 170});
    addArt("Star-0", "ui_star", {-170, 20}, {96, 96}).rotation = 14;
    addArt("Star-1", "ui_star", {170, 20}, {96, 96}).rotation = -14;
    victoryMoment = &moment;
    title = &EndWindowParts::Title(panel, "summary_victory", 80, -50);
    stageNumber = &EndWindowParts::Line(panel, "Stage", 40, -170);
    // Several titles share this panel, so this one gets its own name, by which SetData finds it
    // again when it renews the texts.
    EndWindowParts::Title(panel, "summary_objectives", 40, -250).SetName("ObjectivesTitle");
    objectiveRow = &panel.Add<Engine::UI::Widget>("Objectives");
    objectiveRow->SetAnchors({0.5f, 1}, {0.5f, 1});
    objectiveRow->pivot = {0.5f, 1};
    objectiveRow->sizeDelta = {800, 130};
    objectiveRow->anchoredPosition = {0, -330};
    mainTitle = &EndWindowParts::Title(panel, "summary_reward_main", 40, -490);
    mainTitle->SetName("MainTitle");
    mainReward = &EndWindowParts::Line(panel, "MainReward", 48, -560);
    sideReward = &EndWindowParts::Line(panel, "SideReward", 40, -660);
    // The ad row: the soft and hard currency an ad adds again, with its button or, once watched, a note.
    adRewardsRow = &panel.Add<Engine::UI::Widget>("AdRewards");
    adRewardsRow->SetAnchors({0.5f, 1}, {0.5f, 1});
    adRewardsRow->pivot = {0.5f, 1};
    adRewardsRow->sizeDelta = {860, 230};
    adRewardsRow->anchoredPosition = {0, -730};
    for (int slot = 0; slot < adRewardSlots; ++slot)
    {
        // The labels are made once, all at the same place; RefreshAdRewards later spreads out
        // those it needs and hides the rest.
        adRewards.push_back(&EndWindowParts::Line(*adRewardsRow, "AdReward-" + std::to_string(slot), 44, 0));
    }
    adRewardsAvailableGroup =
        &EndWindowParts::ButtonAt(*adRewardsRow, "WatchAd", "ui_button_green",
                                  "<sprite name=ad> " + Text("summary_watch_ad"), {0, -90}, {600, 130});
    adRewardsAvailableGroup->onClick.Add([this] { ActionWatchAd(); });
    adRewardsEarnedGroup = &EndWindowParts::Line(*adRewardsRow, "Earned", 44, -120);
    adRewardsEarnedGroup->SetText(Text("summary_ad_earned"));
    auto& confirm = EndWindowParts::ButtonAt(panel, "Confirm", "ui_button_green", Text("button_confirm"),
                                             {0, -990}, {600, 130});
    confirm.onClick.Add([this] { ActionConfirm(); });
    confirmButton = &confirm;
    auto& again = EndWindowParts::ButtonAt(panel, "Retry", "ui_button_blue", Text("summary_retry"),
                                           {0, -1150}, {600, 130});
    again.onClick.Add([this] { ActionAgain(); });
    retryButton = &again;
}

void SummaryWindow::FitPanel()
{
    // Build sets retryButton last, so once it exists adRewardsRow and sideReward exist too and
    // need no test of their own below.
    if (panelImage == nullptr || confirmButton == nullptr || retryButton == nullptr)
    {
        return;
    }
    // The buttons follow the last row shown, and the panel ends below them: no empty lower half.
    const float contentEnd = adRewardsRow->ActiveSelf() ? -960 : sideReward->ActiveSelf() ? -724 : -640;
    // The ad row starts at -730 and is 230 high, so it ends at -960 and the buttons sit at -990
    // and -1150, as Build placed them. With only the side reward they move to -754 and -914, with
    // neither to -670 and -830.
    confirmButton->anchoredPosition.y = contentEnd - 30;
    retryButton->anchoredPosition.y = contentEnd - 190;
    // Retry starts 190 below the content and is 130 high, and 50 more is left under it. The height
    // is thus 1330 with the ad row, 1094 with only the side reward and 1010 with neither.
    panelImage->sizeDelta.y = -(contentEnd - 190 - 130) + 50;
}

void SummaryWindow::SetData(std::shared_ptr<IData> data)
{
    adRewardsClaimed = false;
    adRewardsEarned = false;
    confirmed = false;
    State::ArenaManager* arena = ArenaOf();
    // A set title means Build has run to its end, so the other parts are used below without tests.
    // On this early exit the base class still receives the data.
    if (arena == nullptr || arena->stage == nullptr || title == nullptr)
    {
        Window::SetData(std::move(data));
        return;
    }
    const State::Stage& stage = *arena->stage;
    // Kept in a member because InitAdRewards reads it later; the side result is passed to it as an
    // argument.
    victory = arena->VictoryMain();
    const bool sideVictory = arena->VictorySide();
    for (auto* entry : objectives)
    {
        // The list does not own its entries, so the widgets of an earlier showing are destroyed
        // before it is cleared. Otherwise they would stay in the row beside new ones of the same
        // names.
        entry->Destroy();
    }
    objectives.clear();
    const auto& rows = stage.Objectives();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto& entry = objectiveRow->Add<Arena::ObjectiveEntry>("Objective-" + std::to_string(i));
        entry.Build(120);
        // Centres the row with 135 between neighbours: three objectives lie at -135, 0 and 135,
        // two at -67.5 and 67.5.
        entry.anchoredPosition = {(static_cast<float>(i) - (rows.size() - 1) / 2.0f) * 135, 0};
        entry.Init(rows[i]);
        objectives.push_back(&entry);
    }
    // Every text in the language of the moment (the language may have changed since the build).
    if (auto* label = dynamic_cast<Engine::UI::Label*>(panelImage->Find("ObjectivesTitle")))
    {
        label->SetText(Text("summary_objectives"));
    }
    if (auto* label = dynamic_cast<Engine::UI::Label*>(panelImage->Find("AdRewards/WatchAd/Label")))
    {
        label->SetText("<sprite name=ad> " + Text("summary_watch_ad"));
    }
    if (auto* label = dynamic_cast<Engine::UI::Label*>(panelImage->Find("AdRewards/Earned")))
    {
        label->SetText(Text("summary_ad_earned"));
    }
    if (auto* label = dynamic_cast<Engine::UI::Label*>(panelImage->Find("Confirm/Label")))
    {
        label->SetText(Text("button_confirm"));
    }
    if (auto* label = dynamic_cast<Engine::UI::Label*>(panelImage->Find("Retry/Label")))
    {
        label->SetText(Text("summary_retry"));
    }
    title->SetText(Text(victory ? "summary_victory" : "summary_defeat"));
    victoryMoment->SetActive(victory);
    if (victory && arena->hero != nullptr)
    {
        // The hero is known only now, not in Build. On a defeat the picture is left alone, since
        // the whole victory group is hidden.
        victoryHero->SetSprite("icon_hero_head_" + arena->hero->Id());
    }
    stageNumber->SetText(QOV::Localization::LocalizationManager::GetText("stage_number", {stage.Id()}));
    // What a defeat did not win is shown as missed: its title says so and the rewards are struck out.
    mainTitle->SetText(Text(victory ? "summary_reward_main" : "summary_reward_missed"));
    mainReward->SetText(victory ? Reward({stage.RewardMain()})
                                : "<s>" + Reward({stage.RewardMain()}) + "</s>");
    mainReward->color = victory ? Engine::Render::Color::Rgb(0xFFE680) : Engine::Render::Color::Rgb(0xC9C4D6);
    std::optional<Content::Common::ItemStack> side;
    if (auto* stages = State::StageManager::Instance())
    {
        side = stages->GetSideReward(stage, true);
    }
    // A side reward that was missed still shows, struck out; the line disappears only when there
    // is no reward or its amount is not positive.
    const bool showSide = side && side->amount > 0;
    sideReward->SetActive(showSide);
    if (showSide)
    {
        const std::string sideItems = Reward(std::vector<Content::Common::ItemStack>{*side});
        sideReward->SetText(QOV::Localization::LocalizationManager::GetText(
                                "summary_side_turns", {std::to_string(stage.TimerSide())}) +
                            "  " + (sideVictory ? sideItems : "<s>" + sideItems + "</s>"));
        sideReward->color =
            sideVictory ? Engine::Render::Color::Rgb(0xFFE680) : Engine::Render::Color::Rgb(0xC9C4D6);
    }
    // The order matters: the side line's visibility and the ad items must both be settled before
    // RefreshAdRewards, which ends by fitting the panel to them.
    InitAdRewards(stage, side, sideVictory);
    RefreshAdRewards();
    if (!victory)
    {
        if (auto* sound = SoundManager::Instance())
        {
            sound->PlayOneShot("menu_defeat");
        }
    }
    Window::SetData(std::move(data));
}

void SummaryWindow::OnOpen()
{
    confirmed = false;
    if (auto* shop = State::ShopManager::Instance())
    {
        const State::ArenaManager* arena = ArenaOf();
        // With no arena the battle is reported as not won.
        shop->MarkReturnedFromBattle(arena != nullptr && arena->VictoryMain());
    }
    if (auto* windows = WindowManager::Existing())
    {
        // The stage list opens together with the summary, so ActionConfirm has no need to open it.
        windows->Open(WindowType::StageList, nullptr, 0);
    }
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot("menu_popup", animDuration / 3);
    }
}

void SummaryWindow::ActionConfirm()
{
    if (confirmed)
    {
        return;
    }
    // Set before closing, so a repeated press cannot pay out the ad items or complete the battle a
    // second time.
    confirmed = true;
    ActionClose();
    // An ad that was watched has only been noted so far; this is where its items are added.
    if (adRewardsEarned && !adRewardsClaimed)
    {
        if (auto* inventory = State::InventoryManager::Instance())
        {
            inventory->AddAmount(adRewardItems);
        }
        adRewardsClaimed = true;
    }
    if (State::ArenaManager* arena = ArenaOf())
    {
        arena->CompleteBattle();
    }
    // Comes last, so the offers are looked up in the state that the payout and CompleteBattle
    // leave behind.
    PresentWaitingOffer();
}

void SummaryWindow::PresentWaitingOffer()
{
    auto* tutorial = State::TutorialManager::Instance();
    auto* shop = State::ShopManager::Instance();
    auto* windows = WindowManager::Existing();
    // A missing tutorial manager counts as unfinished here, unlike in
    // PresentationBattleHooks::TutorialFinished, so no offer appears without proof that the
    // tutorial has ended.
    if (tutorial == nullptr || tutorial->Phase() != State::TutorialPhase::End || shop == nullptr ||
        windows == nullptr)
    {
        return;
    }
    std::vector<State::ShopManager::SpecialOfferInfo> waiting;
    for (auto& pair : shop->GetActiveSpecialOffers())
    {
        // The first suboffer speaks for the whole group, here and in the priority below, so a
        // group must hold at least one.
        if (!pair.suboffers[0]->presentedToPlayer)
        {
            waiting.push_back(std::move(pair));
        }
    }
    if (!waiting.empty())
    {
        const auto priority = [](const State::ShopManager::SpecialOfferInfo& pair)
        { return pair.suboffers[0]->data != nullptr ? pair.suboffers[0]->data->presentPriority : 0; };
        // The lowest priority value wins and the earlier entry wins a tie: of 2, 1 and 1 the
        // second is shown. An offer without data counts as 0, ahead of any positive value.
        auto shown =
            std::min_element(waiting.begin(), waiting.end(),
                             [&](const auto& a, const auto& b) { return priority(a) < priority(b); });
        auto data = std::make_shared<SpecialOfferPopupData>();
        data->offer = *shown;
        for (const auto& pair : waiting)
        {
            for (const auto& suboffer : pair.suboffers)
            {
                // Every waiting group is marked, not just the one shown, so the others do not come
                // up one after another at later confirmations.
                shop->MarkTimedOfferPresented(suboffer->id);
            }
        }
        windows->Open(WindowType::SpecialOfferPopup, data, 0);
        return;
    }
    // Hot offers get their turn only when no special offer was waiting, and the first unpresented
    // one ends the search. One confirmation thus opens at most one popup.
    for (const auto& offer : shop->GetActiveHotOffers())
    {
        if (!offer->presentedToPlayer)
        {
            auto data = std::make_shared<HotOfferPopupData>();
            data->offer = offer;
            windows->Open(WindowType::HotOfferPopup, data, 0);
            return;
        }
    }
}

void SummaryWindow::InitAdRewards(const State::Stage& stage,
                                  const std::optional<Content::Common::ItemStack>& side, bool sideVictory)
{
    adRewardItems.clear();
    auto* tutorial = State::TutorialManager::Instance();
    const bool tutorialEnded = tutorial != nullptr && tutorial->Phase() == State::TutorialPhase::End;
    // Returning with the list already cleared is what hides the ad row, as RefreshAdRewards shows
    // it only for a list that is not empty.
    if (!tutorialEnded || !victory)
    {
        return;
    }
    // The main reward is offered again only when this battle grants it for the first time.
    const auto& main = stage.RewardMain();
    if (!stage.Done() && !main.id.empty() && main.amount > 0)
    {
        adRewardItems.push_back(main);
    }
    // The side reward has to be won in this battle and still be claimable; being shown in the
    // summary is not enough.
    if (side && side->amount > 0 && sideVictory && stage.CanClaimSide())
    {
        adRewardItems.push_back(*side);
    }
    // Soft and hard currency only, never orbs, heroes or weapons.
    const std::string soft = Content::CurrencyTypeExtensions::ToItemId(Content::CurrencyType::Soft);
    const std::string hard = Content::CurrencyTypeExtensions::ToItemId(Content::CurrencyType::Hard);
    // Filtering comes last and covers both rewards. If neither is one of these currencies, the
    // list ends up empty and no ad is offered.
    std::erase_if(adRewardItems, [&](const auto& stack) { return stack.id != soft && stack.id != hard; });
}

void SummaryWindow::RefreshAdRewards()
{
    if (adRewardsRow == nullptr)
    {
        return;
    }
    adRewardsRow->SetActive(!adRewardItems.empty());
    // Limits the items to the labels Build made, so the loop never reads past the end of either
    // list.
    const size_t shown = std::min(adRewardItems.size(), adRewards.size());
    for (size_t slot = 0; slot < adRewards.size(); ++slot)
    {
        Engine::UI::Label* display = adRewards[slot];
        display->SetActive(slot < shown);
        if (slot < shown)
        {
            display->SetText(Utility::General::FormatHelper::Prefixed("+", Reward({adRewardItems[slot]})));
            // Centres the shown labels 380 apart: a single one lies at 0, two at -190 and 190.
            display->anchoredPosition = {
                (static_cast<float>(slot) - (static_cast<float>(shown) - 1) / 2.0f) * 380, 0};
        }
    }
    adRewardsEarnedGroup->SetActive(adRewardsEarned);
    // The button and the note share the same area of the row, so exactly one of them is switched
    // on.
    adRewardsAvailableGroup->SetActive(!adRewardsEarned);
    // The row's visibility has just been set, and the fit depends on it.
    FitPanel();
}

void SummaryWindow::ActionWatchAd()
{
    if (adRewardItems.empty() || adRewardsEarned)
    {
        return;
    }
    // The ad may outlast this window, so the callback holds a reference it can test instead of a
    // bare pointer, and does nothing once the window is gone.
    Engine::Ref<SummaryWindow> self = this;
    RewardedAds::tryShow("summary_rewards",
                         [self]
                         {
                             if (SummaryWindow* window = self.Get())
                             {
                                 // Only the reward callback sets this, so an ad that is refused or
                                 // closed early leaves the button in place for another try.
                                 window->adRewardsEarned = true;
                                 window->RefreshAdRewards();
                             }
                         });
}

void SummaryWindow::ActionAgain()
{
    State::ArenaManager* arena = ArenaOf();
    // Without a stage there is nothing to repeat, and the press leaves the window as it was.
    if (arena == nullptr || arena->stage == nullptr)
    {
        return;
    }
    confirmed = true;
    // Through the stage manager, as the Fight button: a battle that cannot start is refused with a
    // popup and a log line instead of throwing out of the button.
    if (auto* stages = State::StageManager::Instance())
    {
        stages->AttemptStage(*arena->stage);
    }
}

} // namespace Presentation::Battle
