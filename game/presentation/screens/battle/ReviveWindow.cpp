/*
 * Runs the timed choice between reviving the hero and ending the battle. SetData has to come
 * before OnOpen, because it loads the length that OnOpen copies into the running time. From then
 * on Update passes frame time to Tick, which counts down, redraws the bar and the seconds, and
 * gives up once time has run out. A reward leads through OnAdWatched to ReviveHero and a close,
 * while ActionGiveUp closes and opens the summary. The flag isWatchingAd links the two paths:
 * while it is set, the countdown stands still.
 */
#include "game/presentation/screens/battle/ReviveWindow.h"

#include "engine/scene/Runtime.h"
#include "game/battle/ArenaManager.h"
#include "game/content/tables/ContentConstants.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/EndWindowParts.h"
#include "game/presentation/screens/battle/RewardedAds.h"
#include "game/state/stages/Stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Presentation::Battle
{

using Engine::UI::Image;

WindowSettings ReviveWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::Revive;
    settings.windowLayer = WindowLayer::Top;
    settings.backBehaviour = WindowBackBehaviour::Custom;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Custom;
    return settings;
}

ReviveWindow::ReviveWindow(WindowSettings settings) : Window(std::move(settings))
{
}

State::ArenaManager* ReviveWindow::ArenaOf() const
{
    return arenaOverride != nullptr ? arenaOverride : State::ArenaManager::Instance();
}

void ReviveWindow::Build()
{
    Engine::UI::Widget* root = Rect();
    // Without a root the part pointers stay null, which is why Tick, Refresh and ActionRevive test
    // them before use.
    if (root == nullptr)
    {
        return;
    }
    auto& panel = EndWindowParts::Panel(*root, 900, 900);
    EndWindowParts::Title(panel, "revive_title", 72, -60);
    stageNumber = &EndWindowParts::Line(panel, "Stage", 40, -170);
    auto& hint = EndWindowParts::Line(panel, "Hint", 38, -240);
    hint.sizeDelta.y = 110; // two lines
    hint.SetText(QOV::Localization::LocalizationManager::GetText("revive_hint"));
    auto& track = panel.Add<Image>("Progress");
    track.SetAnchors({0.5f, 1}, {0.5f, 1});
    track.pivot = {0.5f, 1};
    track.sizeDelta = {700, 60};
    track.anchoredPosition = {0, -380};
    track.SetSprite("ui_bar_bg");
    track.type = Image::Type::Sliced;
    auto& fill = track.Add<Image>("Fill");
    fill.Stretch(6, 6, 6, 6);
    fill.SetSprite("ui_bar_fill_red");
    // Filled lets Tick show the time left through fillAmount alone, without resizing the image.
    fill.type = Image::Type::Filled;
    progressBar = &fill;
    // The seconds left, over the bar.
    auto& seconds = track.Add<Engine::UI::Label>("Seconds");
    seconds.Stretch();
    seconds.fontSize = 40;
    seconds.bold = true;
    seconds.color = Engine::Render::Color::Rgb(0xFFF8E8);
    seconds.shadowColor = Engine::Render::Color::Rgb(0x2A1F3D).WithAlpha(0.9f);
    seconds.horizontal = Engine::UI::Label::HAlign::Center;
    secondsLabel = &seconds;
    adButton = &EndWindowParts::ButtonAt(
        panel, "Revive", "ui_button_green",
        "<sprite name=ad> " + QOV::Localization::LocalizationManager::GetText("revive_watch_ad"), {0, -520},
        {600, 130});
    adButton->onClick.Add([this] { ActionRevive(); });
    auto& giveUp = EndWindowParts::ButtonAt(panel, "GiveUp", "ui_button_grey",
                                            QOV::Localization::LocalizationManager::GetText("revive_give_up"),
                                            {0, -690}, {600, 130});
    giveUp.onClick.Add([this] { ActionGiveUp(); });
}

void ReviveWindow::SetData(std::shared_ptr<IData> data)
{
    // Every text in the language of the moment (the language may have changed since the build).
    if (Engine::UI::Widget* root = Rect(); root != nullptr)
    {
        // These labels are found by path because Build keeps no pointers to them. If a part is
        // renamed, its lookup yields null and the old text stays.
        if (auto* label = dynamic_cast<Engine::UI::Label*>(root->Find("Panel/Title")))
        {
            label->SetText(QOV::Localization::LocalizationManager::GetText("revive_title"));
        }
        if (auto* label = dynamic_cast<Engine::UI::Label*>(root->Find("Panel/Hint")))
        {
            label->SetText(QOV::Localization::LocalizationManager::GetText("revive_hint"));
        }
        if (auto* label = dynamic_cast<Engine::UI::Label*>(root->Find("Panel/Revive/Label")))
        {
            label->SetText("<sprite name=ad> " +
                           QOV::Localization::LocalizationManager::GetText("revive_watch_ad"));
        }
        if (auto* label = dynamic_cast<Engine::UI::Label*>(root->Find("Panel/GiveUp/Label")))
        {
            label->SetText(QOV::Localization::LocalizationManager::GetText("revive_give_up"));
        }
    }
    const auto* constants = Content::ContentConstants::Instance();
    // Without the constants the length is 0: the bar is empty, the ad button is disabled, and Tick
    // gives up after about half a second.
    timeMax = constants != nullptr ? static_cast<float>(constants->data.reviveTimer) : 0;
    Window::SetData(std::move(data));
}

