/*
 * Drives the tutorial as a saved phase plus an unsaved step counter. Start-up runs Load, then
 * Start, then OpenFirstScreen. After that CompleteStep does the moving: it cleans up the finished
 * step, advances the step or the phase, swaps screen variants through the hooks, prepares the new
 * step and raises the change event. Because only the phase is saved, an interrupted phase starts
 * again from its first step, so setting up a phase must not rely on what earlier phases left in
 * place.
 */
#include "game/state/tutorial/TutorialManager.h"

#include "game/content/tables/ContentChests.h"
#include "game/foundation/PlatformLog.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/SaveState.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/tutorial/TutorialHooks.h"
#include "game/state/weapons/WeaponManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace State
{

Engine::Event<> TutorialManager::EventTutorialChanged;

namespace
{

int PhaseValue(TutorialPhase phase)
{
    return static_cast<int>(phase);
}

// The phase comes from a save record and may hold a number that no enumerator has, so the plain
// values are compared.
bool InRange(TutorialPhase phase)
{
    return PhaseValue(phase) >= PhaseValue(TutorialPhase::Start) &&
           PhaseValue(phase) <= PhaseValue(TutorialPhase::End);
}

// Without a save manager the phase changes in memory only.
void WriteSave()
{
    if (auto* saves = SaveManager::Instance())
    {
        saves->ForceSave();
    }
}

} // namespace

void TutorialManager::Init()
{
    // Two tasks are registered because the work falls into separate start-up phases: the variants
    // have to be in place before Cleanup opens the first screen.
    InitManager::WaitForAt(InitPhase::TutorialInject, Engine::SharedTask<>(InitAsync()));
    InitManager::WaitForAt(InitPhase::Cleanup, Engine::SharedTask<>(InitCleanupAsync()));
}

Engine::Task<> TutorialManager::InitAsync()
{
    co_await InitManager::WaitForStart(InitPhase::ManagerInit);
    // Waiting for ManagerInit comes first, as the save record is read here.
    Load(SaveManager::Instance()->state());
    co_await InitManager::WaitForStart(InitPhase::TutorialInject);
    Start();
}

Engine::Task<> TutorialManager::InitCleanupAsync()
{
    co_await InitManager::WaitForStart(InitPhase::Cleanup);
    OpenFirstScreen();
}

void TutorialManager::Load(SaveState& save)
{
    if (!save.tutorialState)
    {
        save.tutorialState = std::make_shared<TutorialState>();
    }
    state = save.tutorialState.get();
    // The step is not part of the record, so loading returns to the start of the saved phase.
    step = 0;
    if (!InRange(state->phase))
    {
        // Progress stays playable: a phase this game does not know counts as a finished tutorial.
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Error,
                                          "[TutorialManager] The saved tutorial phase " +
                                              std::to_string(PhaseValue(state->phase)) +
                                              " is unknown; the tutorial counts as finished");
        state->phase = TutorialPhase::End;
        return;
    }
    // A save from before the tutorial existed holds an empty tutorial record, which reads as Start.
    // No stage can be done in the Start phase (the first battle is fought in Battle1), so a done
    // stage tells such a save apart: its player is never sent back into the tutorial.
    if (state->phase == TutorialPhase::Start && save.stageState != nullptr &&
        std::any_of(save.stageState->stages.begin(), save.stageState->stages.end(),
                    [](const StageState::Stage& stage) { return stage.done; }))
    {
        state->phase = TutorialPhase::End;
    }
}

void TutorialManager::Start()
{
    InitializeTutorialPhase();
    PrepareTutorialStep();
}

void TutorialManager::OpenFirstScreen()
{
    const TutorialPhase phase = Phase();
    if (phase == TutorialPhase::End)
    {
        return;
    }
    // Load already turns unknown phases into End; this catches a value written to the public state
    // afterwards.
    if (!InRange(phase))
    {
        throw std::out_of_range("tutorial phase " + std::to_string(PhaseValue(phase)));
    }
    TutorialHooks::Current().OpenWindow(WindowType::StageList);
}

