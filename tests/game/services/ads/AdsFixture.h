#pragma once

#include "engine/sdk/ads/MediationStandIn.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/services/ads/AdSystem.h"
#include "game/services/ads/IronSourceSDKInitializer.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing
{

// A fresh ads library on a fresh runtime with a UI, the scripted mediation service and settings
// with a rewarded placement "main_rewarded" and an interstitial "main_interstitial".
class AdsTest : public GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        ResetAds();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        sdk = std::make_shared<Engine::Sdk::MediationStandIn>();
        Engine::Sdk::MediationSdk::SetCurrent(sdk);
        settings = Settings("Mock");
    }

    void TearDown() override
    {
        ResetAds();
        sdk.reset();
        Engine::Sdk::MediationSdk::SetCurrent(nullptr);
        ui.reset();
        GameRuntimeTest::TearDown();
    }

    static void ResetAds()
    {
        QOV::Ads::AdSystem::ResetForTests();
        QOV::Ads::IronSourceSDKInitializer::ResetForTests();
        QOV::ProjectSettingsDatabase::ClearForTests();
    }

    static std::shared_ptr<QOV::Ads::AdsSettings> Settings(const std::string& clientId)
    {
        auto made = std::make_shared<QOV::Ads::AdsSettings>();
        made->AdClientId = clientId;
        made->Ads = {{"main_rewarded", QOV::Ads::AdType::Rewarded},
                     {"main_interstitial", QOV::Ads::AdType::Interstitial}};
        return made;
    }

    // Lets the service raise what it has posted and the main thread take it in: the queue's drain
    // starts the notices, which are raised on the frame after.
    void Settle()
    {
        sdk->WaitIdle();
        Frames(2);
    }

    // The privacy record that the ads' targeting reads lives in these.
    TestSupport::ScopedMemoryPrefs prefs;
    std::unique_ptr<Engine::UI::UiSystem> ui;
    std::shared_ptr<Engine::Sdk::MediationStandIn> sdk;
    std::shared_ptr<QOV::Ads::AdsSettings> settings;
};

} // namespace Testing
