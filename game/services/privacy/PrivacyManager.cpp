/*
 * Holds start-up until the shared privacy record has an age above 0. Init hands HandlePrivacy to
 * the start-up phase; that task spawns the popup if needed and then checks the record once a
 * frame. The popup does not report back: the record is the only link between the two.
 */
#include "game/services/privacy/PrivacyManager.h"

#include "engine/core/SharedTask.h"
#include "engine/core/Waits.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/presentation/core/AssetManager.h"
#include "game/services/privacy/PrivacyPopup.h"
#include "game/services/privacy/UserPrivacyData.h"
#include "game/state/core/InitManager.h"

#include <stdexcept>

namespace External::Privacy
{

using QOV::Privacy::UserPrivacyData;

void PrivacyManager::Init()
{
    privacySettings =
        QOV::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<QOV::Privacy::UserPrivacySettings>();
    // The destroy token reaches the frame wait in HandlePrivacy, so the loop there need not
    // outlast this component.
    State::InitManager::WaitForAt(State::InitPhase::PrivacyPolicy,
                                  Engine::SharedTask<>(HandlePrivacy(DestroyToken())));
}

bool PrivacyManager::IsPrivacyAccepted() const
{
    return UserAge() > 0;
}

int PrivacyManager::UserAge() const
{
    return UserPrivacyData::Global().Age();
}

int PrivacyManager::AgeOfConsent() const
{
    // Callers may ask before Init has run; the settings are then loaded for this call and not
    // kept.
    auto settings =
        privacySettings != nullptr
            ? privacySettings
            : QOV::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<QOV::Privacy::UserPrivacySettings>();
    return settings->AgeOfConsent();
}

PrivacyPopup* PrivacyManager::Popup() const
{
    return popup.Get();
}

void PrivacyManager::OnDestroy()
{
    // A server-time request still running does not hold the way out.
    UserPrivacyData::StopServerTimeRequests();
    MonoSingleton::OnDestroy();
}

Engine::Task<> PrivacyManager::HandlePrivacy(Engine::CancellationToken token)
{
    if (IsPrivacyAccepted())
    {
        co_return;
    }
    // The template is looked up in the asset registry, so the lookup has to wait for the initial
    // assets.
    co_await State::InitManager::WaitForEnd(State::InitPhase::InitialAssets);
    auto* assets = Presentation::AssetManager::Instance();
    auto blueprint = assets != nullptr ? assets->GetBlueprint(PrivacyPopup::BlueprintId) : nullptr;
    if (blueprint == nullptr)
    {
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Error,
                                          "The asset registry has no template '" +
                                              std::string(PrivacyPopup::BlueprintId) + "'");
        // Returning here instead would look like a passed gate although no age is stored.
        throw std::runtime_error("the privacy popup's template is missing");
    }
    Engine::Node& made = blueprint->Spawn(GetNode());
    popup = made.GetComponent<PrivacyPopup>();
    // PrivacyPopup::ActionConfirm stores the age, and the next check then ends the loop.
    while (!IsPrivacyAccepted())
    {
        co_await Engine::NextFrame(token);
    }
    // This also removes the popup's separate canvas, through PrivacyPopup::OnDestroy.
    made.Destroy();
    popup = nullptr;
}

} // namespace External::Privacy