void TutorialManager::CompleteStep()
{
    if (state == nullptr || Phase() == TutorialPhase::End)
    {
        return;
    }
    // Cleanup looks at the step just finished, so it has to run before the step or phase changes.
    CompleteTutorialStep();
    const int phase = PhaseValue(state->phase);
    if (phase < 0 || phase >= static_cast<int>(stepCounts.size()))
    {
        throw std::out_of_range("tutorial phase " + std::to_string(phase));
    }
    // Steps count from 0. The phase with value 1 has 9 steps: completing step 7 gives 7 + 1 < 9
    // and moves to step 8, while completing step 8 gives 9 < 9, which fails, and phase 2 begins at
    // step 0.
    if (step + 1 < stepCounts[static_cast<size_t>(phase)])
    {
        ++step;
    }
    else
    {
        // The withdrawals are chosen by the current phase, so they must happen before it is
        // advanced. The new phase is saved before its variants are put in place.
        CompleteTutorialPhase();
        state->phase = static_cast<TutorialPhase>(phase + 1);
        step = 0;
        WriteSave();
        InitializeTutorialPhase();
    }
    // Also runs on reaching End, so listeners hear that the tutorial has finished.
    PrepareTutorialStep();
}

void TutorialManager::AwardTutorialChest(int index)
{
    // Index 1 gives "tutorial_01".
    const std::string id = std::string(chestIdPrefix) + std::to_string(index);
    const auto* chests = Content::ContentChests::Instance();
    const Content::ContentChests::ChestData* chest = nullptr;
    if (chests != nullptr)
    {
        auto found = std::find_if(chests->data.begin(), chests->data.end(),
                                  [&](const auto& entry) { return entry.id == id; });
        chest = found != chests->data.end() ? &*found : nullptr;
    }
    if (chest == nullptr)
    {
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Error,
                                          "[TutorialManager] No tutorial chest " + id);
        // No popup will open to complete the step, so it is completed here; otherwise the tutorial
        // would stall.
        CompleteStep();
        return;
    }
    if (auto* inventory = InventoryManager::Instance())
    {
        // Granted before the popup opens, which only displays the rewards; its closing grants
        // nothing more.
        inventory->AddAmount(chest->staticRewards);
    }
    // The callback looks the manager up when the popup closes instead of capturing it, so a
    // manager that is gone by then is simply skipped.
    TutorialHooks::Current().ShowChest(id, chest->staticRewards,
                                       []
                                       {
                                           if (auto* tutorial = TutorialManager::Instance())
                                           {
                                               tutorial->CompleteStep();
                                           }
                                       });
}

void TutorialManager::DebugForceFinish()
{
    if (state == nullptr)
    {
        return;
    }
    // End is set and saved before the screens change, so a CompleteStep call arriving from here on
    // does nothing.
    state->phase = TutorialPhase::End;
    WriteSave();
    auto& hooks = TutorialHooks::Current();
    // The hooks return the list by value, so withdrawing variants does not disturb the loop.
    for (WindowType type : hooks.ReplacedWindows())
    {
        WithdrawWindow(type);
    }
    if (!hooks.IsWindowOpen(WindowType::StageList))
    {
        hooks.OpenWindow(WindowType::StageList);
    }
    hooks.CloseAllWindows(WindowType::Tutorial);
}

void TutorialManager::InjectWindow(std::string_view templateId)
{
    TutorialHooks::Current().InjectWindow(templateId);
}

void TutorialManager::WithdrawWindow(WindowType windowType)
{
    TutorialHooks::Current().WithdrawWindow(windowType);
}

void TutorialManager::CompleteTutorialStep()
{
    TutorialHooks::Current().CloseAllWindows(WindowType::Tutorial);
    // The stage list variant is given up after the first shop step, not with the others at the end
    // of the phase.
    if (state->phase == TutorialPhase::Shop && step == 0)
    {
        WithdrawWindow(WindowType::StageList);
    }
}

