/*
 * Gives the automation driver its view of the age gate, as a snapshot member and a busy test
 * registered under the same name, "privacy". Both callbacks capture nothing and look up
 * InitManager and PrivacyManager on every call, so Register can run before either is ready. The
 * start-up phase is asked first in both, and the popup only from the PrivacyPolicy phase on.
 */
#include "game/bootstrap/PrivacyAutomation.h"

#include "game/bootstrap/AutomationCommands.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/foundation/PrefsManager.h"
#include "game/services/privacy/PrivacyManager.h"
#include "game/services/privacy/UserPrivacyData.h"
#include "game/state/core/InitManager.h"

#include <nlohmann/json.hpp>

namespace Bootstrap
{

namespace
{
using State::InitManager;
using State::InitPhase;

// The popup while the gate shows it (the gate's manager exists from the project set-up on).
External::Privacy::PrivacyPopup* ShownPopup()
{
    // Started() is tested before Current() is read. There is no upper bound: after the gate's
    // phase the answer rests on Popup() alone.
    if (!InitManager::Started() || InitManager::Current() < InitPhase::PrivacyPolicy)
    {
        return nullptr;
    }
    auto* privacy = External::Privacy::PrivacyManager::Instance();
    return privacy != nullptr ? privacy->Popup() : nullptr;
}
} // namespace

void PrivacyAutomation::Register()
{
    StateSnapshot::Register("privacy",
                            []
                            {
                                nlohmann::ordered_json part;
                                std::string stored = Utility::PrefsManager::GetString(
                                    QOV::Privacy::UserPrivacyData::GlobalPrefsKey, "");
                                // The record goes out as the stored text, unparsed, so a script
                                // compares exactly what was saved.
                                part["stored"] = stored;
                                auto* popup = ShownPopup();
                                if (popup == nullptr)
                                {
                                    // An explicit null keeps the member "popup" in the snapshot
                                    // even while there is no popup.
                                    part["popup"] = nullptr;
                                }
                                else
                                {
                                    // A missing toggle reads as terms not ticked instead of being
                                    // dereferenced.
                                    auto* terms = popup->termsToggle.Get();
                                    part["popup"] = {{"age", popup->Age()},
                                                     {"terms", terms != nullptr && terms->IsOn()},
                                                     {"confirmUsable", popup->ConfirmUsable()}};
                                }
                                return part;
                            });
    // Start-up on its way to the gate, or at the gate with the popup not yet shown.
    AutomationCommands::RegisterBusy("privacy",
                                     []
                                     {
                                         // A failed start-up must not count as busy: if it stopped
                                         // before the gate, the next test would hold `idle` for
                                         // good.
                                         if (!InitManager::Started() || InitManager::Failed())
                                         {
                                             return false;
                                         }
                                         if (InitManager::Current() < InitPhase::PrivacyPolicy)
                                         {
                                             return true;
                                         }
                                         if (InitManager::Current() > InitPhase::PrivacyPolicy)
                                         {
                                             return false;
                                         }
                                         // Only the gate's own phase is left here. A player who
                                         // has already accepted gets no wait, since the popup need
                                         // not appear for them.
                                         auto* privacy = External::Privacy::PrivacyManager::Instance();
                                         return privacy != nullptr && !privacy->IsPrivacyAccepted() &&
                                                privacy->Popup() == nullptr;
                                     });
}

} // namespace Bootstrap