void ReviveWindow::Refresh()
{
    State::ArenaManager* arena = ArenaOf();
    if (stageNumber != nullptr && arena != nullptr && arena->stage != nullptr)
    {
        stageNumber->SetText(
            QOV::Localization::LocalizationManager::GetText("stage_number", {arena->stage->Id()}));
    }
}

void ReviveWindow::OnOpen()
{
    isOpen = true;
    isWatchingAd = false;
    // Must be cleared on each opening: left true from an earlier one, it would make ActionGiveUp
    // return at once and the countdown could never end the window.
    gaveUp = false;
    timeRemaining = timeMax;
    // An ad that closes or fails without a reward lets the countdown run on.
    Unsubscribe();
    // Both handlers capture this window, so OnClose and OnDestroy drop them again. The ids of an
    // earlier opening are dropped first, so reopening does not leave two handlers per event.
    closedId = RewardedAds::ClosedEvent().Subscribe([this] { OnAdStopped(); });
    failedId = RewardedAds::ShowFailureEvent().Subscribe([this] { OnAdStopped(); });
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot("menu_popup", animDuration / 3);
    }
}

void ReviveWindow::OnClose()
{
    isOpen = false;
    Unsubscribe();
}

void ReviveWindow::OnDestroy()
{
    Unsubscribe();
    Window::OnDestroy();
}

void ReviveWindow::Unsubscribe()
{
    // The exchange zeroes the stored id as it is used, so a close followed by a destroy does not
    // pass the same id twice.
    RewardedAds::ClosedEvent().Unsubscribe(std::exchange(closedId, 0));
    RewardedAds::ShowFailureEvent().Unsubscribe(std::exchange(failedId, 0));
}

void ReviveWindow::OnAdStopped()
{
    isWatchingAd = false;
}

void ReviveWindow::ActionRevive()
{
    if (timeRemaining <= 0)
    {
        return;
    }
    // A refused ad answers false, which leaves the countdown running; an accepted one pauses it
    // until a reward, a close or a failure.
    isWatchingAd = RewardedAds::tryShow("revive", [this] { OnAdWatched(); });
    if (adButton != nullptr)
    {
        adButton->SetInteractable(RewardedAds::canShow() && timeRemaining > 0);
    }
}

void ReviveWindow::OnAdWatched()
{
    isWatchingAd = false;
    if (State::ArenaManager* arena = ArenaOf())
    {
        // The revival comes before the close. gaveUp stays false on this path and the summary is
        // not opened.
        arena->ReviveHero();
    }
    ActionClose();
}

void ReviveWindow::ActionGiveUp()
{
    if (gaveUp)
    {
        return;
    }
    // Set before closing, because the button, the back key, the background and the countdown all
    // lead here, and a second call must not open the summary again.
    gaveUp = true;
    ActionClose();
    if (auto* windows = WindowManager::Existing())
    {
        windows->Open(WindowType::Summary, nullptr, 0);
    }
}

void ReviveWindow::Tick(float dt)
{
    if (adButton != nullptr)
    {
        adButton->SetInteractable(RewardedAds::canShow() && timeRemaining > 0);
    }
    if (!isWatchingAd && isOpen)
    {
        timeRemaining -= dt;
        // The extra half second lets the player see the empty bar. With a length of 10, the ad
        // button goes dead at 10 seconds and the window gives up just after 10.5.
        if (timeRemaining < -0.5f)
        {
            ActionGiveUp();
        }
    }
    if (progressBar != nullptr)
    {
        // Clamping hides the negative time of that last half second, and the test of timeMax
        // avoids a division by zero. With 7.2 of 10 seconds left the bar is 0.72 full.
        progressBar->fillAmount = timeMax > 0 ? std::clamp(timeRemaining / timeMax, 0.0f, 1.0f) : 0.0f;
    }
    if (secondsLabel != nullptr)
    {
        // Rounding up keeps 0 for the moment time is really out: 7.2 seconds show as 8 and 0.3 as
        // 1.
        const int left = static_cast<int>(std::ceil(std::clamp(timeRemaining, 0.0f, timeMax)));
        secondsLabel->SetText("<sprite name=time> " + std::to_string(left));
    }
}

void ReviveWindow::Update()
{
    Tick(static_cast<float>(GetRuntime().Clock().DeltaTime()));
}

} // namespace Presentation::Battle
