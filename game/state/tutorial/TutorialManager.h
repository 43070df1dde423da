#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/content/tables/GameConstants.h"
#include "game/foundation/MonoSingleton.h"
#include "game/presentation/core/WindowType.h"
#include "game/state/tutorial/TutorialPhase.h"
#include "game/state/tutorial/TutorialState.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace State
{

struct SaveState;

// The scripted tutorial's driver. It keeps the saved phase and an unsaved step within it, puts the
// tutorial variants of screens in place of the ordinary ones while a phase needs them and takes them
// out when it is over, moves on when a variant, a battle or a chest popup reports a step as done,
// and announces every new step. While the phase is before End the game saves only when a phase is
// completed.
class TutorialManager : public Utility::MonoSingleton<TutorialManager>
{
public:
    using WindowType = Presentation::WindowType;

    // The number of steps of each phase, by the phase's value.
    static constexpr std::array<int, 9> stepCounts{1, 9, 4, 8, 4, 13, 8, 3, 1};
    // The hero the tutorial puts into the loadout.
    static constexpr std::string_view heroId = Constants::GameConstants::Hero::Gawl;
    // The tutorial chests' ids: the prefix followed by the chest's index (1 to 3).
    static constexpr std::string_view chestIdPrefix = "tutorial_0";

    // The variants' template ids.
    static constexpr std::string_view stageListTemplate = "tutorial_window_stage_list";
    static constexpr std::string_view stageDetailsTemplate = "tutorial_window_stage_details";
    static constexpr std::string_view loadoutTemplate = "tutorial_window_loadout";
    static constexpr std::string_view heroListTemplate = "tutorial_window_hero_list";
    static constexpr std::string_view heroDetailsTemplate = "tutorial_window_hero_details";
    static constexpr std::string_view weaponListTemplate = "tutorial_window_weapon_list";
    static constexpr std::string_view weaponDetailsTemplate = "tutorial_window_weapon_details";
    static constexpr std::string_view shopTemplate = "tutorial_window_shop";
    static constexpr std::string_view battleTemplate = "tutorial_window_battle";

    // Raised after every step has been prepared.
    static Engine::Event<> EventTutorialChanged;

    // Joins start-up: loads the state at ManagerInit and puts the phase's variants in place at
    // TutorialInject, and opens the stage list at Cleanup while the tutorial is unfinished.
    void Init();

    // The saved phase.
    TutorialPhase Phase() const { return state != nullptr ? state->phase : TutorialPhase::Start; }
    // The step within the phase.
    int Step() const { return step; }
    // Sets the step within the phase (no step is prepared).
    void SetStep(int value) { step = value; }
    // Whether the tutorial is finished.
    bool Finished() const { return Phase() == TutorialPhase::End; }

    // Completes the current step: the next step, or at the phase's last step the next phase (saved
    // at once), is prepared and announced. Does nothing at End.
    void CompleteStep();
    // Grants tutorial chest "tutorial_0" + index and shows it; closing its popup completes the step.
    void AwardTutorialChest(int index);
    // Ends the tutorial at once: saved as End, every ordinary screen back, the stage list open.
    void DebugForceFinish();

    // Takes the tutorial part of a save record, creating it when absent (at ManagerInit; tests).
    void Load(SaveState& save);
    // Puts the phase's variants in place and prepares the step (at TutorialInject; tests).
    void Start();
    // Opens the first screen of an unfinished tutorial (at Cleanup; tests).
    void OpenFirstScreen();

    // The tutorial part of the save record (null before Load).
    TutorialState* state = nullptr;

private:
    Engine::Task<> InitAsync();
    Engine::Task<> InitCleanupAsync();
    void InjectWindow(std::string_view templateId);
    void WithdrawWindow(WindowType windowType);
    void CompleteTutorialStep();
    void CompleteTutorialPhase();
    void InitializeTutorialPhase();
    void PrepareTutorialStep();
    void SetStartingLoadout();

    int step = 0;
};

} // namespace State
