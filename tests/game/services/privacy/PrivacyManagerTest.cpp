/*
 * Runs the start-up sequence with an asset step and a privacy step and checks when the privacy
 * gate lets it pass. A stored age passes without a popup; otherwise the popup, built from a
 * template in the initial assets, holds the sequence until the terms are ticked and an age is
 * confirmed. Tests prepare preferences, settings or the template flag first, then start the
 * sequence and advance it frame by frame. A small recording script stands in for the browser to
 * show how the policy address is handed over.
 */
#include "game/services/privacy/PrivacyManager.h"

#include "PrivacyFixture.h"
#include "engine/core/UnobservedErrors.h"
#include "engine/io/SystemBrowser.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/core/AssetCatalogue.h"
#include "game/presentation/core/AssetManager.h"
#include "game/services/privacy/PrivacyPopup.h"
#include "game/state/core/InitManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using External::Privacy::PrivacyManager;
using External::Privacy::PrivacyPopup;
using QOV::Privacy::UserPrivacyData;
using State::InitManager;
using State::InitPhase;

namespace
{
class PrivacyManagerTest : public Testing::PrivacyTest
{
protected:
    void SetUp() override
    {
        PrivacyTest::SetUp();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        Presentation::AssetCatalogue::Clear();
        Presentation::AssetCatalogue::AddResource(
            std::string(Presentation::AssetManager::InitialBlueprintsPath),
            [this]() -> std::shared_ptr<const Presentation::AssetList>
            {
                auto list = std::make_shared<Presentation::BlueprintList>();
                if (withTemplate)
                {
                    list->list.push_back({std::string(PrivacyPopup::BlueprintId), PrivacyPopup::Template()});
                }
                return list;
            });
        // These calls only register the steps; each test starts the sequence itself. The asset
        // step comes first because the popup template is among the assets it loads.
        InitManager::AddProjectStep("assets", [] { Presentation::AssetManager::Instance()->Init(); });
        InitManager::AddProjectStep("privacy", [] { PrivacyManager::Instance()->Init(); });
    }
    void TearDown() override
    {
        Engine::SystemBrowser::SetOpenerForTests("");
        Presentation::AssetCatalogue::Clear();
        ui.reset();
        PrivacyTest::TearDown();
    }

    // Stops at the wanted phase, on a failed start-up or after maxFrames, and does not say which.
    // Callers must check the phase themselves.
    void RunUntil(InitPhase phase, int maxFrames = 60)
    {
        for (int i = 0; i < maxFrames && InitManager::Current() < phase && !InitManager::Failed(); ++i)
        {
            Frames();
        }
    }

    // Null while no popup is up, so tests assert on it before they use the helpers below.
    PrivacyPopup* Popup() { return PrivacyManager::Instance()->Popup(); }

    std::string AgeText() { return Popup()->ageLabel.Get()->Text(); }

    bool ConfirmGrey()
    {
        auto* image = dynamic_cast<Engine::UI::Image*>(Popup()->confirmButton.Get()->targetGraphic.Get());
        // Grey means an image drawn with another material than the normal one; a button whose
        // target graphic is not an image counts as not grey.
        return image != nullptr && image->material != Engine::UI::Image::Material::Normal;
    }

