/*
 * Puts the age view on a hand-made slider, label and button, and checks that moving the slider
 * updates the label and button and that confirming writes the age to the shared privacy record. A
 * second test flips the advertising consent through its controller and reads the stored text back.
 * The year of birth comes later than the age, since it needs the time server's answer.
 */
#include "game/services/privacy/AgeVerificationView.h"

#include "PrivacyFixture.h"
#include "engine/ui/UiSystem.h"
#include "game/services/privacy/UserConsentController.h"

#include <gtest/gtest.h>

using QOV::Privacy::AgeVerificationView;
using QOV::Privacy::UserConsentController;
using QOV::Privacy::UserPrivacyData;

namespace
{
class AgeVerificationViewTest : public Testing::PrivacyTest
{
protected:
    void SetUp() override
    {
        PrivacyTest::SetUp();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
    }
    void TearDown() override
    {
        // The interface system was built on the runtime, so it must go before the base fixture
        // takes the runtime down.
        ui.reset();
        PrivacyTest::TearDown();
    }

    // The view on a slider, a label and a button, set before its node becomes active.
    AgeVerificationView& Build()
    {
        Engine::UI::Widget& root = ui->Root();
        auto& slider = root.Add<Engine::UI::Slider>("Slider");
        auto& label = root.Add<Engine::UI::Label>("Age");
        auto& button = root.Add<Engine::UI::Button>("Confirm");
        Engine::Node& holder = root.GetNode().AddChild("View");
        holder.SetActive(false);
        auto& view = holder.AddComponent<AgeVerificationView>();
        view.ageSlider = &slider;
        view.ageLabel = &label;
        view.confirmButton = &button;
        holder.SetActive(true);
        return view;
    }

    std::unique_ptr<Engine::UI::UiSystem> ui;
};
} // namespace

TEST_F(AgeVerificationViewTest, TheSliderAsksAWholeAgeInTheRangeAndConfirmingStoresIt)
{
    AgeVerificationView& view = Build();
    Engine::UI::Slider& slider = *view.ageSlider.Get();
    EXPECT_EQ(view.MinAge(), 1);
    EXPECT_EQ(view.MaxAge(), 65);
    EXPECT_EQ(view.Age(), 1);
    // The default age 0 leaves the button unusable until the slider moves.
    EXPECT_FALSE(view.confirmButton.Get()->IsInteractable());
    // The slider value is rounded to a whole age: 64.6 becomes 65. That is the highest age, so the
    // label adds a plus sign, while 40 below is shown bare.
    slider.SetValue(64.6f);
    EXPECT_EQ(view.Age(), 65);
    EXPECT_EQ(view.ageLabel.Get()->Text(), "65+");
    EXPECT_TRUE(view.confirmButton.Get()->IsInteractable());
    slider.SetValue(40);
    EXPECT_EQ(view.ageLabel.Get()->Text(), "40");
    view.confirmButton.Get()->Press();
    // The age is in the record as soon as the press returns; only the year has to wait for Settle,
    // and is then 2026 - 40 = 1986.
    EXPECT_EQ(UserPrivacyData::Global().Age(), 40);
    Settle();
    EXPECT_EQ(UserPrivacyData::Global().YearOfBirth(), 1986);
}

TEST_F(AgeVerificationViewTest, TheConsentSwitchIsSavedAtOnceWithoutARequest)
{
    Engine::Node& holder = ui->Root().GetNode().AddChild("Consent");
    auto& consent = holder.AddComponent<UserConsentController>();
    consent.ToggleAdTargetingConsent(true);
    // Read without running a frame, so the switch itself must have saved the record.
    EXPECT_EQ(Stored(), R"({"yearOfBirth":0,"age":0,"adTargeting":true,"prefsKey":"UserDataGlobal"})");
    consent.ToggleAdTargetingConsent(false);
    EXPECT_FALSE(UserPrivacyData::Global().AdTargeting());
    Settle();
    EXPECT_EQ(server.requests, 0);
}