void TutorialManager::CompleteTutorialPhase()
{
    switch (state->phase)
    {
    case TutorialPhase::UpgradeHero:
        WithdrawWindow(WindowType::HeroList);
        WithdrawWindow(WindowType::HeroDetails);
        break;
    case TutorialPhase::UpgradeWeapon:
        WithdrawWindow(WindowType::WeaponList);
        WithdrawWindow(WindowType::WeaponDetails);
        break;
    // The stage details variant stays in place here because Battle4 needs it too; it is withdrawn
    // when that phase completes.
    case TutorialPhase::Battle3:
        WithdrawWindow(WindowType::Loadout);
        break;
    case TutorialPhase::Battle4:
        WithdrawWindow(WindowType::StageDetails);
        break;
    case TutorialPhase::Shop:
        WithdrawWindow(WindowType::Battle);
        WithdrawWindow(WindowType::Shop);
        break;
    default:
        break;
    }
}

void TutorialManager::InitializeTutorialPhase()
{
    const TutorialPhase phase = Phase();
    if (phase == TutorialPhase::End)
    {
        return;
    }
    // Requested in every phase before End: a type that is already replaced is left alone, while a
    // game resumed in a later phase gets its variants here.
    InjectWindow(stageListTemplate);
    InjectWindow(battleTemplate);
    switch (phase)
    {
    case TutorialPhase::Start:
        SetStartingLoadout();
        break;
    case TutorialPhase::UpgradeHero:
        InjectWindow(heroListTemplate);
        InjectWindow(heroDetailsTemplate);
        break;
    case TutorialPhase::UpgradeWeapon:
        InjectWindow(weaponListTemplate);
        InjectWindow(weaponDetailsTemplate);
        break;
    case TutorialPhase::Battle3:
        InjectWindow(stageDetailsTemplate);
        InjectWindow(loadoutTemplate);
        break;
    case TutorialPhase::Battle4:
        // Still in place when coming straight from Battle3, but needed when the game is loaded in
        // this phase.
        InjectWindow(stageDetailsTemplate);
        break;
    case TutorialPhase::Shop:
        InjectWindow(shopTemplate);
        break;
    default:
        break;
    }
}

void TutorialManager::PrepareTutorialStep()
{
    auto& hooks = TutorialHooks::Current();
    // On the sixth step of Battle4 the first yellow weapon in slot order gets its mana filled, and
    // only that one. This precedes the event, so listeners see the filled weapon.
    if (Phase() == TutorialPhase::Battle4 && step == 5)
    {
        for (Weapon* weapon : hooks.LoadoutWeapons())
        {
            if (weapon != nullptr && weapon->Color() == Content::BlockColor::Yellow)
            {
                hooks.FillMana(*weapon);
                break;
            }
        }
    }
    EventTutorialChanged.Raise();
}

void TutorialManager::SetStartingLoadout()
{
    auto& hooks = TutorialHooks::Current();
    auto* heroes = HeroManager::Instance();
    // Without a hero manager, null is passed on as the hero.
    hooks.SetLoadoutHero(heroes != nullptr ? heroes->Find(std::string(heroId)) : nullptr);
    auto* weapons = WeaponManager::Instance();
    if (weapons == nullptr)
    {
        return;
    }
    // Each slot takes the first weapon, in the manager's order, that has a level above 0 and a
    // colour not yet held. Starting from an empty loadout with two red weapons and one blue, all
    // of level 1, slot 0 gets the first red, slot 1 the blue, and slots 2 and 3 stay empty.
    for (int slot = 0; slot < 4; ++slot)
    {
        // Asked again for every slot: the colours are those of the loadout as it is now.
        const auto loadout = hooks.LoadoutWeapons();
        Weapon* chosen = nullptr;
        for (Weapon& weapon : weapons->weapons)
        {
            const bool colourTaken = std::any_of(
                loadout.begin(), loadout.end(),
                [&](const Weapon* held) { return held != nullptr && held->Color() == weapon.Color(); });
            if (weapon.Level() > 0 && !colourTaken)
            {
                chosen = &weapon;
                break;
            }
        }
        // Null is passed when no weapon qualifies, which leaves the slot with nothing in it.
        hooks.SetLoadoutWeapon(chosen, slot);
    }
}

} // namespace State