    std::unique_ptr<Engine::UI::UiSystem> ui;
    bool withTemplate = true;
};

// An opener program that writes its argument count and arguments, one line per start.
class RecordingOpener
{
public:
    RecordingOpener()
        : folder(std::filesystem::temp_directory_path() / ("rc_opener_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder);
        // The script appends the argument count and the first argument. An address passed whole
        // gives "1:" and the address; one split in two would start with "2:".
        std::ofstream(folder / "opener")
            << "#!/bin/sh\nprintf '%s:%s\\n' \"$#\" \"$1\" >> \"" << (folder / "seen").string() << "\"\n";
        // The file is written without the execute permission, and the script could not be started
        // without it.
        std::filesystem::permissions(folder / "opener", std::filesystem::perms::owner_all);
        Engine::SystemBrowser::SetOpenerForTests((folder / "opener").string());
    }
    ~RecordingOpener()
    {
        Engine::SystemBrowser::SetOpenerForTests("");
        std::filesystem::remove_all(folder);
    }
    // The lines written so far, once `count` have arrived (or after a while).
    std::vector<std::string> Lines(size_t count)
    {
        std::vector<std::string> lines;
        for (int wait = 0; wait < 400; ++wait)
        {
            // Every pass reads the file from its start, so lines from the pass before must be
            // dropped or they would count twice. A file not yet created simply gives no lines.
            lines.clear();
            std::ifstream in(folder / "seen");
            for (std::string line; std::getline(in, line);)
            {
                lines.push_back(line);
            }
            if (lines.size() >= count)
            {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return lines;
    }

private:
    std::filesystem::path folder;
};
} // namespace

TEST_F(PrivacyManagerTest, AStoredAgeSkipsTheGateAndCountsAgainstTheAgeOfConsent)
{
    // Has to be stored before the sequence starts. Age 16 is below the age of consent, 18, yet the
    // gate counts as accepted: it needs an age, not a minimum one.
    Utility::PrefsManager::SetString(
        "UserDataGlobal", R"({"yearOfBirth":2010,"age":16,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
    InitManager::Instance()->Init();
    RunUntil(InitPhase::Completed);
    EXPECT_EQ(InitManager::Current(), InitPhase::Completed);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(ui->Find("PrivacyPopup"), nullptr);
    auto* privacy = PrivacyManager::Instance();
    EXPECT_TRUE(privacy->IsPrivacyAccepted());
    EXPECT_EQ(privacy->UserAge(), 16);
    EXPECT_EQ(privacy->AgeOfConsent(), 18);
    EXPECT_EQ(server.requests, 0);
}

TEST_F(PrivacyManagerTest, WithoutAnAgeThePopupHoldsStartUpUntilTheTermsAreAcceptedAndAnAgeConfirmed)
{
    InitManager::Instance()->Init();
    while (InitManager::Last() < InitPhase::InitialAssets)
    {
        // The popup must not appear before the initial assets are in.
        EXPECT_EQ(Popup(), nullptr);
        Frames();
    }
    Frames();
    ASSERT_NE(Popup(), nullptr);
    ASSERT_NE(ui->Find("PrivacyPopup/Frame/Confirm"), nullptr);
    // Waiting alone must not move the sequence past the gate.
    Frames(30);
    EXPECT_EQ(InitManager::Current(), InitPhase::PrivacyPolicy);
    // The defaults: the slider at its lowest age, the confirm button grey.
    EXPECT_EQ(Popup()->Age(), 1);
    EXPECT_EQ(AgeText(), "1");
    EXPECT_FALSE(Popup()->ConfirmUsable());
    EXPECT_TRUE(ConfirmGrey());

    Popup()->termsToggle.Get()->SetIsOn(true);
    EXPECT_TRUE(Popup()->ConfirmUsable());
    EXPECT_FALSE(ConfirmGrey());
    Popup()->termsToggle.Get()->SetIsOn(false);
    EXPECT_TRUE(ConfirmGrey());
    // With the terms unticked again, a press must change nothing: the age stays 0 and the phase
    // stays put.
    Popup()->confirmButton.Get()->Press();
    Frames(2);
    EXPECT_EQ(UserPrivacyData::Global().Age(), 0);
    EXPECT_EQ(InitManager::Current(), InitPhase::PrivacyPolicy);

    // 200 lies beyond the slider's range and is held at 65, which is also the value stored,
    // without the plus sign of the label.
    Popup()->ageSlider.Get()->SetValue(200);
    EXPECT_EQ(AgeText(), "65+");
    Popup()->termsToggle.Get()->SetIsOn(true);
    Popup()->confirmButton.Get()->Press();
    EXPECT_EQ(UserPrivacyData::Global().Age(), 65);
    RunUntil(InitPhase::Completed);
    EXPECT_EQ(InitManager::Current(), InitPhase::Completed);
    // The popup may still be there when the sequence completes; it is checked one frame later.
    Frames();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(ui->Find("PrivacyPopup"), nullptr);
    // Lets the server's answer in, which adds the year: 2026 - 65 = 1961.
    Settle();
    EXPECT_EQ(Stored(), R"({"yearOfBirth":1961,"age":65,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
}

TEST_F(PrivacyManagerTest, TheTermsAndThePrivacyLinkOpenThePolicyAsOneArgumentWithoutAShell)
{
    RecordingOpener opener;
    // The address holds characters a shell would act on: an ampersand, a command substitution,
    // backticks, a semicolon and a pipe. It arrives unchanged only if no shell reads it.
    settings->privacyPolicyUrl = "https://policy.example/terms?a=1&b=$(id)`id`;x|y";
    InitManager::Instance()->Init();
    RunUntil(InitPhase::PrivacyPolicy);
    // RunUntil returns as soon as the gate's phase is entered; the popup gets two more frames to
    // appear.
    Frames(2);
    ASSERT_NE(Popup(), nullptr);
    Popup()->ActionTerms();
    Popup()->ActionPrivacy();
    EXPECT_EQ(opener.Lines(2), (std::vector<std::string>{"1:" + settings->privacyPolicyUrl,
                                                         "1:" + settings->privacyPolicyUrl}));

    // An address that is not http or https is refused, and a missing opener is logged.
    settings->privacyPolicyUrl = "file:///etc/passwd";
    Popup()->ActionTerms();
    EXPECT_TRUE(Logged("Cannot open 'file:///etc/passwd'"));
    settings->privacyPolicyUrl = "https://policy.example/";
    Engine::SystemBrowser::SetOpenerForTests("/nonexistent/opener");
    Popup()->ActionPrivacy();
    EXPECT_TRUE(Logged("/nonexistent/opener cannot be started"));
    // Still the two lines from before, so neither the refused address nor the failed start reached
    // the recorder.
    EXPECT_EQ(opener.Lines(2).size(), 2u);
}

TEST_F(PrivacyManagerTest, AMissingPopupTemplateFailsStartUpAtTheGate)
{
    // The asset list still loads, only empty, so the failure shows at the privacy phase and not at
    // the asset phase.
    withTemplate = false;
    Engine::UnobservedErrors::Capture errors;
    InitManager::Instance()->Init();
    RunUntil(InitPhase::Completed);
    EXPECT_TRUE(InitManager::Failed());
    EXPECT_EQ(InitManager::Current(), InitPhase::PrivacyPolicy);
    EXPECT_TRUE(Logged("privacy_popup"));
}
