#pragma once

// The interactive mode of the mediation stand-in: a full-screen "ad" on the current UI.
//
// Implemented features:
// - a show opens an overlay above every canvas ("MediationAd") naming the placement, with the
//   buttons "Reward" (rewarded videos only), "Close" and "Fail"; the pressed button is the show's
//   outcome, handed back to the stand-in's thread;
// - the overlay is built on the main thread; without a UI the show fails.
// Missing features:
// - video playback, countdowns and skip timers.

#include "engine/sdk/ads/MediationStandIn.h"

namespace Engine::Sdk
{

class MediationOverlay
{
public:
    // The chooser that asks the developer through the overlay.
    static MediationStandIn::Chooser Chooser();
    // Puts the stand-in of the process into interactive mode (nothing when another service runs).
    static void Install();
};

} // namespace Engine::Sdk
