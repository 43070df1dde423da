/*
 * Serves as the tutorial's hub: on the map, each phase but End gets its first guidance, pointing
 * at a stage node or at the tab of another screen. HandleTutorial picks the guidance by phase and
 * step, and ActionStageSelected answers the node presses, starting a battle or opening the stage
 * popup before it completes the step. The steps between are played in other screens, so many of
 * them pass here without an overlay.
 */
#include "game/presentation/screens/tutorial/TutorialStageListWindow.h"

#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/heroes/HeroListWindow.h"
#include "game/presentation/screens/shop/ShopWindow.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"
#include "game/presentation/screens/stages/StageScreens.h"
#include "game/presentation/screens/weapons/WeaponListWindow.h"
#include "game/state/stages/StageManager.h"
#include "game/state/tutorial/TutorialManager.h"

namespace Presentation::Tutorial
{

namespace
{

using Phase = State::TutorialPhase;

} // namespace

TutorialStageListWindow& TutorialStageListWindow::Build(Engine::UI::Widget& parent)
{
    return static_cast<TutorialStageListWindow&>(Screens::BuildStageList(
        parent, WindowMaker<StageListWindow>::Of<TutorialStageListWindow>("TutorialStageList")));
}

void TutorialStageListWindow::OnOpen()
{
    StageListWindow::OnOpen();
    script.Follow(*this, [this] { HandleTutorial(); });
    HandleTutorial();
}

void TutorialStageListWindow::OnClose()
{
    StageListWindow::OnClose();
    script.Stop();
}

void TutorialStageListWindow::OnInject(Window& baseWindow)
{
    // A base window of another type leaves the hub tab as it was.
    if (auto* map = dynamic_cast<StageListWindow*>(&baseWindow))
    {
        hubButton = map->hubButton;
    }
}

void TutorialStageListWindow::ActionStageSelected(const State::Stage& stage)
{
    auto* windows = WindowManager::Instance();
    const Phase phase = TutorialScript::CurrentPhase();
    // Only the node the script points at answers, and only while a press is taken.
    const bool pointed =
        TutorialScript::CurrentStep() == 0 && (phase == Phase::Battle1 || phase == Phase::Battle2 ||
                                               phase == Phase::Battle3 || phase == Phase::Battle4);
    if (windows == nullptr || windows->IsBusy() || !pointed)
    {
        return;
    }
    // The first two battles start straight from the map; the third and fourth go through the stage
    // popup, where the script continues at step 1.
    if (phase == Phase::Battle1 || phase == Phase::Battle2)
    {
        auto* stages = State::StageManager::Instance();
        // A refused attempt returns before the step is completed, so the node can be pressed
        // again.
        if (stages == nullptr || !stages->AttemptStage(stage))
        {
            return;
        }
    }
    else
    {
        auto data = std::make_shared<Screens::StageDetailsWindow::Data>();
        // Only the address is passed on, so the stage must outlive the popup's use of the data.
        data->stage = &stage;
        data->chapter = PageOf(stage);
        windows->Open(WindowType::StageDetails, data, 0);
    }
    // Reached only once the battle was accepted or the popup was asked for, which moves the phase
    // from step 0 to step 1.
    TutorialScript::CompleteStep();
}

// Counts nodes from zero on the first world's page only. On a page of three nodes, k = 2 is the
// last and k = 3 gives null, as does a map without pages.
Engine::UI::Widget* TutorialStageListWindow::NodeWidget(size_t k) const
{
    const auto* page = worlds.empty() ? nullptr : worlds.front().Get();
    if (page == nullptr || k >= page->stages.size())
    {
        return nullptr;
    }
    return TutorialScript::WidgetOf(page->stages[k].Get());
}

void TutorialStageListWindow::HandleTutorial()
{
    if (!script.Enter())
    {
        return;
    }
    auto* tutorial = State::TutorialManager::Instance();
    const Phase phase = TutorialScript::CurrentPhase();
    const int step = TutorialScript::CurrentStep();
    using S = TutorialScript;
    // Steps without a branch are marked as handled and change nothing on the overlay, because
    // another screen or the battle plays them.
    switch (phase)
    {
    case Phase::Start:
        if (step == 0)
        {
            S::Dark(S::Say("tutorial_menu_1", 1, 0, true));
        }
        break;
    case Phase::Battle1:
        if (step == 0)
        {
            // The node index is one less than the battle's number: Battle1 points at node 0,
            // Battle4 at node 3.
            S::Point(S::Say("tutorial_menu_2", 1, 1), NodeWidget(0));
        }
        else if (step == 8 && tutorial != nullptr)
        {
            // Awards the chest and opens no guidance itself. Enter above keeps a repeated
            // announcement of this step from awarding it twice during one opening.
            tutorial->AwardTutorialChest(1);
        }
        break;
    case Phase::UpgradeHero:
        if (step == 0)
        {
            // The tab is taken from whichever window is registered for the type, provided it is a
            // HeroListWindow or derived from it; otherwise the target is null.
            S::Point(S::Say("tutorial_menu_3", 1, 1),
                     S::HubTabOf<Screens::HeroListWindow>(WindowType::HeroList));
        }
        else if (step == 3)
        {
            // Nothing is asked of the player here; the step ends by itself when the map has
            // finished opening.
            S::CompleteWhenIdle(*this);
        }
        break;
    case Phase::Battle2:
        if (step == 0)
        {
            S::Point(std::nullopt, NodeWidget(1));
        }
        else if (step == 7 && tutorial != nullptr)
        {
            tutorial->AwardTutorialChest(2);
        }
        break;
    case Phase::UpgradeWeapon:
        if (step == 0)
        {
            S::Point(S::Say("tutorial_menu_5", 1, 1),
                     S::HubTabOf<Screens::WeaponListWindow>(WindowType::WeaponList));
        }
        else if (step == 3)
        {
            S::CompleteWhenIdle(*this);
        }
        break;
    case Phase::Battle3:
        if (step == 0)
        {
            S::Point(std::nullopt, NodeWidget(2));
        }
        break;
    case Phase::Battle4:
        if (step == 0)
        {
            S::Point(S::Say("tutorial_menu_10", 1), NodeWidget(3));
        }
        break;
    case Phase::Shop:
        if (step == 0)
        {
            // No press on the map completes this step: the shop does it itself, once it is open
            // and the window manager is idle.
            S::Point(S::Say("tutorial_menu_12", 1), S::HubTabOf<Shop::ShopWindow>(WindowType::Shop));
        }
        break;
    // Also the phase read when there is no tutorial manager, so the map then shows no guidance.
    case Phase::End:
        break;
    }
}

} // namespace Presentation::Tutorial
