/*
 * Shows a selected weapon's name and ability text over the battle and tells its opener when the
 * selection should end. SetData copies the open record and restarts the countdown, Refresh fills
 * the labels, and Update feeds frame time to Tick. A press seen by the detector and a run-out
 * countdown both lead to Deselect, which just runs the opener's action. Closing is left to that
 * action: the battle screen's one queues a CloseTop.
 */
#include "game/presentation/screens/battle/BattleAbilityWindow.h"

#include "engine/scene/Runtime.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/PressDetector.h"
#include "game/presentation/screens/battle/EndWindowParts.h"
#include "game/state/weapons/Weapon.h"

namespace Presentation::Battle
{

WindowSettings BattleAbilityWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::BattleAbilityDetails;
    settings.windowLayer = WindowLayer::Middle;
    settings.animDuration = 0.15f;
    settings.useBackgroundBlend = false;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Ignore;
    return settings;
}

BattleAbilityWindow::BattleAbilityWindow(WindowSettings settings) : Window(std::move(settings))
{
}

void BattleAbilityWindow::Build()
{
    Engine::UI::Widget* root = Rect();
    if (root == nullptr)
    {
        return;
    }
    // Over the arena, just above the hero's health and stamina bars: the bars and the weapon row
    // stay in sight, and the row free to press.
    auto& panel = EndWindowParts::Panel(*root, 980, 300);
    // The panel's lower edge sits 735 units below the top. The battle's bars begin at 740 (900 of
    // arena less 10 offset and 150 height), which leaves 5 units between them.
    panel.SetAnchors({0.5f, 1}, {0.5f, 1});
    panel.pivot = {0.5f, 0};
    panel.anchoredPosition = {0, -735};
    panel.raycastTarget = false;
    title = &EndWindowParts::Line(panel, "Name", 44, -24);
    title->bold = true;
    desc = &EndWindowParts::Line(panel, "Description", 36, -100);
    desc->sizeDelta = {-80, 170};
    auto& detector = root->GetNode().AddComponent<Generic::PressDetector>();
    detector.onPressed = [this] { Deselect(); };
}

void BattleAbilityWindow::SetData(std::shared_ptr<IData> data)
{
    // A null or foreign record yields null here, which clears the weapon, the action and the
    // ignored area left from an earlier opening.
    auto* record = dynamic_cast<Data*>(data.get());
    weapon = record != nullptr ? record->weapon : nullptr;
    deselectedAction = record != nullptr ? record->deselectedAction : nullptr;
    if (auto* detector = GetNode().GetComponent<Generic::PressDetector>())
    {
        detector->ignoreRect = record != nullptr ? record->pressIgnoreRect : nullptr;
    }
    timeoutNotified = false;
    timeRemaining = timeoutSeconds;
    // The record is a raw pointer into data, so data is moved on after its fields have been
    // copied.
    Window::SetData(std::move(data));
}

void BattleAbilityWindow::Refresh()
{
    // Before Build the labels are null, and without a weapon there is no text to fetch; the old
    // captions then stay.
    if (weapon == nullptr || desc == nullptr)
    {
        return;
    }
    const State::AbilityText text = weapon->GetAbilityTranslation();
    title->SetText(QOV::Localization::LocalizationManager::GetText(weapon->Id()));
    desc->SetText(QOV::Localization::LocalizationManager::GetText(text.textId, text.parameters));
}

void BattleAbilityWindow::Deselect()
{
    if (deselectedAction)
    {
        deselectedAction();
    }
}

void BattleAbilityWindow::Tick(float dt)
{
    if (timeoutNotified)
    {
        return;
    }
    if (timeRemaining > 0)
    {
        timeRemaining -= dt;
        return;
    }
    timeoutNotified = true;
    Deselect();
}

void BattleAbilityWindow::Update()
{
    Tick(static_cast<float>(GetRuntime().Clock().DeltaTime()));
}

} // namespace Presentation::Battle
