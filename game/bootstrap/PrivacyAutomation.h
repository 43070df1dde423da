#pragma once

namespace Bootstrap
{

// The age gate's part of the automation driver: the snapshot member "privacy" (the stored privacy
// record as saved, and the popup's state while it is shown) and a busy test that holds `idle` until
// the popup has been shown, so that a script taps it once it is there.
class PrivacyAutomation
{
public:
    // Registers the snapshot member and the busy test.
    static void Register();
};

} // namespace Bootstrap
