#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace State
{

// The phases of start-up, run in the order of their values. A part with start-up work joins the
// phase at which the sequence must wait for it (InitManager::WaitForAt).
enum class InitPhase : int32_t
{
    Start = 0,          // nothing can join
    InitialAssets = 1,  // the asset registry's built-in lists
    PrivacyPolicy = 2,  // the privacy and age gate
    Content = 3,        // content tables told to load through the sequencer
    Remote = 4,         // the analytics facade's start
    Save = 5,           // reading the save record
    ManagerInit = 6,    // every manager's Init, in the order of preparation
    ManagerLink = 7,    // every manager's Link, in the order of preparation
    Assets = 8,         // the labelled asset lists and the start-up scene loading
    TutorialInject = 9, // the tutorial's screen variants
    Cleanup = 10,       // the tutorial's opening screen and each scene anchor's initial window
    Completed = 11,     // nothing joins
};

// The first and the last phase.
inline constexpr InitPhase firstInitPhase = InitPhase::Start;
inline constexpr InitPhase lastInitPhase = InitPhase::Completed;

// The name of a phase as written in code ("ManagerInit"); "" for a value out of range.
std::string_view InitPhaseName(InitPhase phase);
// The phase of a name; nothing when no phase has that name.
std::optional<InitPhase> InitPhaseFromName(std::string_view name);

} // namespace State
